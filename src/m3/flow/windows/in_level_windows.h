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

// A level's tip, and the tutorial's voice on the board.
class TipWindow : public Window {
 public:
  void Show(const ConfTip& tip);
  void Show(const std::string& message);
  void SetText(const std::string& message) { SetChildText("view/panel/tf", message); }
  void DisableCloseOnTap() { close_on_tap_disabled_ = true; }
  void MoveUpWindow();

  bool NeedShowBackground() const override { return false; }
  int ZOrder() const override { return -1000; }
  bool CanBeClosedByBackground() const override { return false; }

 private:
  void OnStep() override;

  bool close_on_tap_disabled_ = false;
};

}  // namespace mochi
