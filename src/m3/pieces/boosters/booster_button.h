// The buttons of the boosters that are used during a level.
#pragma once

#include "config/m3_enums.h"
#include "config/stocks.h"
#include "ui/view.h"

namespace mochi {

// With a BoosterShake beside it, a press shakes the board; any other booster is made and aimed.
class BoosterButton : public View {
 public:
  // Of the button that was pressed last. The boosters report their use under it.
  [[clang::no_destroy]] static inline std::string boosterSelectedId;

  static void Describe(Description<BoosterButton>& d);

  bool IsBoosterEnabled() const;
  void UpdateEnableView();
  // With none in stock it offers one, and a purchase presses the button again.
  void OnClick();

  std::string boosterItemId;
  std::vector<EnumLevelLimitation> limitationMask;  // The kinds of level on which it shows.

 private:
  void OnCreate() override;
  void StartBooster();
  void UpdateBoosterPanel() const;

  Link<Button> button_;
  ConfRef<ProtoBooster> proto_booster_;
};

// Shows those of its children that are meant for the level's kind of limit.
class BoosterList : public Component {
 public:
  void Refresh();

 private:
  void OnEnable() override { Refresh(); }
};

}  // namespace mochi
