// The windows that say what the player lacks, and offer a level as the way to it.
#pragma once

#include "ui/window.h"

namespace mochi {

class ShortageWindow : public Window {
 public:
  static void Describe(Description<ShortageWindow>& d);

  int ZOrder() const override { return -10; }

 private:
  void OnPlay();
  virtual std::string_view event_source() const = 0;
};

class NoGoldWindow : public ShortageWindow {
  std::string_view event_source() const override { return "no_gold_window"; }
};

// For an item of a store that is still locked.
class NoLevelWindow : public ShortageWindow {
 public:
  void Show(std::string block_message);

 private:
  std::string_view event_source() const override { return "no_level_window"; }
};

}  // namespace mochi
