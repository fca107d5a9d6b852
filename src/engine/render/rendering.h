// Gathers what the cameras see and hands it to the graphics device.
// Enabled cameras with a target draw by themselves in every frame; the screen is drawn when its owner asks.
#pragma once

#include "engine/base/object.h"

namespace engine {

class Camera;
class DrawList;
class Texture;
struct View;

namespace Rendering {

// Fills the list with all that the view shows, from back to front.
void Collect(const View& view, DrawList& list);

// Every enabled camera that has no target, and then the overlay. These three do nothing without a device.
void DrawScreen();
// The same picture as a texture.
Ref<Texture> CaptureScreen();
void DrawToTarget(const Camera& camera);

}  // namespace Rendering
}  // namespace engine
