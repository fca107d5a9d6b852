// The pet of the room that the player is in.
#pragma once

#include "core/prelude.h"

namespace mochi {

class Pet;

// Both are unset while the room has none.
Ref<Pet> CurrentPet();
Ref<SceneObject> CurrentPetObject();

}  // namespace mochi
