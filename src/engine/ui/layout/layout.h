// Layout runs over every canvas late in each frame. This is for code that needs the result sooner.
#pragma once

namespace engine {

class SceneObject;

// Lays out the object and all that is active below it.
void LayOut(SceneObject& object);

}  // namespace engine
