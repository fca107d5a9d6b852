// The mouse, touches and keys as they stood when the frame began. Positions are pixels from the bottom left.
// "Went down" and "went up" hold for one whole frame, its fixed steps included.
#pragma once

#include <span>
#include <string>

#include "engine/math/math.h"
#include "engine/reflect/enum_names.h"

namespace engine {

enum class MouseButton { Left, Right, Middle };

NAMED_ENUM(Key, None, Escape, Enter, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End, F1);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0, 0};
  Vec2 delta{0, 0};  // Since the last frame.

  bool is_over() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

// What an editor hears: a key, repeats included, or else typed text.
struct Keystroke {
  Key key = Key::None;
  std::string text;
};

namespace Input {

// The first finger also moves the pointer and holds its left button. The mouse makes no touches.
Vec2 pointer_position();
bool IsHeld(MouseButton button = MouseButton::Left);
bool WentDown(MouseButton button = MouseButton::Left);
bool WentUp(MouseButton button = MouseButton::Left);

// The wheel's turn in this frame: kWheelNotch for each notch away from the player.
inline constexpr float kWheelNotch = 0.1f;
float wheel();

// The oldest first. A touch is still listed in the frame in which it ends.
std::span<const Touch> touches();

bool IsHeld(Key key);
bool WentDown(Key key);
bool WentUp(Key key);
std::span<const Keystroke> keystrokes();

}  // namespace Input
}  // namespace engine
