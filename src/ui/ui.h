// Puts icons and texts on interface objects. A sprite that cannot be found is shown as the sprite "error".
#pragma once

#include <string>
#include <string_view>

#include "core/prelude.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace mochi {

class LocationView;
struct ConfAtlasItem;
struct ProtoStock;

class UI : public Object {
 public:
  static void SetIcon(const Ref<Image>& image, const ConfAtlasItem& atlas_ref, bool set_native_size = false);
  static void SetIcon(const Ref<Image>& image, const ProtoStock& proto, bool set_native_size = false);
  static void SetIcon(const Ref<Image>& image, uint32_t proto_id, bool set_native_size = false);
  static void SetIcon(const Ref<Image>& image, const Ref<Sprite>& sprite, bool set_native_size = false);
  static void SetIcon(const Ref<Image>& image, std::string_view sprite_ref);
  static void SetAtlasIcon(const Ref<Image>& image, const ConfAtlasItem& atlas_ref);
  // An atlas is a folder of sprites.
  static Ref<Sprite> GetSpriteByAtlasRef(std::string_view atlas, std::string_view sprite);
  static Ref<Sprite> GetSpriteByAtlasRef(const ConfAtlasItem& atlas_ref);
  // The stock's icon, on the child "img".
  static void DrawResourceIcon(const Ref<SceneObject>& at, std::string_view id, uint32_t amount);

  // On the descendant of that name, which must exist.
  static void SetText(const Ref<SceneObject>& go, std::string_view name, const FormatArg& text);
  static void SetChildText(const Ref<SceneObject>& go, std::string_view path, const FormatArg& text);

  Link<LocationView> location;  // The current room's view.
};

namespace UIExtensions {

// A text, or a number in plain digits.
void SetText(const Ref<SceneObject>& obj, const FormatArg& text);
void SetButtonListener(const Ref<SceneObject>& obj, Callback<> action);
void SetChildButtonListener(const Ref<SceneObject>& obj, std::string_view path, Callback<> action);
inline std::string NaturalIntToString(int64_t n) { return n > 0 ? std::to_string(n) : ""; }

}  // namespace UIExtensions

namespace ImageExtensions {

inline constexpr Color normal_color = kWhite;
inline constexpr Color locked_color = Color::FromBytes(190, 170, 120, 200);

void LockStoreItem(const Ref<Image>& image, bool locked);
void SetActive(const Ref<Image>& image, bool active);
void SetAlpha(const Ref<Image>& image, float alpha);

}  // namespace ImageExtensions

// Holds one object at most, and destroys the one that it lets go of.
class SingleObjectHolder {
 public:
  Ref<SceneObject> value() const { return value_; }
  void SetNewValue(const Ref<SceneObject>& obj) {
    ClearValue();
    value_ = obj;
  }
  void ClearValue() {
    if (const auto held = std::exchange(value_, nullptr)) held->Destroy();
  }

 private:
  Link<SceneObject> value_;
};

}  // namespace mochi
