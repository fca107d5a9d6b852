// Moves the game on, at 60 frames a second.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/frame.h"

namespace test {

inline void RunFrames(int count) {
  for (int i = 0; i < count; ++i) engine::Frame::Run();
}

inline void RunSeconds(float seconds) { RunFrames(engine::RoundToInt(seconds * 60)); }

// False when the condition has not come true in that much game time.
template <class Condition>
[[nodiscard]] bool RunUntil(Condition condition, float timeout_seconds = 10) {
  for (int left = engine::RoundToInt(timeout_seconds * 60); !condition(); --left) {
    if (left <= 0) return false;
    engine::Frame::Run();
  }
  return true;
}

}  // namespace test
