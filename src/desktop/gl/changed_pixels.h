// Where a surface's frame differs from its last: round whatever was drawn in one of the two and not alike in the other.
//
// A thing drawn alike in both frames, over what was alike and in the same order among the rest, leaves its pixels as
// they were. So only the rectangles round the things that are new, that changed or that went can hold a change, and
// only there need the edges be smoothed again; when the things that stayed are drawn in another order, all of it may.
// Each thing is known by its print, which is 0 for one that may change with nothing of its own changed.
#pragma once

#include <optional>
#include <ranges>
#include <span>
#include <vector>

#include "engine/math/shapes.h"
#include "engine/render/mesh/geometry.h"
#include "engine/render/view.h"

namespace desktop {

// Where a view of that world-to-clip transform and size shows the point, in pixels from its lower left; nothing when
// the point lies behind the viewer. Inline, as a moving mesh has each of its points looked at in every frame.
inline std::optional<engine::Vec2> PixelOf(const engine::Mat4& world_to_clip, engine::Vec2 pixel_size,
                                           engine::Vec3 point) {
  const engine::Vec4 clip = world_to_clip * engine::Vec4(point, 1);
  if (clip.w <= 1e-6f) return std::nullopt;
  return (engine::Vec2(clip) / clip.w * 0.5f + 0.5f) * pixel_size;
}

// What of `whole` lies outside all of `covers`, in rectangles that do not overlap.
void Outside(const engine::Rect& whole, std::span<const engine::Rect> covers, std::vector<engine::Rect>& left);

class ChangedPixels {
 public:
  // Pixels this close to a change may change with it, once its edges are smoothed.
  static constexpr float kMargin = 6;

  // Of a surface of that size. `margin` is how far round a change its pixels may reach; `most_rects` how many
  // rectangles it is told in at most.
  explicit ChangedPixels(glm::ivec2 size, float margin = kMargin, size_t most_rects = 4);

  void Begin();
  // A thing of the frame, and the points in the world round what the view draws of it. Its geometry is held until the
  // next frame, so that no new one takes its place in memory and with it its print.
  template <std::ranges::input_range Points>
  void Add(uint64_t print, const engine::View& view, Points&& points,
           engine::Ref<const engine::Geometry> geometry = nullptr) {
    Add(print, Around(view, points), std::move(geometry));
  }
  void Add(uint64_t print, const engine::Rect& around, engine::Ref<const engine::Geometry> geometry = nullptr) {
    now_.push_back({print, around, std::move(geometry)});
    order_now_.push_back(print);
  }
  // The thing added last is one that the last frame drew as the one printed `was`, alike but for the pixels round
  // each of `parts`.
  void AddMoved(uint64_t was, std::span<const engine::Rect> parts) {
    if (was == 0) return;
    Thing& thing = now_.back();
    thing.was = was;
    thing.moved.assign(parts.begin(), parts.end());
  }
  // The pixels round the points, or the whole surface when any lies behind the viewer.
  template <std::ranges::input_range Points>
  engine::Rect Around(const engine::View& view, Points&& points) const {
    engine::Rect around{engine::Vec2(engine::kInfinity), engine::Vec2(-engine::kInfinity)};
    for (const engine::Vec3& point : points) {
      if (!Extend(view, point, around)) return whole_;
    }
    return around;
  }
  void AddEverything() { everything_ = true; }
  const engine::Rect& whole() const { return whole_; }
  // Compares the frame's things with the last frame's, unless it does not `follows_last`: it did not start from what
  // that one started from, and so all of it has changed.
  void End(bool follows_last);

  // After End: leaves out what `covers` hide, which the target shows over all that was told and which are just as they
  // were in the last frame: the rectangles that lie wholly within one, and of the others what lies within one short of
  // its edge by the margin, so that what shows round the cover is smoothed from what was drawn. What they hide is left
  // as it was, out of date, until a frame that is not so covered, which then changes everywhere.
  void Hide(std::span<const engine::Rect> covers);
  void Uncover();

  bool everything() const { return everything_; }
  // In the surface's pixels, from its lower left corner, and each within it.
  std::span<const engine::Rect> rects() const { return rects_; }

 private:
  struct Thing {
    uint64_t print;
    engine::Rect around;  // In pixels.
    engine::Ref<const engine::Geometry> geometry;
    uint64_t was = 0;
    std::vector<engine::Rect> moved;
    auto operator<=>(const Thing& other) const { return print <=> other.print; }
    bool operator==(const Thing& other) const { return print == other.print; }
  };

  // Takes up, for each thing that only moved in parts, the things that the last frame drew as it was there, when it
  // is told as many times as they are and the frame draws none like them.
  void PairMoved();
  // The print of the thing in the last frame that one of the frame's stands for.
  uint64_t Was(uint64_t print) const;
  // Whether the things that both frames drew come in the same order.
  bool KeepsOrder() const;
  // False when the point lies behind the viewer.
  bool Extend(const engine::View& view, engine::Vec3 point, engine::Rect& around) const;
  // Adds the pixels round each of `arounds`, whatever their order.
  void AddAround(std::vector<engine::Rect>& arounds);
  void Add(engine::Rect rect);

  engine::Rect whole_;
  float margin_;
  size_t most_rects_;
  std::vector<Thing> now_, last_;                      // By print.
  std::vector<uint64_t> order_now_, order_last_;       // As they were drawn.
  std::vector<std::pair<uint64_t, uint64_t>> paired_;  // Of things that moved in parts, their prints now and then.
  std::vector<engine::Rect> rects_;
  bool everything_ = true;
  bool hidden_ = false;  // Whether a rectangle was left out since the last frame that was not covered.
};

}  // namespace desktop
