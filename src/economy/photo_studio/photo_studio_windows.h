// The photo studio's windows. They only show its controller and pass the clicks on.
#pragma once

#include "economy/photo_studio/photo_studio_controller.h"
#include "ui/window.h"

namespace engine {
class Label;
}

namespace mochi {

class CheckoutButtonView;
class PhotoStudioItemsList;
class PhotoStudioSectionsList;

class PhotoStudioWindow : public Window {
 public:
  static void Describe(Description<PhotoStudioWindow>& d);

  // Once for each visit.
  void Show(Ref<IPhotoStudioController> controller);
  bool NeedShowBackground() const override { return false; }

  // For the tutorial to point at. A tab is unset when the catalogue has no such section.
  Ref<RectTransform> GetBackgroundButton() const { return GetTab("Background"); }
  Ref<RectTransform> GetStickerButton() const { return GetTab("Stickers"); }
  Ref<RectTransform> GetMaskButton() const { return GetTab("Masks"); }
  Ref<RectTransform> GetShareButton() const;

 private:
  void OnShow() override;
  void UpdateCheckoutButtonPrice();
  void OnSuccessPurchase();
  Ref<RectTransform> GetTab(std::string_view section) const;

  Link<PhotoStudioItemsList> items_list_;
  Link<PhotoStudioSectionsList> sections_list_;
  Link<Button> photo_btn_;
  Link<Button> btn_x_;
  Link<Button> btn_check_;
  Link<CheckoutButtonView> checkout_btn_view_;
  Ref<IPhotoStudioController> controller_;
};

// Asks for payment before the photo.
class PhotoStudioNotBuyWindow : public Window {
 public:
  static void Describe(Description<PhotoStudioNotBuyWindow>& d);

  void Show(Ref<IPhotoStudioController> controller);

  Event<> OnAfterBuy;

 private:
  void OnInitialize() override;
  void Buy();

  Link<Label> title_;
  Link<Label> description_;
  Link<Button> btn_checkout_;
  Link<Button> btn_x_;
  Link<CheckoutButtonView> checkout_btn_view_;
  Ref<IPhotoStudioController> controller_;
};

}  // namespace mochi
