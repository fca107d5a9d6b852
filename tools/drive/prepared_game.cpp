#include "drive/prepared_game.h"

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
#include "home/covers/covered_decor.h"
#include "home/decor/stuff_collection.h"
#include "home/rooms/room_level.h"
#include "pet/model/pet_manager.h"
#include "quests/quest_line/quest_manager.h"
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

// The furnished first room stands for the tasks played in it, all but the last, which opens the next room. Each level
// won paid a paw towards the story; what is left waits for the next task, whose hint was shown.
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
      }
    }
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
