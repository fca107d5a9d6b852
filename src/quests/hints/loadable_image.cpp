/*
 * Puts a sprite loaded by path into the Image beside it, and sizes the rectangle when the asset
 * brings a size along.
 */
#include "quests/hints/loadable_image.h"

#include "engine/render/sprite.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"

namespace mochi {

REGISTER_ASSET(LoadableSprite);
REGISTER_COMPONENT(LoadableImage);

void LoadableSprite::Describe(Description<LoadableSprite>& d) {
  d.Field("sprite", &LoadableSprite::sprite).Required();
  d.Field("width", &LoadableSprite::width);
  d.Field("height", &LoadableSprite::height);
  d.Field("use_native_size", &LoadableSprite::use_native_size);
}

void LoadableImage::SetSprite(std::string_view path) {
  const Ref<Asset> asset = Assets::LoadAny(path);
  const auto loadable = asset.As<LoadableSprite>();
  // A sized asset supplies its inner sprite; anything else must itself be a sprite, or the check
  // below fails before the image is touched.
  const Ref<Sprite> sprite = loadable ? loadable->sprite : asset.As<Sprite>();
  Error::Verify(sprite.is_set(), "Loadable sprite not found at path = {0}", path);

  const auto image = GetComponent<Image>();
  image->sprite = sprite;
  if (!loadable) return;
  // Native size wins over width and height.
  if (loadable->use_native_size) return image->SetNativeSize();
  const Vec2 size{loadable->width, loadable->height};
  // Both sides must count: 120 by 0 has a minimum of 0, so the size stays.
  if (std::min(std::abs(size.x), std::abs(size.y)) >= 0.01f) RectTransform::Of(owner()).set_size(size);
}

}  // namespace mochi
