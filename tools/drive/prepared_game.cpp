#include "drive/prepared_game.h"

#include "app/blackboard/memory.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/player.h"
#include "app/stocks/stock_util.h"
#include "config/game_settings.h"
#include "config/homes.h"
#include "config/store/extensible_configs.h"
#include "data/saved/quest_rows.h"
#include "drive/commands.h"
#include "drive/driver.h"
#include "economy/rewards/rewards.h"
#include "home/covers/covered_decor.h"
#include "home/decor/stuff.h"
#include "home/decor/stuff_collection.h"
#include "home/hud/home_quest_manager.h"
#include "home/rooms/location.h"
#include "home/rooms/location_manager.h"
#include "home/rooms/room_level.h"
#include "pet/adoption/pets_view.h"
#include "pet/model/pet_manager.h"
#include "quests/commands/quest_commands.h"
#include "quests/quest_line/quest_manager.h"
#include "quests/tutorial/tutorial_manager.h"
#include "ui/screens/screen_manager.h"

namespace drive {
namespace {

using namespace mochi;

struct Steps : std::vector<void (*)()> {};

void Furnish(RoomLevel& room) {
  const ProtoRoom& proto = *room.proto;
  StuffCollection& stuff = *G::engine->stuff;
  room.SetWallLook(DEFAULT_LOOK);
  room.SetFloorLock(DEFAULT_LOOK);
  room.visited = true;  // With no states, its covers are gone.
  for (const auto& cover :
       Assets::Require<Template>(proto.template_)->root()->GetComponentsInChildren<CoveredDecor>()) {
    const auto hidden = Engine::conf().Get<ProtoCoveredDecor>(cover->covered_stuff_proto_id);
    const SceneObject& place = cover->owner();
    stuff.CreateNew(hidden->decor, hidden->quest_id, place.position(), place.euler().y, proto.id, /*accepted=*/true);
  }
  for (const ConfQuestDecor& decor : proto.decor) {
    if (decor.initial) continue;
    stuff.CreateNew(decor.decor_id, decor.name, {decor.x, decor.y, decor.z}, decor.rot, proto.id, /*accepted=*/true);
  }
}

void Prepare(uint32_t levels_won) {
  Player& player = *G::engine->player;
  player.name = "Alex";
  player.set_current_level(levels_won);
  player.location_id = G::engine->settings->first_location;
  Furnish(*G::game->GetRoom(player.location_id));
  G::engine->pet_manager->SaveChosenPet(Configs::ID("@pets/ginger"), EnumSex::MALE, player.location_id);
  G::engine->pet_manager->pet()->SetupName("Mochi");
  for (const auto step : Immortal<Steps>()) step();
}

const PreparationStep kSavings([] {
  StockUtil::SetStock("@stock/money", 5000);
  StockUtil::SetStock("@stock/diamond", 200);
});

const PreparationStep kTutorialBehind([] { G::engine->tutorial_manager->SkipTutorial(); });

// A free kitten of its own for a room that the story gave, as the player chooses one there; the player is back in the
// room that the game started in.
void AdoptKitten(uint32_t room_id) {
  PetManager& pets = *G::engine->pet_manager;
  const std::vector<ProtoPetTableItem> rows = PetsView::AvailableRows(pets);
  const auto free = std::ranges::find(rows, 0u, [](const ProtoPetTableItem& row) { return row.price.amount; });
  if (free == rows.end()) return;  // The room is given as it is, as with an empty shelter.
  pets.SaveChosenPet(free->proto_id, EnumSex::FEMALE, room_id);
  pets.ChangeCurrentPet(G::engine->player->location_id);
}

// The experience that the task's decor gave its room, as its batch would have granted it.
void GrantRoomExperience(const ConfQuest& quest, const ConfQuestTask& task) {
  const Ref<Location> room = G::engine->location_manager->GetLocation(quest.target_room);
  for (const ConfQuestCommand& command : task.commands)
    G::engine->rewards->Grant(RoomExperience(command.type, command.target, *room));
}

// What a task's batch leaves behind, brought about at once in the quest's room, where the batch would take the player:
// its decor, its looks and its reward, with the kitten and the seen window of a room it gives. Messages and the cat's
// moments leave nothing.
void BringAbout(const ConfQuest& quest, const ConfQuestTask& task) {
  const Ref<RoomLevel> room = G::game->GetRoom(quest.target_room);
  Error::Verify(room.is_set(), "Quest {0} is played in no room of the game", quest.id);
  const ProtoRoom& proto = *room->proto;
  StuffCollection& stuff = *G::engine->stuff;
  room->visited = true;
  for (const ConfQuestCommand& command : task.commands) {
    using enum EnumQuestCommandType;
    switch (command.type) {
      case PLACE_DECOR: {
        const auto decor = std::ranges::find(proto.decor, command.target, &ConfQuestDecor::name);
        Error::Verify(decor != proto.decor.end(), "Task {0} places {1}, which {2} has no place for", task.id,
                      command.target, proto.strid);
        stuff.CreateNew(decor->decor_id, decor->name, {decor->x, decor->y, decor->z}, decor->rot, proto.id,
                        /*accepted=*/true);
        break;
      }
      // The game's own choice of the decor, which a batch that was played would have made.
      case REMOVE_DECOR:
        Error::Verify(std::ranges::find(proto.decor, command.target, &ConfQuestDecor::name) != proto.decor.end(),
                      "Task {0} removes {1}, which {2} does not list", task.id, command.target, proto.strid);
        if (const Ref<Stuff> removed = DecorToRemove(stuff.GetStuffInLocation(proto.id), command.target))
          stuff.Delete(removed);
        break;
      case APPLY_DECOR_LOOK:
        if (const Ref<Stuff> dressed = DecorToDress(stuff.GetStuffInLocation(proto.id), command.target))
          dressed->SetLook(command.value);
        break;
      case APPLY_WALL_LOOK: room->SetWallLook(command.target); break;
      case APPLY_FLOOR_LOOK: room->SetFloorLock(command.target); break;
      case UNCOVER_DECOR:
        Error::Throw(Format("Task {0} uncovers {1}: only the furnished first room has its covers taken off", task.id,
                            command.target));
      case ASK_CAT_NAME:
      case FOCUS_ON_DECOR:
      case SHOW_MESSAGE:
      case RELEASE_CAT_AI:
      case WAIT_FOR_CAT_LOSE_INTEREST: break;
    }
  }
  GrantRoomExperience(quest, task);
  G::engine->rewards->GrantQuestRewardAtOnce(task.reward);
  if (task.reward.type != EnumQuestRewardType::ROOM) return;
  const Ref<RoomLevel> given = G::game->GetRoom(task.reward.proto_id);
  given->new_unlock = false;
  G::pmemory->Unset(HomeQuestManager::SHOW_WINDOW_FOR_NEW_ROOM);
  AdoptKitten(given->proto->id);
}

// The furnished first room stands for the tasks played in it, all but the last, which opens the next room. Each level
// won paid a paw towards the story, and each task paid after those brings about what its batch would have; what is
// left waits for the next task, whose hint was shown. Its rewards add to the savings of kSavings, made before it.
const PreparationStep kStory([] {
  QuestManager& quests = *G::engine->quest_manager;
  const uint32_t first_room = G::engine->player->location_id;
  uint32_t paws = G::engine->player->current_level();
  DataQuest row{.is_hint_shown = 1};
  [&] {
    for (const ConfQuest& quest : quests.conf_quests()) {
      for (const ConfQuestTask& task : quest.tasks) {
        row.current_quest = quest.id;
        row.current_task = task.id;
        const bool furnished = quest.target_room == first_room && &task != &quest.tasks.back();
        if (!furnished && paws < task.paws_required) return;
        paws -= std::min<uint32_t>(paws, task.paws_required);
        if (furnished) GrantRoomExperience(quest, task);
        else BringAbout(quest, task);
      }
    }
    row.is_task_finished = 1;  // The story is played out.
  }();
  quests.Load(row);
  StockUtil::SetStock("@stock/paws", ToInt(paws));
});

const Command kStock("stock", "ID AMOUNT",
                     [](Driver&, const Words& words) { StockUtil::SetStock(words[0], ToInt(words.Number(1))); });

const Command kRoom("room", "ID", [](Driver& driver, const Words& words) {
  const uint32_t id = Engine::conf().Get<ProtoRoom>(words[0])->id;
  G::game->GetRoom(id)->opened = true;
  G::game->GoToRoom(id);
  driver.Until([] { return G::engine->screen_manager->have_switch_screen(); }, "the curtain");
  WaitForHome(driver);
});

}  // namespace

PreparationStep::PreparationStep(void (*run)()) { Immortal<Steps>().push_back(run); }

void PrepareNewGame(uint32_t levels_won) {
  Game::on_new_game.Subscribe(NoOwner(), [levels_won] { Prepare(levels_won); });
}

void WaitForHome(Driver& driver) {
  driver.Until(
      [] { return Game::IsHome() && !G::engine->screen_manager->have_switch_screen() && !G::self->has_preloader(); },
      "the home");
  driver.Wait(0.5f);
}

}  // namespace drive
