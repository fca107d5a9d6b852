// The rules of the photo studio: anything may be tried on the picture, but the photo waits until all is paid for.
#pragma once

#include "economy/photo_studio/photo_sticker.h"

namespace mochi {

class PhotoCamera;

// Puts items on the picture; the controller calls it once the selection has taken the item.
class IPhotoStudioItemApplicator : public Object {
 public:
  virtual void ApplyBackground(const Ref<PhotoStudioItem>& item) = 0;
  // Must return a sticker, as the controller uses the result unchecked.
  virtual Ref<PhotoSticker> ApplySticker(const Ref<PhotoStudioItem>& item) = 0;
};

class IPhotoStudioController : public Object {
 public:
  virtual const std::vector<Ref<PhotoStudioItem>>& GetItems() const = 0;
  virtual void ClosePhotoStudio() = 0;
  // The callback is tied to success and runs after OnSuccessPurchase.
  virtual void Checkout(Callback<> on_purchase_success) = 0;
  virtual uint32_t GetTotalMoneyCost() const = 0;
  virtual uint32_t GetTotalDiamondCost() const = 0;
  // Takes the photo only when the basket is empty, and otherwise opens a window first.
  virtual void ClickOnPhotoButton() = 0;
  virtual void OnItemViewClick(const Ref<PhotoStudioItem>& item) = 0;
  virtual ConfRef<ProtoPhotoStudio> GetProto() const = 0;

  // Fires after the bought copies are marked as used and the basket is empty. OnChangeSelected
  // does not follow, so a display of the totals needs both events.
  Event<> OnSuccessPurchase;
  // Fires after each item click and each removed sticker, even if the selection stayed the same.
  Event<> OnChangeSelected;
};

class PhotoStudioController : public IPhotoStudioController {
 public:
  PhotoStudioController(Ref<IPhotoStudioItemApplicator> applicator, const Ref<PhotoCamera>& photo_camera,
                        Ref<StickersManager> stickers_manager);

  const std::vector<Ref<PhotoStudioItem>>& GetItems() const override { return items_; }
  void ClosePhotoStudio() override;
  void Checkout(Callback<> on_purchase_success) override;
  uint32_t GetTotalMoneyCost() const override;
  uint32_t GetTotalDiamondCost() const override;
  void ClickOnPhotoButton() override;
  void OnItemViewClick(const Ref<PhotoStudioItem>& item) override;
  ConfRef<ProtoPhotoStudio> GetProto() const override { return proto_; }

 private:
  void PlaceSticker(const Ref<PhotoStudioItem>& item);
  void StickerRemove(PhotoSticker& sticker);
  void OnPurchaseDone();
  void MakePhoto();

  SelectedItems selected_;
  Ref<IPhotoStudioItemApplicator> applicator_;
  // Whoever gets this list shares the same objects, so a change of a model reaches its listeners
  // through OnChange.
  std::vector<Ref<PhotoStudioItem>> items_;
  ConfRef<ProtoPhotoStudio> proto_;
  Link<PhotoCamera> photo_camera_;
  Ref<StickersManager> stickers_manager_;
};

}  // namespace mochi
