// Where the pet's needs meet the daily quest.
#include "home/screen/current_pet.h"
#include "pet/model/pet.h"
#include "pet/model/satiety.h"
#include "pet/model/thoughts.h"

namespace mochi {

bool HungryThought::CanThink() const { return CurrentPet()->satiety->IsHungry(); }
bool NeedsCaressThought::CanThink() const { return !CurrentPet()->IsLoveGameComplete(); }

void OpenPetWindow() { Log::Error("The pet window can't be opened"); }

}  // namespace mochi
