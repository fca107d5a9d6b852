#include "desktop/gl/changed_pixels.h"

#include <gmock/gmock.h>

namespace desktop {
namespace {

using engine::Rect;
using engine::Vec2;

// Small things spread along the surface, more of them than the rectangles that a change is told in.
constexpr std::array kPlaces{Vec2{10, 10}, Vec2{120, 40}, Vec2{300, 20}, Vec2{520, 300}, Vec2{800, 60}, Vec2{900, 700}};

// The rectangles of a frame in which every thing changed from the last, each known by `print_of(thing, frame)`.
std::vector<Rect> RectsWhenAllChange(const std::function<uint64_t(size_t, int)>& print_of) {
  ChangedPixels changed({1000, 1000}, 0);
  for (int frame = 0; frame < 2; ++frame) {
    changed.Begin();
    for (size_t i = 0; i < kPlaces.size(); ++i) changed.Add(print_of(i, frame), Rect::FromSize(kPlaces[i], {8, 8}));
    changed.End(frame > 0);
  }
  EXPECT_FALSE(changed.everything());
  return {changed.rects().begin(), changed.rects().end()};
}

// A print is made of addresses, and so differs from run to run: what changes on the screen must not follow it.
TEST(ChangedPixels, TheRectanglesOfAChangeDoNotDependOnThePrintsOfTheThings) {
  const std::vector<Rect> rising = RectsWhenAllChange([](size_t i, int frame) { return 10 * frame + i + 1; });
  const std::vector<Rect> falling = RectsWhenAllChange([](size_t i, int frame) { return 100 * frame + 50 - i; });
  const std::vector<Rect> mixed =
      RectsWhenAllChange([](size_t i, int frame) { return (i * 0x9E3779B97F4A7C15ull + frame * 7919) | 1; });
  EXPECT_EQ(rising.size(), 4u);
  EXPECT_EQ(falling, rising);
  EXPECT_EQ(mixed, rising);
}

}  // namespace
}  // namespace desktop
