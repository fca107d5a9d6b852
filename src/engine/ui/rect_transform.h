// An interface object's rectangle, tied by anchors to that of its nearest ancestor that has one.
// Its pivot is the object's position, so moving either moves the other, at once.
#pragma once

#include <array>
#include <optional>

#include "engine/math/shapes.h"
#include "engine/scene/component.h"
#include "engine/ui/margins.h"

namespace engine {

// The nine places, which set the pivot too; then the ways to stretch.
NAMED_ENUM(Anchor, BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight, Fill, FillX, FillY,
           FillTop, FillBottom, FillLeft, FillRight);

class RectTransform : public Component {
 public:
  static void Describe(Description<RectTransform>& d);

  // The object's own. One that has none gets one that fills its parent.
  static RectTransform& Of(SceneObject& object);

  // Fractions of the parent's rectangle. Setting them, or the pivot, keeps the anchored position and the size delta.
  Vec2 anchor_min() const { return anchor_min_; }
  Vec2 anchor_max() const { return anchor_max_; }
  Vec2 pivot() const { return pivot_; }
  void set_anchor_min(Vec2 anchor);
  void set_anchor_max(Vec2 anchor);
  void set_pivot(Vec2 pivot);
  void SetAnchor(Anchor preset);

  // From the anchors to the pivot.
  Vec2 anchored_position() const;
  void set_anchored_position(Vec2 position);

  // How much larger it is than the space between its anchors: its size, unless it is stretched.
  Vec2 size_delta() const { return size_delta_; }
  void set_size_delta(Vec2 delta);
  Vec2 size() const { return rect_.size(); }
  void set_size(Vec2 size);

  // From each anchor to its corner.
  Vec2 offset_min() const { return anchored_position() - size_delta_ * pivot_; }
  Vec2 offset_max() const { return offset_min() + size_delta_; }
  void set_offset_min(Vec2 offset) { SetOffsets(offset, offset_max()); }
  void set_offset_max(Vec2 offset) { SetOffsets(offset_min(), offset); }
  void SetOffsets(Vec2 min, Vec2 max);
  // Along the stretched axes. When there are none, it first fills its parent.
  void Inset(Margins margins);

  // In the object's own space.
  Rect rect() const { return rect_; }
  // Bottom left, top left, top right, bottom right.
  std::array<Vec3, 4> world_corners() const;
  // The upright box round it, in pixels.
  Rect screen_rect() const;

  // Where a point of the screen meets the rectangle's plane, as its canvas shows it. Zero when it is seen edge on.
  Vec3 ScreenToWorld(Vec2 screen_point) const;
  Vec2 ScreenToLocal(Vec2 screen_point) const;
  bool ContainsScreenPoint(Vec2 screen_point) const;

  // For layout. MoveTo puts its bottom left corner at a point of the parent's space.
  const Rect& parent_rect() const { return parent_rect_; }
  void MoveTo(Vec2 corner);
  void FollowParent(const Rect& parent_rect);

  // Has the layout lay out the object's elements again in its next walk, and those of every rectangle above it. The
  // walk passes by a rectangle that has not asked for it since it was last laid out, as long as what every tree
  // stands on (`LayoutEdition`) is as it was then. What a pass reads asks for it when it changes: this rectangle, its
  // anchors and its parent's rectangle; its object's place and scale (at the rectangle above, where an element above
  // works in layout); the children and the components of its object (the scene tells of those); and each element's
  // `LayoutInput` fields.
  void NeedsLayout();
  // At the object's own rectangle, or else at the nearest one above it.
  static void NeedsLayoutAt(SceneObject& object);
  // Changes with every change to the scene's shape (`SceneObject::WatchShape`): what was found by walking up the
  // tree holds while this stands.
  static uint64_t tree_edition();
  bool needs_layout() const { return stale_; }
  // For the walk.
  bool IsLaidOutAsOf(uint64_t edition) const { return !stale_ && laid_as_of_ == edition; }
  void MarkLaidOut(uint64_t edition) {
    stale_ = false;
    laid_as_of_ = edition;
  }
  void OnCreate() override;
  void OnParentChanged(Keep kept) override;
  // What lays out its object's children reads neither; what lays out its parent's may.
  void OnPoseChanged() override;

 private:
  Rect FindParentRect() const;
  RectTransform* RectAbove() const;
  void Place(Vec2 anchored_position);

  Vec2 anchor_min_{0.5f, 0.5f};
  Vec2 anchor_max_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 size_delta_{0, 0};

  // As of the last Place.
  Rect parent_rect_{};
  Rect rect_{};
  Vec2 anchor_point_{0, 0};
  Vec2 anchored_position_{0, 0};
  uint64_t laid_as_of_ = 0;
  mutable Link<RectTransform> above_;  // As of `above_as_of_`.
  mutable uint64_t above_as_of_ = 0;
  // It or something below it asked to be laid out. Then so did every rectangle above it, up to the first object that
  // was inactive when the layout last passed; that one is told when it is active again, at its parent.
  bool stale_ = true;
};

// Where the line of a ray crosses the object's own x and y. Nothing when they are seen edge on, or scaled away.
std::optional<Vec2> PointOnPlane(const SceneObject& object, const Ray& ray);

}  // namespace engine
