// What lies behind the board: the room that is kept free for it, and the backdrop.
#pragma once

#include "core/prelude.h"

namespace mochi {

// Marks a rectangle, and is never drawn.
class FieldArea : public Component {
 public:
  // Of the one that was last enabled, in the canvas's units.
  static inline Vec2 position{0};
  static inline Vec2 size{0};
  static inline Vec2 screen_size{0};

  static Ref<FieldArea> main();

  void UpdateParameters();

 private:
  void OnCreate() override;
  void OnEnable() override;

  [[clang::no_destroy]] static inline Link<FieldArea> main_;
};

// Keeps its image covering the screen.
class FieldBackground : public Component {
 public:
  void LoadBackground();

 private:
  void OnCreate() override;
  void OnEnable() override { LoadBackground(); }
};

}  // namespace mochi
