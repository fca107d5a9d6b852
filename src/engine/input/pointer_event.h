// What the pointer did, and the interfaces through which a component hears of it:
//
//   class Sticker : public Component, public IPointerClickHandler, public IDragHandler { ... };
//
// An event starts at the interface element or collider under the pointer, and goes to the nearest object, there or
// above, that has an enabled handler for it. Only the left button makes events.
#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

class Camera;

struct PointerHit {
  Link<SceneObject> object;  // Unset when nothing was hit.
  Link<Camera> camera;       // Unset on an overlay.
  Vec3 point = kZero;        // In the world.
  bool is_interface = false;
};

struct PointerEvent {
  Vec2 position{0, 0};
  Vec2 delta{0, 0};  // Since the last frame.
  PointerHit hit;

  // Of the latest press.
  Vec2 press_position{0, 0};
  PointerHit press_hit;
  bool dragging = false;

  // The hit object, then its ancestors.
  std::vector<Link<SceneObject>> hovered;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};

// Goes to the object that took the press, wherever the pointer is by then.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// A press and a release on the same object, unless another object took a drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& event) {}
  // In each frame in which the pointer moves, that of the begin included.
  virtual void OnDrag(const PointerEvent& event) = 0;
  virtual void OnEndDrag(const PointerEvent& event) {}
};

class IWheelHandler {
 public:
  virtual ~IWheelHandler() = default;
  virtual void OnWheel(float notches) = 0;
};

}  // namespace engine
