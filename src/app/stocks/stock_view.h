// The counter of one of the main stocks. It leaves out what is still flying towards it, and a click offers more.
#pragma once

#include "engine/input/pointer_event.h"
#include "ui/view.h"

namespace engine {
class Label;
}

namespace mochi {

NAMED_ENUM(EnumStock, money, diamond, lives, stars);

// It uses the children "back/amount", "img" and, if there is one, "ButtonAdd".
class StockView : public View, public IPointerClickHandler {
 public:
  static void Describe(Description<StockView>& d);

  void OnClick();
  void OnPointerClick(const PointerEvent& event) override { OnClick(); }

 private:
  void OnStart() override;
  void OnStep() override;
  uint32_t proto_id() const;

  EnumStock stock_ = EnumStock::money;
  bool dont_touch_icon_ = true;
  std::optional<uint32_t> old_amount_;
};

}  // namespace mochi
