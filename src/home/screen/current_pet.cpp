#include "home/screen/current_pet.h"

namespace mochi {

Ref<Pet> CurrentPet() { return nullptr; }

Ref<SceneObject> CurrentPetObject() { return nullptr; }

}  // namespace mochi
