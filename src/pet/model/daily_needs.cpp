// Where the pet's needs meet the daily quest.
#include "app/engine.h"
#include "app/g.h"
#include "home/screen/current_pet.h"
#include "pet/care/pet_window.h"
#include "pet/model/pet.h"
#include "pet/model/pet_manager.h"
#include "pet/model/satiety.h"
#include "pet/model/thoughts.h"
#include "quests/daily/daily_quest.h"
#include "quests/daily/daily_quest_manager.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

// Null when there is no engine, no manager or no quest, so callers must check.
Ref<DailyQuest> CurrentQuest() {
  const Ref<DailyQuestManager> manager = G::engine ? G::engine->daily_quest_manager : nullptr;
  return manager ? manager->quest() : nullptr;
}

// A need that today's quest has already had met asks for nothing more today.
bool IsTaskDone(EnumEventType category) {
  // Without a quest no task counts as done, and the thoughts below depend on the pet's needs
  // alone.
  const Ref<DailyQuest> quest = CurrentQuest();
  return quest && quest->IsTaskComplete(category);
}

}  // namespace

// Asks about the current pet, so there must be one.
bool HungryThought::CanThink() const {
  return CurrentPet()->satiety->IsHungry() && !IsTaskDone(EnumEventType::CAT_FEED);
}

bool NeedsCaressThought::CanThink() const {
  return !CurrentPet()->IsLoveGameComplete() && !IsTaskDone(EnumEventType::CAT_CARESS);
}

void OpenPetWindow() {
  const Ref<Pet> pet = G::engine->pet_manager->pet();
  if (!pet) return;
  G::windows->GetOrCreateWindow<PetWindow>()->Show(pet, G::engine->daily_quest_manager);
}

// Counts the whole satiety steps that fit into what is left of the quest: 3900 remaining at an
// interval of 600 gives 6. The limit therefore shrinks as the quest runs on, and is 0 without one.
uint32_t Satiety::GetMaxFoodSatiety() const {
  const Ref<DailyQuest> quest = CurrentQuest();
  return quest ? quest->GetRemainingTime() / proto_->decrease_interval : 0;
}

}  // namespace mochi
