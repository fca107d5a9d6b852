/*
 * Holds the one record of the game and moves it between the stored text, the live services and the
 * server. Init decodes the text and passes it through the gate, and Load then hands the record to
 * the services, so Init has to run first. From there on a change only sets a mark, and
 * SaveIfNeeded gathers the services back into the record, stores it and starts a push. A world
 * from the server enters through LoadFromState and follows the same path.
 */
#include "app/save/game_state.h"

#include "app/blackboard/memory.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/pendings/pendings.h"
#include "app/rpc/rpc_manager.h"
#include "app/save/login_key.h"
#include "app/save/player.h"
#include "app/save/state_helper.h"
#include "app/save/world_check.h"
#include "app/settings.h"
#include "app/stocks/stocks.h"
#include "data/saved/data_game.h"
#include "economy/ads/ads_service.h"
#include "economy/offers/special_offer.h"
#include "economy/shop/shop.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "home/covers/covered_decor_collection.h"
#include "home/decor/stuff_collection.h"
#include "m3/flow/levels/match_three.h"
#include "pet/model/pet_manager.h"
#include "quests/commands/quest_commands.h"
#include "quests/contests/contest_manager.h"
#include "quests/daily/daily_quest_manager.h"
#include "quests/quest_line/quest_manager.h"
#include "quests/tutorial/tutorial_manager.h"

namespace mochi::GameState {
namespace {

struct State {
  DataGame data;
  // The rows of `data` that the services show, and those that this version does not know, which go back as they came.
  std::vector<DataLocation> shown_rooms;
  std::vector<DataPetDress> shown_dresses;
  std::vector<DataLocation> unshown_rooms;
  std::vector<DataPetDress> unshown_dresses;
  bool is_first_time_playing = false;
  bool has_game = false;
  bool lost_save = false;
  bool refused_save = false;
  bool need_save = false;
  bool is_stopped = false;
  double last_remote_sync_stamp = 0;
  // Runs SaveIfNeeded as the last capture goes, so that a change marked within a transaction is
  // written when it ends.
  Semaphore transaction_semaphore{0, nullptr, {NoOwner(), SaveIfNeeded}};
};

State& state() { return Immortal<State>(); }

// The game and its four lists are replaced together. Unshown rows left from an earlier world would
// be appended to this one by the next SaveServices.
void Take(const CheckedWorld& checked) {
  State& kept = state();
  kept.data = checked.game();
  kept.shown_rooms = checked.shown_rooms();
  kept.shown_dresses = checked.shown_dresses();
  kept.unshown_rooms = checked.unshown_rooms();
  kept.unshown_dresses = checked.unshown_dresses();
}

// The blackboard comes first, because some services read it as they load.
void LoadServices() {
  const DataGame& game = state().data;
  const DataWorld& world = game.world;
  const Engine& services = *G::engine;
  G::pmemory->Load(world.pmemory);
  services.player->Load(world.player);
  services.stocks->Load(world.stocks);
  services.stuff->Load(world.stuffs, /*additive=*/false);
  services.covered_decors->Load(world.covered_decor);
  services.m3->Load(world.match_three_results);
  services.pet_manager->Load(world.pets, state().shown_dresses);
  // Rooms, like the dresses above, come from the filtered list and not from the world's own rows,
  // so the service is not handed a row that this version does not know.
  G::game->Load(state().shown_rooms);
  services.ads_service->Load();
  services.new_items->Load(world.new_items);
  services.contest_manager->Load(world.contests);
  services.special_offer_manager->Load(world.special_offer);
  services.quest_manager->Load(world.quest);
  GrantStoryExperienceDue(*services.quest_manager);
  services.daily_quest_manager->Load(world.daily_quests, world.daily_quest_stages, world.daily_quest_tasks,
                                     world.daily_quest_rewards);
  services.tutorial_manager->Load(world.tutorial);
  services.pendings->Load(world.paid_grants);

  // The next push names this version as the one it builds on; one that belongs to another world
  // would be answered as a conflict.
  G::self->rpc->SetRemoteStateVersion(game.version);
}

// The blackboard comes last, because some services write to it as they save.
void SaveServices(DataGame& game) {
  DataWorld& world = game.world;
  const Engine& services = *G::engine;
  services.player->Save(world.player);
  services.stocks->Save(world.stocks);
  services.stuff->Save(world.stuffs);
  services.covered_decors->Save(world.covered_decor);
  services.m3->Save(world.match_three_results);
  services.pet_manager->Save(world.pets, world.pets_dress);
  // Rows unknown to this version go back behind those that the service wrote: 5 dresses saved and
  // 2 unshown make 7. This counts on Save starting the list afresh, or the unshown rows would pile
  // up with each save.
  std::ranges::copy(state().unshown_dresses, std::back_inserter(world.pets_dress));
  G::game->Save(world.locations);
  std::ranges::copy(state().unshown_rooms, std::back_inserter(world.locations));
  services.ads_service->Save();
  services.new_items->Save(world.new_items);
  services.contest_manager->Save(world.contests);
  services.special_offer_manager->Save(world.special_offer);
  services.quest_manager->Save(world.quest);
  services.daily_quest_manager->Save(world.daily_quests, world.daily_quest_stages, world.daily_quest_tasks,
                                     world.daily_quest_rewards);
  services.tutorial_manager->Save(world.tutorial);
  services.pendings->Save(world.paid_grants);
  G::pmemory->Save(world.pmemory);

  game.version = G::self->rpc->remote_state_version();
  world.session_ticket = G::self->rpc->ticket();
  // Must follow the player's Save, which writes back the version that the row was loaded with.
  world.player.version = Settings::VERSION;
}

void Store() {
  DataGame& game = state().data;
  // The ticket is for the server alone.
  std::string ticket = std::exchange(game.world.session_ticket, "");
  // Runs on each way out, a failed encoding included, because a push copies its world from this
  // same record.
  const ScopeExit put_back([&] { game.world.session_ticket = std::move(ticket); });

  std::string text;
  const MetaIoError error = StateHelper::SaveToString(game, text);
  if (error != MetaIoError::SUCCESS)
    return Log::Errorf("The game cannot be encoded, and stays as last saved: {0}", error);
  Service<Preferences>().SetString(PREFS_DATA_KEY, std::move(text));
}

}  // namespace

void Init(const ExtensibleConfigs& configs) {
  const std::string text = Service<Preferences>().GetString(PREFS_DATA_KEY);
  ArrivingWorld stored{.source = "The saved game"};
  // A game that ended before this one in the process stopped saving on its way out.
  state().is_stopped = false;
  state().need_save = false;
  // Emptied before anything is read, because Take runs only for a world that the gate lets in.
  // Without this, a refused or missing save would leave the earlier game's rows here.
  state().data = DataGame();
  state().shown_rooms.clear();
  state().shown_dresses.clear();
  state().unshown_rooms.clear();
  state().unshown_dresses.clear();
  Decoded decoded = text.empty() ? Decoded::Nothing : Decode(text, stored.game, &stored.misfit_numbers);
  std::string refusal;
  if (decoded != Decoded::Nothing) {
    WorldGate::Verdict verdict = WorldGate::Admit(std::move(stored), configs);
    refusal = std::move(verdict.refusal);
    // A game that cannot be played goes the way of one that cannot be read.
    if (verdict.world)
      Take(*verdict.world);
    else
      decoded = Decoded::Nothing;
  }
  state().refused_save = !refusal.empty();
  // A text read in part is set aside too, since the next save overwrites it with only what was
  // read. A game that read whole but was refused also comes here, as it was turned into Nothing
  // above.
  if (!text.empty() && decoded != Decoded::Whole) Service<Preferences>().SetString(PREFS_BACKUP_KEY, text);
  state().has_game = decoded != Decoded::Nothing;
  state().is_first_time_playing = !state().has_game;
  // An empty text with no lost values is a plain first run: no game, first time playing, nothing
  // lost. A text that yields no game is also a first time, but a lost one.
  state().lost_save = Service<Preferences>().lost_stored_values() || (!text.empty() && !state().has_game);
  // A refused game counts as lost as well, so the refusal is asked about first, or the log would
  // call it unreadable.
  if (state().refused_save) {
    Log::Warn(
        Format("The saved game cannot be played: {0}; it is kept aside, and the game will take its world from the "
               "server",
               refusal));
  } else if (state().lost_save) {
    Log::Warn("The saved game cannot be read; the game will take its world from the server");
  }
}

bool is_first_time_playing() { return state().is_first_time_playing; }
DataGame& data() { return state().data; }
bool has_game() { return state().has_game; }
bool lost_save() { return state().lost_save; }
// Relies on what Init found, so it has to come after it. With a game loaded, the flag becomes
// false.
void NoteLostSave() { state().lost_save = state().is_first_time_playing; }
bool refused_save() { return state().refused_save; }

void Load() { LoadServices(); }

void LoadFromState(const CheckedWorld& world) {
  Take(world);
  state().has_game = true;
  state().is_first_time_playing = false;
  state().lost_save = false;
  Load();
  // The new world is so far only in memory; the mark gets it written at the next save.
  MarkNeedSave();
}

void MarkNeedSave() { state().need_save = true; }

void SaveIfNeeded() {
  // Returning here keeps the mark, so a change held back by a transaction is still written later.
  if (!state().need_save || transaction_in_progress() || state().is_stopped) return;
  SaveServices(data());
  Store();
  state().has_game = true;
  state().need_save = false;
  G::self->StartRoutine(TrySaveRemoteState(/*force=*/false));
}

SemaphoreCapture BeginTransaction() { return SemaphoreCapture(state().transaction_semaphore); }

bool transaction_in_progress() { return !state().transaction_semaphore.IsReleased(); }

void StoreRemoteVersion() {
  // An answer to a push may arrive after NewGame deleted the save, and storing the record then
  // would bring the old game back.
  if (Service<Preferences>().GetString(PREFS_DATA_KEY).empty()) return;
  Store();
  Service<Preferences>().Flush();
}

Routine TrySaveRemoteState(bool force) {
  // With a period of 30 and the last good push at 100, a save at 120 stays local and one at 130
  // goes out.
  if (!force && Time::real_time() - state().last_remote_sync_stamp < PERIOD_REMOTE_SYNC_SEC) co_return;
  const auto status = std::make_shared<ErrorStatus>();
  co_await G::self->rpc->SaveWorld(status);
  // A failed push leaves the stamp alone, so the next save may try again without waiting out the
  // period.
  if (status->IsOk()) state().last_remote_sync_stamp = Time::real_time();
}

Routine TryForceSave() { return TrySaveRemoteState(/*force=*/true); }

void ForceSave() { G::self->StartRoutine(TryForceSave()); }

void NewGame() {
  Service<Preferences>().DeleteAll();
  // The key has a file of its own, which deleting the preferences does not touch.
  LoginKey::Forget();
}

void StopSaving() { state().is_stopped = true; }

}  // namespace mochi::GameState
