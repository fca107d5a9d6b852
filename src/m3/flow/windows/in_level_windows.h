// The windows that open over a running level.
#pragma once

#include "config/stocks.h"
#include "config/stores.h"
#include "ui/window.h"

namespace mochi {

class GoalsView;
class PriceHighlighter;
struct ConfTip;

// Offers more moves or time, at a price that rises with each extension.
class NoMovesLeftWindow : public Window {
 public:
  static void Describe(Description<NoMovesLeftWindow>& d);

  // One of the two is called, once. `on_yes` gets the string id of the booster that was bought.
  void Show(Callback<std::string> on_yes, Callback<> on_no);

  bool CanBeClosedByBackground() const override { return false; }
  std::string_view WindowOpenSfx() const override { return "negative_window_show"; }

 private:
  void OnInitialize() override;
  void DoBuy();
  void DoYes();
  void DoNo();

  Link<GoalsView> goals_view_;
  Link<PriceHighlighter> price_highlighter_;
  Callback<std::string> on_yes_once_;
  Callback<> on_no_once_;
  ConfRef<ProtoBooster> booster_proto_;
  uint32_t currency_ = 0;
  uint32_t price_ = 0;
};

class NoMovesLeftDuringFleaContestWindow : public NoMovesLeftWindow {
 public:
  void Show(Callback<std::string> on_yes, Callback<> on_no, uint32_t flea_count);
};

// A level's clock starts when this has closed.
class TimeAttentionWindow : public ParameterlessWindow {
  void OnShow() override { PlaySound("TimeGameStart"); }
};

// A level's tip, and the tutorial's voice on the board. It stands where it covers no cell of the board, nor what
// `keep_clear` holds (the place its arrow points at, in pixels from the bottom left): at the end of the window it asks
// for, at the other, or beside a board as tall as the window, narrowed to the room there. Where there is no such place
// it stands at the end that hides fewer of the board's pieces.
class TipWindow : public Window {
 public:
  void Show(const ConfTip& tip, const Rect& keep_clear = {});
  void Show(const std::string& message, const Rect& keep_clear = {});
  void SetText(const std::string& message) { SetChildText("view/panel/tf", message); }
  void DisableCloseOnTap() { close_on_tap_disabled_ = true; }
  // The panel and its icon, in pixels from the bottom left.
  Rect footprint() const;

  bool NeedShowBackground() const override { return false; }
  int ZOrder() const override { return -1000; }
  bool CanBeClosedByBackground() const override { return false; }

 private:
  // Of one part, as its template has it.
  struct Placement {
    Vec2 anchor_min, anchor_max, position, size_delta;
  };

  void OnStep() override;
  void Place(bool on_top, const Rect& keep_clear);
  void AtEnd(bool top);
  bool BesideTheBoard(const Rect& band);

  std::vector<Placement> template_;  // Of "view", "view/panel", "view/icon" and "view/panel/tf".
  bool close_on_tap_disabled_ = false;
};

}  // namespace mochi
