// The switches through which the tutorial holds the rest of the game.
#pragma once

namespace mochi {

struct Tutorial {
  static inline bool can_be_windows_closed_by_background = true;
  static inline bool block_thoughts_on_click_pet = false;
};

}  // namespace mochi
