// Where the pet's needs meet the daily quest.
#include "app/engine.h"
#include "app/g.h"
#include "pet/model/pet_manager.h"
#include "pet/model/satiety.h"
#include "pet/model/thoughts.h"

namespace mochi {
namespace {

const Pet& CurrentPet() { return *G::engine->pet_manager->pet(); }

}  // namespace

bool HungryThought::CanThink() const { return CurrentPet().satiety->IsHungry(); }
bool NeedsCaressThought::CanThink() const { return !CurrentPet().IsLoveGameComplete(); }

void NeedThought::OnClick() { Log::Error("The pet window can't be opened"); }

}  // namespace mochi
