// Layout runs over every canvas late in each frame. This is for code that needs the result sooner.
#pragma once

#include <cstdint>

namespace engine {

class SceneObject;

// Lays out what asked for it (`RectTransform::NeedsLayout`) in the object and all that is active below it, and all of
// it when the layout's edition has changed since it was last laid out.
void LayOut(SceneObject& object);

// Changes with whatever changes what every text measures.
uint64_t LayoutEdition();
// Has every tree laid out whole in its next walk: what all texts show has changed.
void LayOutAllAgain();

// How many objects the layout has laid out, since the process started.
uint64_t ObjectsLaidOut();

// How many times a rectangle that was laid out has asked for layout again, since the process started: where it stands
// as it did after a layout, nothing has asked since.
uint64_t AsksForLayout();

namespace detail {
void CountAskForLayout();
}  // namespace detail

}  // namespace engine
