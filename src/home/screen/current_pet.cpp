/*
 * Asks the pet manager afresh on each call, so the answer follows a change of pet.
 */
#include "home/screen/current_pet.h"

#include "app/engine.h"
#include "app/g.h"
#include "pet/model/pet_manager.h"
#include "pet/view/pet_view.h"

namespace mochi {

Ref<Pet> CurrentPet() { return G::engine->pet_manager->pet(); }

Ref<SceneObject> CurrentPetObject() { return CurrentPet() ? CurrentPet()->GetView()->object() : nullptr; }

}  // namespace mochi
