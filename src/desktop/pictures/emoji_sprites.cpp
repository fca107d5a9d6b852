// Makes "emoji/⭐" a sprite for every emoji, with no source.
#include "desktop/pictures/lettering.h"
#include "engine/assets/assets.h"
#include "engine/render/sprite.h"

namespace desktop {
namespace {

using namespace engine;

const AssetProvider kEmoji("emoji", [](std::string_view emoji) -> Ref<Asset> {
  const Ref<Texture> texture = DrawEmoji(emoji);
  return texture ? New<Sprite>(texture) : nullptr;
});

}  // namespace
}  // namespace desktop
