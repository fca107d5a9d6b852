// The switches through which the tutorial holds the rest of the game. They live for one run and are never saved.
#pragma once

#include <cstdint>
#include <vector>

namespace mochi {

struct Tutorial {
  static inline bool can_be_windows_closed_by_background = true;
  static inline bool block_thoughts_on_click_pet = false;

  // Scripts set these, and nothing reads them.
  static inline bool food_game_tutorial = false;
  static inline bool charge_booster_tutorial = false;
  static inline bool hide_food_game_button = false;
  static inline bool block_decor_editor = false;
  [[clang::no_destroy]] static inline std::vector<uint32_t> boosters_lock;
};

}  // namespace mochi
