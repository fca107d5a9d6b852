/*
 * Connects the studio's two windows to the controller they are shown with. The main window sends
 * clicks on cards and buttons to the controller, and redraws prices when the controller reports a
 * new selection or a purchase. The payment window shows the same totals and starts the checkout
 * itself. In both, Show stores the controller before it calls Window::Show, because the code that
 * follows reads it.
 */
#include "economy/photo_studio/photo_studio_windows.h"

#include "economy/photo_studio/photo_studio_lists.h"
#include "economy/purchases/checkout_button_view.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/label.h"
#include "ui/text/l.h"

namespace mochi {

REGISTER_WINDOW(PhotoStudioWindow, "windows/photo_studio/photo_studio_window");
REGISTER_WINDOW(PhotoStudioNotBuyWindow, "windows/photo_studio/photo_studio_not_buy_anything_window");

void PhotoStudioWindow::Describe(Description<PhotoStudioWindow>& d) {
  using Self = PhotoStudioWindow;
  d.Field("items_list", &Self::items_list_).Required();
  d.Field("sections_list", &Self::sections_list_).Required();
  d.Field("photo_btn", &Self::photo_btn_).Required();
  d.Field("btn_x", &Self::btn_x_).Required();
  d.Field("btn_check", &Self::btn_check_).Required();
  d.Field("checkout_btn_view", &Self::checkout_btn_view_).Required();
}

void PhotoStudioWindow::Show(Ref<IPhotoStudioController> controller) {
  controller_ = std::move(controller);
  // Subscribed before the window is shown, so a selection that changes while the catalogue is
  // being filled already updates the total.
  controller_->OnSuccessPurchase.Subscribe(this, &PhotoStudioWindow::OnSuccessPurchase);
  controller_->OnChangeSelected.Subscribe(this, &PhotoStudioWindow::UpdateCheckoutButtonPrice);
  Window::Show();
}

void PhotoStudioWindow::OnShow() {
  // No callback is passed, as this window learns of a completed purchase from OnSuccessPurchase.
  btn_check_->on_click.Subscribe(this, [this] { controller_->Checkout(nullptr); });
  btn_x_->on_click.Subscribe(controller_, &IPhotoStudioController::ClosePhotoStudio);
  photo_btn_->on_click.Subscribe(controller_, &IPhotoStudioController::ClickOnPhotoButton);
  UpdateCheckoutButtonPrice();
  // Has to come before Initialize, which opens the first section. A default item clicks itself
  // while its card is set up, and without this subscription the controller would miss that
  // selection.
  items_list_->OnClickItem.Subscribe(controller_, &IPhotoStudioController::OnItemViewClick);
  sections_list_->Initialize(controller_->GetItems(), controller_->GetProto());
}

void PhotoStudioWindow::UpdateCheckoutButtonPrice() {
  checkout_btn_view_->UpdatePrice(controller_->GetTotalMoneyCost(), controller_->GetTotalDiamondCost());
}

// A purchase changes two things on display: the total still to pay and the prices on the cards.
void PhotoStudioWindow::OnSuccessPurchase() {
  UpdateCheckoutButtonPrice();
  items_list_->UpdatePriceView();
}

Ref<RectTransform> PhotoStudioWindow::GetShareButton() const { return photo_btn_->GetComponent<RectTransform>(); }

Ref<RectTransform> PhotoStudioWindow::GetTab(std::string_view section) const {
  const Ref<PhotoStudioSectionView> tab = sections_list_->GetSection(section);
  // The section names come from the getters in the header and must match those of the catalogue. A
  // name without a tab gives null here instead of a call on an unset reference.
  return tab ? tab->rectTransform() : nullptr;
}

void PhotoStudioNotBuyWindow::Describe(Description<PhotoStudioNotBuyWindow>& d) {
  using Self = PhotoStudioNotBuyWindow;
  d.Field("title", &Self::title_).Required();
  d.Field("description", &Self::description_).Required();
  d.Field("btn_checkout", &Self::btn_checkout_).Required();
  d.Field("btn_x", &Self::btn_x_).Required();
  d.Field("checkout_btn_view", &Self::checkout_btn_view_).Required();
}

// Nothing here reads the controller. Buy looks it up at the moment of the click, when Show has
// already stored it.
void PhotoStudioNotBuyWindow::OnInitialize() {
  title_->set_text(L::T("Attention!"));
  description_->set_text(L::T("You should pay for last selected stuff"));
  btn_x_->on_click.Subscribe(this, &Window::Close);
  btn_checkout_->on_click.Subscribe(this, &PhotoStudioNotBuyWindow::Buy);
}

void PhotoStudioNotBuyWindow::Show(Ref<IPhotoStudioController> controller) {
  controller_ = std::move(controller);
  Window::Show();
  // Follows Window::Show because CheckoutButtonView ignores a new price while its object is
  // inactive.
  checkout_btn_view_->UpdatePrice(controller_->GetTotalMoneyCost(), controller_->GetTotalDiamondCost());
}

void PhotoStudioNotBuyWindow::Buy() {
  // OnAfterBuy fires from the checkout's callback, so it depends on the checkout, while Close
  // below runs in either case.
  controller_->Checkout({this, [this] { OnAfterBuy.Fire(); }});
  Close();
}

}  // namespace mochi
