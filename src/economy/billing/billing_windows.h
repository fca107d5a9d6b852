// What the player sees while the store works and when it has answered, and a plain card for one product.
#pragma once

#include "config/conf_ref.h"
#include "ui/window.h"

namespace mochi {

struct ConfBillingItem;

// Keeps the player to one purchase at a time.
class BillingInProgressWindow : public ParameterlessWindow {
 public:
  int ZOrder() const override { return -2000; }
  bool CanBeClosedByBackground() const override { return false; }
};

class BillingFailureWindow : public ParameterlessWindow {
 public:
  using Window::Show;
  void Show(std::string_view title_text);

  int ZOrder() const override { return -1010; }
};

class BillingSuccessWindow : public ParameterlessWindow {};

class BillingItemView : public View {
 public:
  void SetConf(ConfRef<ConfBillingItem> item);

  Callback<const ConfBillingItem&> on_click;

 private:
  void OnCreate() override;
  void OnClick();

  ConfRef<ConfBillingItem> conf_;
};

}  // namespace mochi
