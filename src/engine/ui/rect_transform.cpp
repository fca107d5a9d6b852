/*
 * Keeps interface rectangles in step with their parents' rectangles and their objects' positions.
 * The setters store a value and go through set_anchored_position, which fetches the parent's
 * rectangle, to Place, which works out the anchor point, the object's position and the rectangle.
 * A rectangle that changed is handed to the nearest ones below, whose own Place carries it on.
 * Changes also mark rectangles stale, from the changed one upwards, for the layout's walk. The
 * link to the rectangle above is kept until the scene's shape changes.
 */
#include "engine/ui/rect_transform.h"

#include "engine/reflect/describe.h"
#include "engine/ui/alignment.h"
#include "engine/ui/canvas.h"
#include "engine/ui/element.h"
#include "engine/ui/layout/layout.h"

namespace engine {
namespace {

struct AnchorPreset {
  Vec2 min;
  Vec2 max;
};

// Where min and max meet on an axis, the size there is the size delta alone; where they differ,
// the rectangle stretches with its parent.
AnchorPreset PresetOf(Anchor anchor) {
  switch (anchor) {
    case Anchor::Fill: return {{0, 0}, {1, 1}};
    case Anchor::FillX: return {{0, 0.5f}, {1, 0.5f}};
    case Anchor::FillY: return {{0.5f, 0}, {0.5f, 1}};
    case Anchor::FillTop: return {{0, 1}, {1, 1}};
    case Anchor::FillBottom: return {{0, 0}, {1, 0}};
    case Anchor::FillLeft: return {{0, 0}, {0, 1}};
    case Anchor::FillRight: return {{1, 0}, {1, 1}};
    // The nine places are cast by value, so they must stay in step with Align. Both anchors fall
    // on one point.
    default: return {FractionOf(static_cast<Align>(anchor)), FractionOf(static_cast<Align>(anchor))};
  }
}

// Goes down each branch only to its first rectangle, which passes on its own. Objects without one
// are looked through, so a plain group between two rectangles doesn't cut the tie.
void SpreadRect(const SceneObject& parent, const Rect& rect) {
  for (const Ref<SceneObject>& child : parent.children()) {
    if (const Ref<RectTransform> below = child->GetComponent<RectTransform>()) {
      below->FollowParent(rect);
    } else {
      SpreadRect(*child, rect);
    }
  }
}

uint64_t& TreeEdition() {
  // Starts at 1 because a new rectangle's `above_as_of_` is 0: its first look upwards must not
  // pass for a remembered one.
  static uint64_t edition = 1;
  return edition;
}

// The edition goes up before layout is asked for, since asking walks up through RectAbove, which
// would otherwise follow links found in the old tree.
[[maybe_unused]] const bool kWatchingShape = (SceneObject::WatchShape([](SceneObject& where) {
                                                ++TreeEdition();
                                                RectTransform::NeedsLayoutAt(where);
                                              }),
                                              true);

}  // namespace

REGISTER_COMPONENT(RectTransform);

void detail::AskForLayoutAt(const Component& component) {
  // A field may be written before its component is attached; there is then no object to ask at.
  if (component.is_attached()) RectTransform::NeedsLayoutAt(component.owner());
}

void RectTransform::Describe(Description<RectTransform>& d) {
  d.WrittenOnObject();
  d.Setter("anchor", &RectTransform::SetAnchor);
  d.Property("anchor_min", &RectTransform::anchor_min, &RectTransform::set_anchor_min);
  d.Property("anchor_max", &RectTransform::anchor_max, &RectTransform::set_anchor_max);
  d.Property("pivot", &RectTransform::pivot, &RectTransform::set_pivot);
  d.Property("size", &RectTransform::size_delta, &RectTransform::set_size_delta);
  d.Property("at", &RectTransform::anchored_position, &RectTransform::set_anchored_position);
  d.Setter("inset", &RectTransform::Inset);
}

RectTransform& RectTransform::Of(SceneObject& object) {
  if (const Ref<RectTransform> own = object.GetComponent<RectTransform>()) return *own;
  const Ref<RectTransform> added = object.AddComponent<RectTransform>();
  // The default anchors meet at the centre and the size delta is 0, so without this the new
  // rectangle would have no size.
  added->SetAnchor(Anchor::Fill);
  return *added;
}

// A line of items reads their anchors, which may change where nothing else does.
void RectTransform::set_anchor_min(Vec2 anchor) {
  if (std::exchange(anchor_min_, anchor) != anchor) NeedsLayout();
  // The argument is still worked out from the anchor point of the last Place, so it is the offset
  // under the old anchor. Place then applies it from the new one: the object moves and the offset
  // stays.
  set_anchored_position(anchored_position());
}

void RectTransform::set_anchor_max(Vec2 anchor) {
  if (std::exchange(anchor_max_, anchor) != anchor) NeedsLayout();
  set_anchored_position(anchored_position());
}

void RectTransform::set_pivot(Vec2 pivot) {
  if (std::exchange(pivot_, pivot) != pivot) NeedsLayout();
  set_anchored_position(anchored_position());
}

void RectTransform::SetAnchor(Anchor preset) {
  const auto [min, max] = PresetOf(preset);
  if (anchor_min_ != min || anchor_max_ != max) NeedsLayout();
  anchor_min_ = min;
  anchor_max_ = max;
  // The pivot goes midway between the anchors: FillTop, (0, 1) to (1, 1), gets (0.5, 1). This call
  // also places the rectangle by its new anchors, even when the pivot itself stays the same.
  set_pivot((min + max) / 2.0f);
}

// The object's position is the truth. While nobody has moved it, the stored value spares us the rounding.
Vec2 RectTransform::anchored_position() const {
  const Vec2 position = owner().local_position();
  // Place set the position to this same sum, so an exact comparison tells whether something else
  // has moved the object since.
  return position == anchor_point_ + anchored_position_ ? anchored_position_ : position - anchor_point_;
}

void RectTransform::set_anchored_position(Vec2 position) {
  // The parent's rectangle is renewed first because Place works from the stored one.
  if (const Rect above = FindParentRect(); std::exchange(parent_rect_, above) != above) NeedsLayout();
  Place(position);
}

void RectTransform::set_size_delta(Vec2 delta) {
  if (std::exchange(size_delta_, delta) != delta) NeedsLayout();
  set_anchored_position(anchored_position());
}

void RectTransform::set_size(Vec2 size) {
  // Undoes the size sum in Place: 150 wide in a parent of 200, with anchors at 0 and 1, needs a
  // delta of -50.
  set_size_delta(size - FindParentRect().size() * (anchor_max_ - anchor_min_));
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
  // The delta comes first, as the next line needs the new one. Offsets 10 and -10 give a delta of
  // -20 and, with the pivot at 0.5, a position of 0.
  size_delta_ = max - min;
  set_anchored_position(min + size_delta_ * pivot_);
}

void RectTransform::Inset(Margins margins) {
  if (anchor_min_ == anchor_max_) SetAnchor(Anchor::Fill);
  // Inside an empty rectangle the margins turn into offsets: (left, bottom) for the lower corner
  // and (-right, -top) for the upper.
  const Rect offsets = margins.Inside({});
  const glm::bvec2 stretched = glm::notEqual(anchor_min_, anchor_max_);
  // The mix picks by axis: a stretched one takes the margins, the other keeps its offsets. Under
  // FillTop only left and right count.
  SetOffsets(glm::mix(offset_min(), offsets.min, stretched), glm::mix(offset_max(), offsets.max, stretched));
}

// The corner lies at the pivot plus `rect_.min`: with a minimum of -50, a corner at 10 needs the
// pivot at 60. The anchor point is then taken off, as Place adds it again.
void RectTransform::MoveTo(Vec2 corner) { Place(corner - rect_.min - anchor_point_); }

void RectTransform::FollowParent(const Rect& parent_rect) {
  if (std::exchange(parent_rect_, parent_rect) == parent_rect) return;
  NeedsLayout();  // A fitter may read the parent's rectangle even where this one stays as it was.
  Place(anchored_position());
}

void RectTransform::NeedsLayout() {
  if (stale_) return;
  detail::CountAskForLayout();
  // Stops at the first stale rectangle, since those above it were told when it was marked.
  // Repeated asks therefore cost a single test.
  for (RectTransform* at = this; at && !at->stale_; at = at->RectAbove()) at->stale_ = true;
}

// Only an element that works in a layout pass can read where the rectangles below it are: a line of items that puts a
// moved one back, or a scroll view that follows its content from further up. Where none stands above, such as over a
// floating bubble, the move shows as it is and nothing is laid out again.
void RectTransform::OnPoseChanged() {
  RectTransform* const above = RectAbove();
  for (RectTransform* at = above; at; at = at->RectAbove()) {
    bool works = false;
    ForEachElement(at->owner(), [&](const Element& element) { works |= element.works_in_layout(); });
    // Marks from the nearest rectangle, though the element that works may stand further up;
    // otherwise the walk would pass by the ones between.
    if (works) return above->NeedsLayout();
  }
}

uint64_t RectTransform::tree_edition() { return TreeEdition(); }

void RectTransform::NeedsLayoutAt(SceneObject& object) {
  for (SceneObject* at = &object; at; at = at->parent().get()) {
    if (const Ref<RectTransform> found = at->GetComponent<RectTransform>()) return found->NeedsLayout();
  }
}

// The anchor point is still 0 here, so the object's local position is taken as its anchored
// position: one made at (5, 5) ends up 5 right of and 5 above its anchor point.
void RectTransform::OnCreate() { set_anchored_position(anchored_position()); }

void RectTransform::OnParentChanged(Keep kept) {
  // Read before the next line moves the object. To keep its place in the world, the second Place
  // restores this position: at 30, with a new anchor point of 100, the anchored position becomes
  // -70.
  const Vec2 position = owner().local_position();
  set_anchored_position(anchored_position());
  if (kept == Keep::World) Place(position - anchor_point_);
}

Rect RectTransform::FindParentRect() const {
  const RectTransform* above = RectAbove();
  return above ? above->rect_ : Rect();
}

// A rectangle at the top of an interface that stands in a deep tree, such as a canvas over the cat, would otherwise
// look all the way up at each move.
RectTransform* RectTransform::RectAbove() const {
  if (std::exchange(above_as_of_, TreeEdition()) == TreeEdition()) return above_.get();
  // Finding none is remembered as well, so a top rectangle searches once per edition.
  above_ = nullptr;
  for (Ref<SceneObject> above = owner().parent(); above; above = above->parent()) {
    if (const Ref<RectTransform> found = above->GetComponent<RectTransform>()) {
      above_ = found.get();
      break;
    }
  }
  return above_.get();
}

void RectTransform::Place(Vec2 anchored_position) {
  anchored_position_ = anchored_position;
  // The point between the anchors at the pivot's fraction: in a parent from 0 to 200, anchors 0
  // and 1 with a pivot of 0.25 give 50.
  anchor_point_ = parent_rect_.min + parent_rect_.size() * glm::mix(anchor_min_, anchor_max_, pivot_);
  const Vec3 position(anchor_point_ + anchored_position_, owner().local_position().z);
  if (position != owner().local_position()) owner().set_local_position(position);

  const Vec2 size = parent_rect_.size() * (anchor_max_ - anchor_min_) + size_delta_;
  // The pivot is the origin. Continuing that example, a delta of -20 makes the width 180 and the
  // rectangle runs from -45 to 135.
  const Rect rect = Rect::FromSize(-size * pivot_, size);
  // A mere move ends here: the rectangle is in the object's own space, so those below have nothing
  // to follow. It is stored before spreading, because they may read it through FindParentRect.
  if (std::exchange(rect_, rect) == rect) return;
  SpreadRect(owner(), rect_);
  NeedsLayout();
}

std::array<Vec3, 4> RectTransform::world_corners() const {
  const auto corner = [&](float x, float y) { return owner().TransformPoint({x, y, 0}); };
  const auto [min, max] = rect_;
  return {corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y)};
}

Rect RectTransform::screen_rect() const {
  const Canvas* canvas = Canvas::RootOf(owner());
  // Starts inside out, so that the first corner sets both ends.
  Rect box{Vec2(kInfinity), Vec2(-kInfinity)};
  for (const Vec3& corner : world_corners()) {
    const Vec2 point = canvas ? canvas->WorldToScreen(corner) : Vec2(corner);
    box = {glm::min(box.min, point), glm::max(box.max, point)};
  }
  return box;
}

Vec3 RectTransform::ScreenToWorld(Vec2 screen_point) const {
  return owner().TransformPoint({ScreenToLocal(screen_point), 0});
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen_point) const {
  const Canvas* canvas = Canvas::RootOf(owner());
  // With no canvas, screen points are taken as world points, as in screen_rect.
  const Ray ray = canvas ? canvas->ScreenToRay(screen_point) : Ray{{screen_point, 0}};
  return PointOnPlane(owner(), ray).value_or(Vec2(0));
}

bool RectTransform::ContainsScreenPoint(Vec2 screen_point) const { return rect_.Contains(ScreenToLocal(screen_point)); }

// Only the x and y axes are used, so a z scale of 0 does no harm.
std::optional<Vec2> PointOnPlane(const SceneObject& object, const Ray& ray) {
  const Mat4& pose = object.local_to_world();
  // Solves x * X + y * Y - t * direction = origin - position. Only x and y are returned; t is
  // dropped, so a crossing behind the ray's origin counts too.
  const glm::mat3 axes{Vec3(pose[0]), Vec3(pose[1]), -ray.direction};
  // The limit is tiny because scale counts twice: 0.001 on both axes, seen face on along a unit
  // direction, still gives about 1e-6.
  if (std::abs(glm::determinant(axes)) < 1e-16f) return std::nullopt;
  return Vec2(glm::inverse(axes) * (ray.origin - Vec3(pose[3])));
}

}  // namespace engine
