/*
 * Each way to name an icon is turned into the next simpler one: a stock's id into the stock, the
 * stock into its atlas reference, that into a sprite path, and the path into a loaded sprite. All
 * of them end in the overload that takes a Ref<Sprite>, where the fallback is applied. Texts go
 * through FormatArg::ToString to a Label, and button actions are subscribed to a Button's
 * on_click.
 */
#include "ui/ui.h"

#include "app/engine.h"
#include "config/stocks.h"
#include "config/store/extensible_configs.h"
#include "core/scene/hierarchy.h"
#include "engine/render/sprite.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"

namespace mochi {

void UI::SetIcon(const Ref<Image>& image, const ConfAtlasItem& atlas_ref, bool set_native_size) {
  // Without an item, atlas is itself the whole path of a sprite; with atlas "shop" and item "coin"
  // the path is "shop/coin".
  if (atlas_ref.item.empty()) {
    SetIcon(image, atlas_ref.atlas);
  } else {
    SetAtlasIcon(image, atlas_ref);
  }
  // The calls above leave the native size alone, so it is set here once, after the image has its
  // sprite.
  if (set_native_size) image->SetNativeSize();
}

void UI::SetIcon(const Ref<Image>& image, const ProtoStock& proto, bool set_native_size) {
  SetIcon(image, proto.icon, set_native_size);
}

void UI::SetIcon(const Ref<Image>& image, uint32_t proto_id, bool set_native_size) {
  SetIcon(image, *Engine::conf().Get<ProtoStock>(proto_id), set_native_size);
}

void UI::SetIcon(const Ref<Image>& image, const Ref<Sprite>& sprite, bool set_native_size) {
  image->sprite = sprite ? sprite : Assets::Load<Sprite>("error");
  if (set_native_size) image->SetNativeSize();
}

void UI::SetIcon(const Ref<Image>& image, std::string_view sprite_ref) {
  const Ref<Sprite> sprite = Assets::Load<Sprite>(sprite_ref);
  // The miss is logged here because the next overload gets only a null sprite and no longer knows
  // its path.
  if (!sprite) Log::Errorf("Failed to draw sprite '{0}'", sprite_ref);
  SetIcon(image, sprite);
}

void UI::SetAtlasIcon(const Ref<Image>& image, const ConfAtlasItem& atlas_ref) {
  const Ref<Sprite> sprite = GetSpriteByAtlasRef(atlas_ref);
  if (!sprite) Log::Error("Failed to draw atlas item @{" + atlas_ref.atlas + "}:{" + atlas_ref.item + "}");
  SetIcon(image, sprite);
}

Ref<Sprite> UI::GetSpriteByAtlasRef(std::string_view atlas, std::string_view sprite) {
  return Assets::Load<Sprite>(Format("{0}/{1}", atlas, sprite));
}

Ref<Sprite> UI::GetSpriteByAtlasRef(const ConfAtlasItem& atlas_ref) {
  return GetSpriteByAtlasRef(atlas_ref.atlas, atlas_ref.item);
}

void UI::DrawResourceIcon(const Ref<SceneObject>& at, std::string_view id, uint32_t amount) {
  SetIcon(GetChild<Image>(at, "img"), *Engine::conf().Get<ProtoStock>(id));
}

void UI::SetText(const Ref<SceneObject>& go, std::string_view name, const FormatArg& text) {
  if (const auto label = GetChildRecursive<Label>(go, name)) label->set_text(text.ToString());
}

void UI::SetChildText(const Ref<SceneObject>& go, std::string_view path, const FormatArg& text) {
  // go must be set, as the search starts from it; a path that leads nowhere is logged and changes
  // nothing.
  const Ref<SceneObject> child = go->Find(path);
  if (!child) return Log::Errorf("SetChildText: can't find {0} in {1}", path, go->path());
  UIExtensions::SetText(child, text);
}

void UIExtensions::SetText(const Ref<SceneObject>& obj, const FormatArg& text) {
  if (!obj) return Log::Error("SetText: Null game object");
  const Ref<Label> label = obj->GetComponent<Label>();
  if (!label) return Log::Error("SetText: can't find text component in " + obj->name());
  label->set_text(text.ToString());
}

void UIExtensions::SetButtonListener(const Ref<SceneObject>& obj, Callback<> action) {
  obj->GetComponent<Button>()->on_click.Subscribe(std::move(action));
}

void UIExtensions::SetChildButtonListener(const Ref<SceneObject>& obj, std::string_view path, Callback<> action) {
  SetButtonListener(GetChild(obj, path), std::move(action));
}

void ImageExtensions::LockStoreItem(const Ref<Image>& image, bool locked) {
  // This replaces the whole colour, alpha included, so a SetAlpha made earlier is lost and must be
  // made again.
  image->color = locked ? locked_color : normal_color;
}

void ImageExtensions::SetActive(const Ref<Image>& image, bool active) { image->object()->SetActive(active); }

void ImageExtensions::SetAlpha(const Ref<Image>& image, float alpha) { image->color.a = alpha; }

}  // namespace mochi
