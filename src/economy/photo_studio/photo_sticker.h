// The stickers and masks on the studio's picture, and the one remove button that they share.
#pragma once

#include "economy/photo_studio/photo_studio_item.h"
#include "engine/input/pointer_event.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace mochi {

class PhotoSticker : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
 public:
  static constexpr float INACTIVE_TIME = 2;

  static void Describe(Description<PhotoSticker>& d);

  // Puts it anywhere inside the foreground.
  void Setup(Ref<PhotoStudioItem> shown_item, const Ref<RectTransform>& foreground);
  void Remove();
  void HideRemoveButton();
  RectTransform& rect_transform() const { return *rect_transform_; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override { pointer_up_action.Fire(*this); }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override { is_dragging_ = false; }
  void OnStep() override;

  Ref<PhotoStudioItem> item;
  Event<PhotoSticker&> pointer_up_action;
  Event<PhotoSticker&> on_remove;
  Event<PhotoSticker&> hide_remove_button;
  bool is_remove_button_on_sticker = false;

 private:
  void SetStickerImage();
  void SetDragBounds();
  Vec2 GetRandomPosition() const;

  Link<Image> sticker_icon_;
  Link<RectTransform> rect_transform_;
  Link<RectTransform> parent_transform_;
  bool is_dragging_ = false;
  Vec2 start_drag_delta_position_{0, 0};
  Rect drag_bounds_{};
  float timer_ = 0;
};

namespace PhotoStickerExtensions {

inline constexpr float REMOVE_BUTTON_TOP_PADDING = 20;

// From the sticker's centre.
Vec2 GetRemoveButtonLocation(const PhotoSticker& sticker);

}  // namespace PhotoStickerExtensions

class StickersManager : public Object {
 public:
  // The button is a child of the foreground, as the stickers are.
  explicit StickersManager(const Ref<RectTransform>& remove_button);

  void AddSticker(PhotoSticker& sticker);
  void HideRemoveButton();

 private:
  void SelectSticker(PhotoSticker& sticker);
  void AddRemoveButtonOnSticker(PhotoSticker& sticker);
  void DragSticker(PhotoSticker& sticker);
  void RemoveButtonClickHandler();

  Link<RectTransform> remove_button_;
  Link<PhotoSticker> last_active_sticker_;
};

}  // namespace mochi
