// Finds what lies under the pointer, and sends it the pointer's events in each frame.
#pragma once

#include <optional>

#include "engine/input/pointer_event.h"

namespace engine::Pointer {

// As of this frame's events.
const PointerEvent& current();
inline bool IsOverInterface() { return current().hit.is_interface; }

// What a tap there would hit. Overlays come first; then, for each camera from the deepest down, its canvases and the
// nearest collider on its layers.
PointerHit HitAt(Vec2 screen_point);

// Where the object shows: the middle of its rectangle or collider, or else its origin. Nothing when no camera sees it.
std::optional<Vec2> PlaceOf(const SceneObject& object);

// While it is off no events are sent, but `current` still follows the pointer.
bool enabled();
void set_enabled(bool enabled);

}  // namespace engine::Pointer
