#include "engine/ui/canvas.h"

#include "engine/animation/particle_renderer.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/frame.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/painter.h"

namespace engine {
namespace {

// What had asked for layout when the canvases were last laid out.
uint64_t& AsksMet() {
  static uint64_t asks = 0;
  return asks;
}

const FrameSystem kCanvasLayout(Stage::Layout, [] {
  if (Canvas::lays_out_whole) LayOutAllAgain();
  Canvas::LayOutRoots();
});

// A child with a canvas of its own is drawn and hit in that canvas's turn.
bool BelongsToParentsCanvas(const SceneObject& child) {
  if (!child.active_self()) return false;
  const Ref<Canvas> own = child.GetComponent<Canvas>();
  return !own || !own->enabled();
}

std::optional<Rect> ClipOf(const SceneObject& object) {
  std::optional<Rect> clip;
  ForEachElement(object, [&](const Element& element) { clip = clip ? clip : element.ClipRect(); });
  return clip;
}

bool AdmitsPointer(const SceneObject& object) {
  bool admits = true;
  ForEachElement(object, [&](const Element& element) { admits &= element.AdmitsPointer(); });
  return admits;
}

Look LookOf(const SceneObject& object, Look inherited) {
  ForEachElement(object, [&](const Element& element) { element.Affect(inherited); });
  return inherited;
}

Look LookAbove(const SceneObject& object) {
  const Ref<SceneObject> parent = object.parent();
  return parent ? LookOf(*parent, LookAbove(*parent)) : Look();
}

void PaintTree(const SceneObject& object, const Look& inherited, DrawList& list) {
  const Look look = LookOf(object, inherited);
  if (look.tint.a <= 0) return;

  Painter painter{list, {look.nudge * object.local_to_world(), look.tint, look.saturation}};
  ForEachElement(object, [&](const Element& element) { element.Paint(painter); });
  if (const auto particles = object.GetComponent<ParticleRenderer>(); particles && particles->enabled()) {
    particles->DrawWith(list, {look.nudge, look.tint, look.saturation});
  }

  const std::optional<Rect> clip = ClipOf(object);
  if (clip) list.PushClip(object.world_to_local(), *clip);
  for (const Ref<SceneObject>& child : object.children()) {
    if (BelongsToParentsCanvas(*child)) PaintTree(*child, look, list);
  }
  if (clip) list.PopClip();
}

// Runs for each object of the pointer's canvases in every frame: its elements are looked over in one pass, and an
// object with none, which can neither clip nor be hit, is not projected.
Ref<SceneObject> HitInTree(SceneObject& object, const Ray& ray) {
  bool admits = true, has_elements = false;
  std::optional<Rect> clip;
  ForEachElement(object, [&](const Element& element) {
    admits &= element.AdmitsPointer();
    if (!clip) clip = element.ClipRect();
    has_elements = true;
  });
  if (!admits) return nullptr;
  const std::optional<Vec2> point = has_elements ? PointOnPlane(object, ray) : std::nullopt;

  if (!clip || (point && clip->Contains(*point))) {
    for (auto child = object.children().rbegin(); child != object.children().rend(); ++child) {
      if (!BelongsToParentsCanvas(**child)) continue;
      if (Ref<SceneObject> hit = HitInTree(**child, ray)) return hit;
    }
  }

  bool is_hit = false;
  if (point) ForEachElement(object, [&](const Element& element) { is_hit |= element.IsHit(*point); });
  return is_hit ? &object : nullptr;
}

}  // namespace

REGISTER_COMPONENT(Canvas);

void Canvas::Describe(Description<Canvas>& d) {
  d.Extends<Element>();
  d.Field("space", &Canvas::space_);
  d.Field("camera", &Canvas::camera_);
  d.Field("reference_size", &Canvas::reference_size);
  d.Field("plane_distance", &Canvas::plane_distance);
  d.Field("sorting_layer", &Canvas::sorting_layer);
  d.Field("sorting_order", &Canvas::sorting_order);
  d.Shorthand("sorting_order");
}

Canvas* Canvas::RootOf(const SceneObject& object) {
  Canvas* outermost = nullptr;
  for (const SceneObject* at = &object; at; at = at->parent().get()) {
    if (Canvas* canvas = at->GetComponent<Canvas>().get()) outermost = canvas;
  }
  return outermost;
}

bool Canvas::is_root() const {
  if (std::exchange(root_as_of_, RectTransform::tree_edition()) == RectTransform::tree_edition()) return is_root_;
  const SceneObject& self = owner();
  is_root_ = self.GetComponent<Canvas>().get() == this;
  for (const SceneObject* at = self.parent().get(); at && is_root_; at = at->parent().get()) {
    if (at->GetComponent<Canvas>()) is_root_ = false;
  }
  return is_root_;
}

void Canvas::set_space(Space space) {
  space_ = space;
  Fit();
}

void Canvas::set_camera(Link<Camera> camera) {
  camera_ = std::move(camera);
  Fit();
}

bool Canvas::is_overlay() const {
  const Canvas& root = *RootOf(owner());
  return root.space_ == Space::Screen && !root.camera_;
}

Ref<Camera> Canvas::viewer() const {
  const Canvas& root = *RootOf(owner());
  if (root.camera_) return root.camera_;
  return root.space_ == Space::World ? Camera::main() : nullptr;
}

float Canvas::scale_factor() const { return RootOf(owner())->ScaleFactorAsRoot(); }

float Canvas::ScaleFactorAsRoot() const {
  const Vec2 ratios = (camera_ ? camera_->pixel_size() : Screen::size()) / reference_size;
  return std::min(ratios.x, ratios.y);
}

Vec2 Canvas::WorldToScreen(Vec3 point) const {
  const Ref<Camera> camera = viewer();
  return camera ? camera->WorldToScreenPoint(point) : point;
}

Ray Canvas::ScreenToRay(Vec2 point) const {
  const Ref<Camera> camera = viewer();
  return camera ? camera->ScreenPointToRay(point) : Ray{{point, 0}};
}

void Canvas::LayOutRoots() {
  Roster<Canvas>::ForEach([](Canvas& canvas) {
    if (!canvas.is_root()) return;
    canvas.Fit();
    LayOut(canvas.owner());
  });
  AsksMet() = AsksForLayout();
}

void Canvas::Fit() {
  SceneObject& self = owner();
  if (space_ != Space::Screen || !is_root()) return;

  const float factor = ScaleFactorAsRoot();
  const Vec2 size = (camera_ ? camera_->pixel_size() : Screen::size()) / factor;
  const float scale = camera_ ? camera_->ViewSizeAt(plane_distance).y / size.y : factor;
  const Quat rotation = camera_ ? camera_->owner().rotation() : Quat();
  const Vec3 center =
      camera_ ? camera_->ViewportToWorldPoint({0.5f, 0.5f, plane_distance}) : Vec3(Screen::size() / 2.0f, 0);

  // Setting a pose that has not changed would still have the whole tree work its own out again.
  if (rect_transform().size() != size) rect_transform().set_size(size);
  if (self.world_scale().x != scale)
    self.set_local_scale(Vec3(scale / (self.parent() ? self.parent()->world_scale().x : 1)));
  if (self.rotation() != rotation) self.set_rotation(rotation);
  if (self.position() != center) self.set_position(center);
}

Ref<SceneObject> Canvas::HitAt(Vec2 screen_point) const {
  for (Ref<SceneObject> above = owner().parent(); above; above = above->parent()) {
    if (!engine::AdmitsPointer(*above)) return nullptr;
  }
  return HitInTree(owner(), ScreenToRay(screen_point));
}

std::optional<DrawOrder> Canvas::OrderIn(const View& view) const { return OrderIn(view, *RootOf(owner())); }

std::optional<DrawOrder> Canvas::OrderIn(const View& view, const Canvas& root) const {
  const bool is_shown = root.space_ == Space::Screen ? view.camera == root.camera_.get()
                                                     : view.camera && view.camera->SeesLayer(root.owner().layer());
  if (!is_shown) return std::nullopt;
  return DrawOrder{SortingLayerIndex(sorting_layer), sorting_order, root.owner().position()};
}

// Each frame lays out before it draws, but a part can come later still: a window opened at the end of the frame or by a
// destroy hook, or between frames, where a picture of the screen is taken. It is laid out before anything paints it, so
// that no picture shows it as its template left it. Where nothing asked since the frame's layout, this is a comparison.
void Canvas::Draw(DrawList& list) {
  if (AsksForLayout() != AsksMet()) LayOutRoots();
  PaintTree(owner(), LookAbove(owner()), list);
}

void Canvas::OnEnable() {
  Roster<Canvas>::Add(this);
  Roster<Drawable>::Add(this);
  Fit();
}

void Canvas::OnDisable() {
  Roster<Canvas>::Remove(this);
  Roster<Drawable>::Remove(this);
}

}  // namespace engine
