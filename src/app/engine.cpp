/*
 * Builds the services, brings the player's world into place, and then drives the game frame by
 * frame. Init creates the services and StartGame then waits for a world, saved, restored or new,
 * before it asks for a session and starts them. Two flags keep the order: init_state_applied_ lets
 * StartGame go on, and is_running_update_ holds back the updates and the regular saving until the
 * services run. Reinit repeats the later part for another world. What must wait for the loading
 * screen to go is queued in cmd.
 */
#include "app/engine.h"

#include "analytics/analytics.h"
#include "analytics/marketing_manager.h"
#include "analytics/nstats.h"
#include "analytics/push/push_notifier.h"
#include "analytics/push/push_parts.h"
#include "analytics/sdk_clients.h"
#include "analytics/share/share_manager.h"
#include "app/commands/command_queue.h"
#include "app/g.h"
#include "app/game.h"
#include "app/pendings/pendings.h"
#include "app/player_prefs.h"
#include "app/rpc/game_service.h"
#include "app/rpc/rpc_manager.h"
#include "app/rpc/server_messages.h"
#include "app/save/game_state.h"
#include "app/save/login_key.h"
#include "app/save/player.h"
#include "app/save/world_check.h"
#include "app/stocks/stocks.h"
#include "config/game_settings.h"
#include "config/quests.h"
#include "config/store/extensible_configs.h"
#include "core/event_manager.h"
#include "core/time_service.h"
#include "data/saved/data_game.h"
#include "economy/ads/ads_service.h"
#include "economy/offers/special_offer.h"
#include "economy/purchases/cashier.h"
#include "economy/purchases/purchases.h"
#include "economy/rewards/rewards.h"
#include "economy/shop/shop.h"
#include "home/covers/covered_decor_collection.h"
#include "home/decor/stuff_collection.h"
#include "home/rooms/location_manager.h"
#include "m3/core/settings/config.h"
#include "m3/flow/levels/m3_rewards.h"
#include "m3/flow/lives/lives.h"
#include "m3/flow/results/result_commands.h"
#include "m3/flow/windows/start_game_window.h"
#include "pet/model/pet_manager.h"
#include "quests/contests/contest_manager.h"
#include "quests/daily/daily_quest_manager.h"
#include "quests/messages/messages.h"
#include "quests/quest_line/quest_manager.h"
#include "quests/tutorial/tutorial_manager.h"
#include "ui/object_templates.h"
#include "ui/screens/screen_manager.h"
#include "ui/sound/audio_assistant.h"
#include "ui/text/l.h"
#include "ui/ui.h"

namespace mochi {

// These take nothing from the configs, so they can exist before Init. SetupServices hands several
// of them to the services it makes.
Engine::Engine() {
  time = New<TimeService>();
  purchases = New<Purchases>();
  event_manager = New<EventManager>();
  location_manager = New<LocationManager>();
  player_prefs = New<EnginePreferences>();
  ui = New<UI>();
  player = New<Player>();
}

ExtensibleConfigs& Engine::conf() { return *G::self->conf; }

Routine Engine::Init() {
  SetupServices();
  SetupApi();
  G::self->SetPreloaderProgress(0.25f);
  co_await StartGame();
}

// The order matters: a service may use those before it from its constructor on.
void Engine::SetupServices() {
  const Ref<ExtensibleConfigs> configs = G::self->conf;
  cmd = CreateAndAdd<CommandQueue>("cmd");
  screen_manager = CreateAndAdd<ScreenManager>("scene");
  settings = configs->Get<ConfGameSettings>("@game/settings");
  stuff = New<StuffCollection>(configs);
  covered_decors = New<CoveredDecorCollection>(configs);
  pet_manager = New<PetManager>(player, screen_manager);
  rewards = New<Rewards>();
  shop = New<Shop>(configs);
  stocks = New<Stocks>(configs);
  // Takes the player, commands, stocks, shop, rewards and settings as they are now, so it must
  // come after all of them.
  SetupMatchThree();
  SetupAudio();
  performance_manager = New<PerformanceAssistant>();
  push_notifier = InstantiatePushNotifier(time, player_prefs);
  cashier = New<Cashier>(purchases, event_manager, stocks, rewards);
  share_manager = New<ShareManager>(configs->Get<ConfShare>("@game/share"), rewards);
  ads_service = New<AdsService>(configs->Get<ConfAds>("@config/ads"), rewards, time);
  new_items = New<NewItems>(shop->novelties);
  const auto billing = configs->Get<ConfBilling>("@config/billing");
  contest_manager = New<ContestManager>(configs, time, stocks);
  special_offer_manager = New<SpecialOfferManager>(billing.Parts(billing->special_offers), time);
  daily_quest_manager = New<DailyQuestManager>("@game/first_daily_quest", "@game/daily_quest", time);
  pendings = New<Pendings>();
  game_service = New<GameService>();
  tutorial_manager = New<TutorialManager>(configs->Get<ConfTutorial>("@tutorial/tutorial"));
  // Near the end because it is given the stocks, the command queue and the tutorial manager, which
  // must be made by then.
  quest_manager =
      New<QuestManager>(configs->Get<ConfQuestsTable>("@quests/quests"), stocks, event_manager, cmd, tutorial_manager);
  messages = New<Messages>(*configs->Get<ConfMessages>("@game/messages"));
}

void Engine::SetupAudio() { sound = AddChild<AudioAssistant>(ObjectTemplates::New("audio/audio", "audio")); }

void Engine::SetupMatchThree() {
  const Ref<IConfigReader> configs = G::self->conf;
  const auto& chip_rewards = Config::instance().settings().chip_victory_rewards;
  // The marketing group is passed as a function, since the marketing manager is made only in
  // StartServices. The function must not be called before that, and as it goes through G::engine
  // it finds the new manager after a Reinit.
  m3 = New<MatchThree>(MatchThree::Collaborators{
      .config_reader = configs,
      .player = player,
      .commands = cmd,
      .event_manager = event_manager,
      .lives = New<Lives>(stocks, time, player),
      .windows = New<M3Windows>(),
      .profile_getter = New<LevelProfileGetter>(),
      .rewards = New<M3RewardApplicator>(rewards, shop->novelties, settings->money),
      .calculator = New<M3RewardCalculator>(chip_rewards, New<M3StuffUnlocker>(configs)),
      .screen = New<M3Screen>(),
      .marketing_group = [] { return G::engine->marketing_manager->GetGroup(EnumFeaturesForTest::MATCH_THREE); }});
}

Ref<IPushNotifier> Engine::InstantiatePushNotifier(Ref<ITimeService> clock, Ref<IPlayerPrefs> player_prefs) {
  return New<PushNotifier>(New<AndroidPushSender>(), player_prefs, New<PushNotificationConfig>(G::self->conf), clock,
                           New<NotificationMemory>(clock, player_prefs));
}

// Called by Init after SetupServices and before any world is loaded.
void Engine::SetupApi() {
  SocialClient::Init();
  NStats::Init();
}

Routine Engine::StartGame() {
  screen_manager->SetCurrentScreen(EnumGameScreen::INITIALIZATION);
  GameState::Init(conf());
  G::self->SetPreloaderProgress(0.5f);
  G::game = New<Game>();
  LoadGameState();
  G::self->SetPreloaderProgress(0.75f);
  // With a saved game the flag is set already and this passes. Otherwise ApplyInitState is still
  // talking to the server in a routine of its own.
  co_await WaitUntil([this] { return init_state_applied_; });

  const bool holds_a_game = GameState::has_game();
  // Needs the player's string_id, which is settled only once the world is in place, hence after
  // the wait above.
  co_await G::self->rpc->GetSessionTicketRetry(player->string_id);
  StartServices();
  co_await G::game->Start();
  // From here OnStep does its work. Earlier it would update lives and contests that had not been
  // started.
  is_running_update_ = true;
  // Queued rather than awaited, so commands that were added during the start run first, behind the
  // loading screen. The two commands below come after it in the queue, and so run once the screen
  // is hidden.
  cmd->Add(New<CustomCommand>(MovePreloaderProgressToComplete));
  // A server that lost every copy of the player but its key lets the login in, and says that it holds no world of it:
  // so the device's world is pushed as soon as the home shows, not only at the next save. Not sooner, as a window that
  // the push may open, on a conflict, would close with the loading screen. A server that holds the world is not pushed
  // it at each start.
  if (holds_a_game && G::self->rpc->server_lacks_the_world()) cmd->Add(New<CustomCommand>(PushOnceAtHome));
  if (G::self->rpc->plays_without_a_session()) cmd->Add(New<CustomCommand>(TellOfNoSessionAtHome));
}

void Engine::LoadGameState() {
  GameState::Load();
  // Set before the routine starts, because the routine itself sets the flag to true when it is
  // done.
  init_state_applied_ = !GameState::is_first_time_playing();
  if (!init_state_applied_) StartRoutine(ApplyInitState());
}

// A login key kept beside a saved game that cannot be read, or is not there, tells that the game was played here: its
// world is fetched from the server, and a new game is made only when the server holds none of that key.
Routine Engine::ApplyInitState() {
  if (const std::string key = LoginKey::Read(); !key.empty()) {
    GameState::NoteLostSave();
    // Shared with the request, which fills it in. Still empty afterwards, it means that the server
    // has no world for the key.
    const auto lost = std::make_shared<std::optional<CheckedWorld>>();
    co_await G::self->rpc->RestoreLostGameRetry(key, lost);
    if (*lost) {
      Log::Info("The server's world takes the place of the saved game, which could not be read or played");
      GameState::LoadFromState(**lost);
      // A restored world brings its own stocks, so the return skips both the new player and the
      // starting stocks.
      init_state_applied_ = true;
      co_return;
    }
    Log::Warn("The server holds no world of the key kept beside the saved game; the game starts anew");
  }
  // Not awaited: the new game is created while the message shows.
  if (GameState::refused_save())
    ServerMessages::ShowClosable(L::T("The game saved on this device cannot be played. A new game begins."),
                                 L::T("OK"));
  const auto created = std::make_shared<RemotePlayerResult>();
  co_await G::self->rpc->CreateUserOnServerRetry(created);
  // The new player's identity comes first, as StartGame asks for the session with it.
  player->ApplyRemotePlayer(*created);
  Log::Info(Format("Apply init state, pres stamp = {0}", created->stamp));

  const auto init_state = conf().Get<ConfInitState>("@game/init_state");
  for (const DataStock& row : init_state->stocks) stocks->Add(row.proto_id, row.amount);
  ReportInitStateStocksToAnalytics(init_state->stocks);
  // The new world exists only in memory so far. The mark is acted on by SaveIfNeeded, once OnStep
  // is running.
  GameState::MarkNeedSave();
  // Must stay last, since it releases the wait in StartGame. Set any earlier, the services could
  // start without the starting stocks.
  init_state_applied_ = true;
}

// Reports the starting amounts as income of their own kind, row by row. It changes no stock; the
// caller has added them already.
void Engine::ReportInitStateStocksToAnalytics(const std::vector<DataStock>& stocks) {
  for (const DataStock& row : stocks) Analytics::AddStartIncome(row.proto_id, row.amount);
}

// The tutorial runs to its first wait as it starts, and its steps may ask the marketing group: so that one comes first.
void Engine::StartServices() {
  m3->lives->Start(conf().Get<ConfLives>("@match_three/lives"), settings->lives);
  contest_manager->Start();
  game_service->Start();
  quest_manager->Start();
  // Made anew at each start of the services, because it is built for one player id, and Reinit may
  // bring in another player.
  marketing_manager =
      New<MarketingManager>(player->id, *conf().Get<ConfFeaturesForTestTable>("@game/features_for_test"));
  tutorial_manager->Start();
}

// Used by Reinit before it swaps the world, so that what was started for the old one does not go
// on working on the new. StartServices must follow.
void Engine::StopServices() {
  m3->lives->Stop();
  contest_manager->Stop();
  quest_manager->Stop();
  tutorial_manager->Stop();
}

// Replaces the running game's world with the given one. The world is taken by value, as the
// routine is suspended on the way and the caller's copy might be gone by then.
Routine Engine::Reinit(CheckedWorld world) {
  // Frames pass while the session is awaited. With the flag off, OnStep neither updates stopped
  // services nor saves a half-replaced world.
  is_running_update_ = false;
  StopServices();
  location_manager->Reset();
  GameState::LoadFromState(world);
  // Asked again, because the loaded world may belong to another player with another string_id.
  co_await G::self->rpc->GetSessionTicketRetry(player->string_id);
  // Told at once, where the first start queues it until the loading screen has gone.
  if (G::self->rpc->plays_without_a_session()) RpcManager::TellOfNoSession();
  StartServices();
  // Last, for the same reason as in StartGame: the services must be running before the updates
  // are.
  is_running_update_ = true;
}

// At home, as the loading screen would close it.
Routine Engine::TellOfNoSessionAtHome() {
  RpcManager::TellOfNoSession();
  co_return;
}

// Forces the save without waiting for its outcome, so the commands behind it are not held up.
Routine Engine::PushOnceAtHome() {
  GameState::ForceSave();
  co_return;
}

Routine Engine::MovePreloaderProgressToComplete() {
  constexpr int kSteps = 5;
  const float start = G::self->GetPreloaderProgress();
  // Fills the rest of the bar evenly, one step a frame. From 0.75 it shows 0.75, 0.8, 0.85, 0.9,
  // 0.95 and 1, so the full bar is seen for a frame before the screen hides.
  for (int step = 0; step <= kSteps; ++step) {
    G::self->SetPreloaderProgress(Lerp(start, 1, static_cast<float>(step) / kSteps));
    co_await NextFrame();
  }
  G::self->HidePreloader();
}

void Engine::OnStep() {
  // Steps come before StartGame has made the game, and also while Reinit is swapping the world.
  if (!G::game || !is_running_update_) return;
  m3->lives->Update();
  G::game->Update();
  contest_manager->Update();
  special_offer_manager->Update();
  pet_manager->Update();
  daily_quest_manager->Update();
  // Comes after the updates, so that a change they mark for saving is looked at in the same frame.
  GameState::SaveIfNeeded();
  save_failed_watch_.Update();
}

void Engine::OnAppPause(bool paused) {
  // The app may be paused before SetupServices has made the notifier.
  if (push_notifier) push_notifier->NotifierSender(paused);
}

}  // namespace mochi
