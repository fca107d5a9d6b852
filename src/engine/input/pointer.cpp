#include "engine/input/pointer.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/frame.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"

namespace engine::Pointer {
namespace {

constexpr float kDragThreshold = 10;  // Pixels.

struct State {
  PointerEvent event;
  int64_t hit_frame = -1;  // Of the hit that `event` holds.
  bool enabled = true;
  Link<SceneObject> pressed;  // Took the press, and gets the release.
  Link<SceneObject> clicked;  // Gets the click, unless the press turns out to be something else.
  Link<SceneObject> dragged;
};

State& state() { return Immortal<State>(); }

template <class Handler>
std::vector<Ref<Handler>> HandlersOn(const SceneObject& object) {
  std::vector<Ref<Handler>> handlers = object.GetComponents<Handler>();
  std::erase_if(handlers,
                [](const Ref<Handler>& handler) { return !handler.template As<Component>()->is_active_and_enabled(); });
  return handlers;
}

template <class Handler>
Ref<SceneObject> NearestWith(Ref<SceneObject> object) {
  while (object && HandlersOn<Handler>(*object).empty()) object = object->parent();
  return object;
}

template <class Handler, class Parameter>
void Send(const Ref<SceneObject>& object, void (Handler::*method)(Parameter),
          std::type_identity_t<Parameter> argument) {
  if (!object) return;
  for (const Ref<Handler>& handler : HandlersOn<Handler>(*object)) {
    if (handler) Guarded([&] { ((*handler).*method)(argument); });
  }
}

void Press(State& self) {
  const Ref<SceneObject> hit = self.event.hit.object;
  self.clicked = NearestWith<IPointerClickHandler>(hit);
  self.dragged = NearestWith<IDragHandler>(hit);
  const Ref<SceneObject> taker = NearestWith<IPointerDownHandler>(hit);
  self.pressed = taker ? taker : NearestWith<IPointerUpHandler>(hit);
  Send(taker, &IPointerDownHandler::OnPointerDown, self.event);
}

void Move(State& self) {
  if (!self.dragged) return;
  if (!self.event.dragging) {
    if (Distance(self.event.position, self.event.press_position) < kDragThreshold) return;
    self.event.dragging = true;
    // A button in a list lets go when the list begins to scroll.
    if (self.clicked != self.dragged) self.clicked = nullptr;
    if (self.pressed != self.dragged)
      Send(std::exchange(self.pressed, nullptr), &IPointerUpHandler::OnPointerUp, self.event);
    Send(self.dragged, &IDragHandler::OnBeginDrag, self.event);
  }
  Send(self.dragged, &IDragHandler::OnDrag, self.event);
}

void Release(State& self) {
  const Ref<SceneObject> clicked = std::exchange(self.clicked, nullptr), dragged = std::exchange(self.dragged, nullptr);
  Send(std::exchange(self.pressed, nullptr), &IPointerUpHandler::OnPointerUp, self.event);
  if (clicked == NearestWith<IPointerClickHandler>(self.event.hit.object)) {
    Send(clicked, &IPointerClickHandler::OnPointerClick, self.event);
  }
  if (self.event.dragging) Send(dragged, &IDragHandler::OnEndDrag, self.event);
  self.event.dragging = false;
}

void FindHit(State& self) {
  PointerEvent& event = self.event;
  self.hit_frame = Time::frame_count();
  event.hit = HitAt(event.position);
  event.hovered.clear();
  for (Ref<SceneObject> object = event.hit.object; object; object = object->parent()) event.hovered.push_back(object);
}

// While a button is down, going down or up, or the wheel turns, what lies under the pointer is found at once, as this
// frame's events go by it. Otherwise it is found when it is first asked for: a room with the pointer resting over it
// would look through the whole interface in every frame for nobody.
bool IsInUse() {
  for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    if (Input::IsHeld(button) || Input::WentDown(button) || Input::WentUp(button)) return true;
  }
  return Input::wheel() != 0;
}

void Follow(State& self) {
  PointerEvent& event = self.event;
  event.delta = Input::pointer_position() - std::exchange(event.position, Input::pointer_position());
  if (IsInUse()) FindHit(self);
  if (!Input::WentDown()) return;
  event.press_position = event.position;
  event.press_hit = event.hit;
}

void SendEvents() {
  State& self = state();
  Follow(self);
  // What was pressed when the events were switched off still hears of the release, or it would stay pressed.
  if (!self.enabled) self.clicked = nullptr;
  if (self.enabled && Input::WentDown()) Press(self);
  if (self.enabled && self.event.delta != Vec2(0)) Move(self);
  if (Input::WentUp()) Release(self);
  if (self.enabled && Input::wheel() != 0) {
    Send(NearestWith<IWheelHandler>(self.event.hit.object), &IWheelHandler::OnWheel,
         Input::wheel() / Input::kWheelNotch);
  }
}

const FrameSystem kPointerEvents(Stage::Pointer, SendEvents);

// Every canvas with its outermost one, found once for all the views that are tried.
struct PlacedCanvas {
  Ref<Canvas> canvas;
  const Canvas* root;
};

std::vector<PlacedCanvas> PlaceCanvases() {
  std::vector<PlacedCanvas> placed;
  Roster<Canvas>::ForEach([&](Canvas& canvas) { placed.push_back({&canvas, Canvas::RootOf(canvas.owner())}); });
  return placed;
}

// The canvases that a view draws last are hit first.
PointerHit HitInterface(const std::vector<PlacedCanvas>& canvases, const View& view, const Ref<Camera>& camera,
                        Vec2 screen_point) {
  PointerHit front;
  std::tuple<int, int, float> front_rank;
  for (const auto& [canvas, root] : canvases) {
    Guarded([&] {
      const std::optional<DrawOrder> order = canvas->OrderIn(view, *root);
      if (!order) return;
      const std::tuple rank(order->layer, order->order, -view.DepthOf(order->position));
      if (front.object && rank < front_rank) return;
      if (const Ref<SceneObject> object = canvas->HitAt(screen_point)) {
        front = {object, camera, RectTransform::Of(*object).ScreenToWorld(screen_point), true};
        front_rank = rank;
      }
    });
  }
  return front;
}

}  // namespace

const PointerEvent& current() {
  State& self = state();
  if (self.hit_frame != Time::frame_count()) FindHit(self);
  return self.event;
}

PointerHit HitAt(Vec2 screen_point) {
  const std::vector<PlacedCanvas> canvases = PlaceCanvases();
  if (PointerHit hit = HitInterface(canvases, View::Overlay(), nullptr, screen_point); hit.object) return hit;
  const std::vector<Ref<Camera>> cameras = Camera::All();
  for (auto next = cameras.rbegin(); next != cameras.rend(); ++next) {
    const Ref<Camera>& camera = *next;
    if (camera->target) continue;
    if (PointerHit hit = HitInterface(canvases, View::Of(*camera), camera, screen_point); hit.object) return hit;
    const LayerMask layers = camera->layer_mask & Physics::kDefaultLayers;
    if (const auto hit = Physics::Raycast(camera->ScreenPointToRay(screen_point), camera->far_clip, layers)) {
      return {hit->object(), camera, hit->point};
    }
  }
  return {};
}

std::optional<Vec2> PlaceOf(const SceneObject& object) {
  if (const Canvas* canvas = Canvas::RootOf(object)) {
    const Ref<RectTransform> rect = object.GetComponent<RectTransform>();
    return rect ? rect->screen_rect().center() : canvas->WorldToScreen(object.position());
  }
  const Ref<Collider> collider = object.GetComponent<Collider>();
  const Vec3 middle = collider ? collider->bounds().center : object.position();
  for (const Ref<Camera>& camera : Camera::All()) {
    if (camera->target || !camera->SeesLayer(object.layer())) continue;
    if (const Vec3 point = camera->WorldToScreenPoint(middle); point.z > 0) return point;
  }
  return std::nullopt;
}

bool enabled() { return state().enabled; }

void set_enabled(bool enabled) { state().enabled = enabled; }

}  // namespace engine::Pointer
