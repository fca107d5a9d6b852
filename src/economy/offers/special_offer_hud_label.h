// The room's "Sale" button with its countdown. It shows only while it has an offer.
#pragma once

#include "ui/view.h"

namespace engine {
class Label;
}

namespace mochi {

class SpecialOffer;

class SpecialOfferHudLabel : public View {
 public:
  static void Describe(Description<SpecialOfferHudLabel>& d);

  void SetCurrentOffer(const Ref<SpecialOffer>& offer);
  void DisableLabel() { SetCurrentOffer(nullptr); }

 private:
  void OnCreate() override;
  void OnStep() override { UpdateView(); }
  void UpdateView();
  void OnClick();

  Link<Button> button_;  // All that it shows lies on it.
  Link<Label> timer_panel_;
  Link<SpecialOffer> current_offer_;
};

}  // namespace mochi
