/*
 * Lets the player drag stickers over the picture and remove them with a single shared button. A
 * sticker handles its own pointer input and reports through events; StickersManager listens,
 * tracks the last active sticker and moves or hides the button. A press selects the sticker and
 * hides the button, a release puts the button above it, and INACTIVE_TIME without a drag hides it
 * again.
 */
#include "economy/photo_studio/photo_sticker.h"

#include "engine/render/sprite.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"

namespace mochi {

REGISTER_COMPONENT(PhotoSticker);

void PhotoSticker::Describe(Description<PhotoSticker>& d) {
  d.Field("sticker_icon", &PhotoSticker::sticker_icon_).Required();
  d.Field("rect_transform", &PhotoSticker::rect_transform_).Required();
}

void PhotoSticker::Setup(Ref<PhotoStudioItem> shown_item, const Ref<RectTransform>& foreground) {
  item = std::move(shown_item);
  parent_transform_ = foreground;
  // The order matters: the icon takes its sprite's native size, the bounds use the sticker's size,
  // and the position is drawn from the bounds.
  SetStickerImage();
  SetDragBounds();
  rect_transform_->set_anchored_position(GetRandomPosition());
}

void PhotoSticker::SetStickerImage() {
  sticker_icon_->sprite = Assets::Require<Sprite>(item->proto->template_);
  sticker_icon_->SetNativeSize();
}

void PhotoSticker::SetDragBounds() {
  const Rect room = parent_transform_->rect();
  // Bounds for the sticker's centre: an 800 by 600 foreground centred on 0 and a 100 by 100
  // sticker give x from -350 to 350 and y from -250 to 250.
  drag_bounds_ = Rect::FromCenter(room.center(), room.size() - rect_transform_->size());
}

Vec2 PhotoSticker::GetRandomPosition() const {
  return {Random::Float(drag_bounds_.min.x, drag_bounds_.max.x), Random::Float(drag_bounds_.min.y, drag_bounds_.max.y)};
}

void PhotoSticker::Remove() {
  // Fired before the destruction, as the controller's handler still reads the sticker's item.
  on_remove.Fire(*this);
  owner().Destroy();
}

// In this order, as the handler selects the sticker again.
void PhotoSticker::HideRemoveButton() {
  hide_remove_button.Fire(*this);
  is_remove_button_on_sticker = false;
}

void PhotoSticker::OnPointerDown(const PointerEvent& event) {
  timer_ = 0;
  hide_remove_button.Fire(*this);
}

void PhotoSticker::OnBeginDrag(const PointerEvent& event) {
  is_dragging_ = true;
  // Where inside the sticker it was grabbed. A press 30 right of the centre keeps the centre 30
  // left of the pointer, so the sticker does not jump.
  start_drag_delta_position_ = rect_transform_->ScreenToLocal(event.press_position);
}

void PhotoSticker::OnDrag(const PointerEvent& event) {
  const Vec2 wanted = parent_transform_->ScreenToLocal(event.position) - start_drag_delta_position_;
  rect_transform_->set_anchored_position(glm::clamp(wanted, drag_bounds_.min, drag_bounds_.max));
}

void PhotoSticker::OnStep() {
  if (is_dragging_) {
    // The flag below is also set during a drag, so the time must not run then.
    timer_ = 0;
  } else if (is_remove_button_on_sticker) {
    timer_ += Time::delta();
    if (timer_ >= INACTIVE_TIME) HideRemoveButton();
  }
}

Vec2 PhotoStickerExtensions::GetRemoveButtonLocation(const PhotoSticker& sticker) {
  return {0, sticker.rect_transform().size().y / 2 + REMOVE_BUTTON_TOP_PADDING};
}

StickersManager::StickersManager(const Ref<RectTransform>& remove_button) : remove_button_(remove_button) {
  remove_button->GetComponent<Button>()->on_click.Subscribe(this, &StickersManager::RemoveButtonClickHandler);
}

void StickersManager::AddSticker(PhotoSticker& sticker) {
  sticker.pointer_up_action.Subscribe(this, &StickersManager::AddRemoveButtonOnSticker);
  sticker.hide_remove_button.Subscribe(this, &StickersManager::DragSticker);
  SelectSticker(sticker);
  AddRemoveButtonOnSticker(sticker);
}

void StickersManager::HideRemoveButton() { remove_button_->owner().SetActive(false); }

void StickersManager::SelectSticker(PhotoSticker& sticker) {
  // Cleared before the new flag is set, so selecting the same sticker twice leaves it set.
  if (last_active_sticker_) last_active_sticker_->is_remove_button_on_sticker = false;
  last_active_sticker_ = Ref(&sticker);
  sticker.is_remove_button_on_sticker = true;
  sticker.owner().SetAsLastSibling();
}

void StickersManager::AddRemoveButtonOnSticker(PhotoSticker& sticker) {
  remove_button_->owner().SetActive(true);
  // A sticker at (10, 40) with a height of 100 has the button at (10, 110): 50 for half the height
  // and 20 of padding.
  remove_button_->set_anchored_position(sticker.rect_transform().anchored_position() +
                                        PhotoStickerExtensions::GetRemoveButtonLocation(sticker));
  remove_button_->owner().SetAsLastSibling();
}

void StickersManager::DragSticker(PhotoSticker& sticker) {
  SelectSticker(sticker);
  HideRemoveButton();
}

void StickersManager::RemoveButtonClickHandler() {
  HideRemoveButton();
  if (last_active_sticker_) last_active_sticker_->Remove();
}

}  // namespace mochi
