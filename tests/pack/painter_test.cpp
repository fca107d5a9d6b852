/*
 * Paints small pictures from YAML and measures the pixels instead of comparing them with stored
 * images. PaintLayers turns a list of layers into a bitmap, Ink adds up its opacity, and the tests
 * compare areas, single pixels or the error text. The baking test goes through the asset system to
 * check the sprites and textures that come out.
 */
#include "pack/paint/painter.h"

#include <gmock/gmock.h>

#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "pack/yaml.h"
#include "support/test_assets.h"

namespace pack::paint {
namespace {

using namespace engine;
using testing::HasSubstr;
using testing::ThrowsMessage;

// 100 pixels square.
Bitmap PaintLayers(std::string_view layers) {
  // The doubled braces are how fmt writes a single one. The layers go inside a list, so one case
  // can hold several, separated by commas.
  return Paint(ReadValue<Picture>(ParseYaml(fmt::format("{{size: 100, layers: [{}]}}", layers), "art.yaml")));
}

// Alpha runs from 0 to 1, so the sum is the covered area in pixels, with a half-covered pixel
// counting as 0.5.
float Ink(const Bitmap& bitmap) {
  double sum = 0;
  bitmap.area().ForEach([&](int x, int y) { sum += bitmap.At(x, y).a; });
  return sum;
}

TEST(Painter, ShapesCoverTheirTrueArea) {
  const std::pair<const char*, float> cases[] = {
      {"{box: [40.5, 20], rotate: 33}", 810},
      {"{box: 40, round: 10}", 1600 - (4 - kPi) * 100},
      {"{circle: [60, 20]}", kPi * 300},
      {"{circle: 20, scale: [-2, 2]}", kPi * 400},
      {"{ring: 60, stroke: 10}", kPi * (900 - 400)},
      {"{regular: 60, points: 4}", 1800},
      {"{star: 80, points: 6, inner: 0.5}", 6 * 40 * 20 * 0.5f},
      {"{polygon: [[0, 0], [40, 0], [0, 30]]}", 600},
      {"{path: [[-20, 0], [20, 0]], stroke: 10}", 400 + kPi * 25},
      {"{circle: 40, outline: {width: 10}}", kPi * 900},
      {"{circle: 40, blur: 12, opacity: 0.5}", kPi * 200},
      {"{box: 10, at: [0, 30], repeat: 5}", 500},
      {"{box: 500, blur: 20}", 10000},
      {"{box: 40}, {box: 20, blend: Erase}, {box: 90, blend: Inside}", 1200},
  };
  // The areas come from geometry: the ring of 60 with a stroke of 10 lies between radii 30 and 20,
  // so π(900 - 400), and an outline of 10 widens a circle of radius 20 to 30. A blur spreads ink
  // without changing its sum, and Erase takes 400 from 1600.
  for (const auto& [layers, area] : cases) EXPECT_NEAR(Ink(PaintLayers(layers)), area, area * 0.012f) << layers;
}

TEST(Painter, ColoursLandWhereTheSourceSays) {
  const std::tuple<const char*, int, int, Vec4> cases[] = {
      {"{box: 100, fill: ['#FF0000', '#0000FF']}", 50, 74, {0.75f, 0, 0.25f, 1}},
      {"{box: 100, fill: {radial: true, colors: ['#FF0000', '#00000000']}}", 74, 50, {0.5f, 0, 0, 0.5f}},
      {"{layers: {box: 10, at: [30, 0]}, rotate: 90, tint: '#00FF00'}", 50, 80, {0, 1, 0, 1}},
      {"{box: 40, fill: '#FF000080', outline: [5, '#0000FF']}", 50, 50, {0.5f, 0, 0, 0.5f}},
      {"{box: 40, fill: '#FF000080', outline: [5, '#0000FF']}", 72, 50, {0, 0, 1, 1}},
      {"{box: 40, at: [0, 80], shadow: ['#000000', 2, [0, -40]]}", 50, 85, {0, 0, 0, 1}},
      {"{box: 40, fill: '#808080', recolor: '#00FFFF'}", 50, 50, {0, 1, 1, 1}},
      {"{emoji: 🔴, size: 30, fill: '#00FF00'}", 50, 50, {0, 1, 0, 1}},
      {"{text: T, size: 80}", 30, 76, {1, 1, 1, 1}},
  };
  // Rows count from the bottom, as the bar of the T at y 76 shows. Colours are multiplied by their
  // alpha, so half-transparent red is {0.5, 0, 0, 0.5}.
  for (const auto& [layers, x, y, expected] : cases) {
    EXPECT_LT(Distance(PaintLayers(layers).At(x, y), expected), 0.03f) << layers;
  }
}

TEST(Painter, AnEmojiKeepsItsInkAtAnySize) {
  const float large = Ink(PaintLayers("{emoji: 🕸️, size: 100}"));
  // A tenth of the size covers a hundredth of the area, and turning the emoji changes nothing.
  EXPECT_NEAR(Ink(PaintLayers("{emoji: 🕸️, size: 10, rotate: 20}")), large / 100, large / 100 * 0.03f);
}

TEST(Painter, BakesSpritesAndTextures) {
  test::AddAssets(R"(
Picture flag: {size: [40, 20], density: 2, pivot: [0, 1], border: 4, layers: {box: [40, 10], at: [0, 5], fill: "#FF000080"}}
Picture berry: 🍓
PaintedTexture tiles: {size: 8, repeats: true, layers: {box: 4}}
)");
  const auto flag = Assets::Require<Sprite>("flag");
  // The 40 by 20 picture measures 0.4 by 0.2 units, and the pivot at its top left corner puts it
  // below the origin.
  EXPECT_EQ(flag->bounds(), (Rect{{0, -0.2f}, {0.4f, 0}}));
  EXPECT_EQ(flag->border, Vec4(4));
  // Density 2 gives 80 by 40 pixels, so this is the top right one. Unlike the bitmap, the texture
  // keeps red at its full 255 beside the alpha of 128.
  EXPECT_EQ(flag->texture->GetPixel(79, 39), Color::FromBytes(255, 0, 0, 128));
  EXPECT_EQ(flag->texture->GetPixel(79, 0), kClear);
  EXPECT_TRUE(Assets::Require<Texture>("tiles")->repeats);

  // An emoji can be asked for by name without being declared, and gives the same pixels as a
  // Picture whose source is that emoji.
  EXPECT_TRUE(Assets::Require<Sprite>("emoji/🍓")->texture->pixels() ==
              Assets::Require<Sprite>("berry")->texture->pixels());
  EXPECT_FALSE(Assets::Exists("emoji/berry"));
}

TEST(Painter, MistakesAreNamedWithTheirPlace) {
  const std::pair<const char*, const char*> cases[] = {
      {"{box: 4},\n{emoji: cat}", "art.yaml:2: 'cat' is not one emoji"},
      {"🍓🍓", "is not one emoji"},
      {"{box: 4, circle: 4}", "exactly one of"},
      {"{rotate: 4}", "exactly one of"},
      {"{box: 4, fill: {colors: ['#000000', '#FFFFFF'], stops: [1]}}", "one stop for each colour"},
  };
  for (const auto& [layers, message] : cases) {
    EXPECT_THAT([&] { PaintLayers(layers); }, ThrowsMessage<ContentError>(HasSubstr(message)));
  }
}

}  // namespace
}  // namespace pack::paint
