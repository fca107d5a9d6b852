// A player who knows nothing of the game: seeded random taps anywhere, drags, long presses, the wheel and the keys that
// the game binds. What it finds is a crash, an exception, or a place with no way out.
#pragma once

#include <cstdint>
#include <random>

#include "drive/driver.h"

namespace drive {

class Monkey {
 public:
  Monkey(Driver& driver, uint64_t seed) : driver_(driver), random_(seed) {}

  // For that much game time, or until the game quits. Escape quits it, so it is pressed only when `may_quit`.
  void Play(float seconds);

  bool may_quit = false;
  int actions() const { return actions_; }
  int64_t frames() const { return frames_; }

 private:
  void Act();
  void TapAnywhere();
  void TapSomeControl();
  void LongPress();
  void DragAnywhere();
  void PressSomeKey();
  void TypeSomething();
  engine::Vec2 AnyPoint();
  int Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  float Between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

  Driver& driver_;
  std::mt19937_64 random_;
  int actions_ = 0;
  int64_t frames_ = 0;
};

// From wherever the game was left, by the player's own ways out: crosses, back and close buttons, the level's quit,
// taps on windows that close at a tap, and in the tutorial what Granny asks for, up to playing out a level that she
// does not let go of. Ends in the room with no window open, or throws with where it got stuck.
void ReturnToRoom(Driver& driver, float seconds = 180);

// True in the room: home, with no window, no curtain, no preloader and no design mode.
bool IsInRoom();

}  // namespace drive
