// Tells the player what the server has granted them.
#pragma once

#include "config/conf_ref.h"
#include "ui/window.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace mochi {

class StockPendingWindow : public ParameterWindow<ConfRef<ProtoStock>, uint32_t> {
 public:
  static void Describe(Description<StockPendingWindow>& d);

 private:
  void OnInitialize() override;
  void OnShow(ConfRef<ProtoStock> stock, uint32_t amount) override;

  Link<Button> btn_accept_;
  Link<Label> tf_accept_;
  Link<Label> tf_description_;
  Link<Label> tf_amount_;
  Link<Image> stock_icon_;
};

}  // namespace mochi
