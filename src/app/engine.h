// The registry of the game's services, reached as `G::engine`. It creates them, starts the game and steps them.
// Services are never destroyed, only stopped and started again.
#pragma once

#include <vector>

#include "app/save/save_failed_watch.h"
#include "config/conf_ref.h"
#include "ui/view.h"

namespace mochi {

class AudioAssistant;
class CommandQueue;
class CoveredDecorCollection;
class DailyQuestManager;
class EventManager;
class ExtensibleConfigs;
class GameService;
class IAdsService;
class ICashier;
class IContestManager;
class IPlayerPrefs;
class IPushNotifier;
class IShareManager;
class ITimeService;
class LocationManager;
class MarketingManager;
class MatchThree;
class Messages;
class NewItems;
class Pendings;
class PerformanceAssistant;
class PetManager;
class Player;
class Purchases;
class QuestManager;
class Rewards;
class ScreenManager;
class Shop;
class SpecialOfferManager;
class Stocks;
class StuffCollection;
class TimeService;
class TutorialManager;
class UI;
struct ConfGameSettings;
class CheckedWorld;
struct DataStock;

class Engine : public View {
 public:
  Engine();

  static ExtensibleConfigs& conf();

  Routine Init();
  // Stops the services, loads `state` into them, logs in again and starts them.
  Routine Reinit(CheckedWorld world);
  bool is_running_update() const { return is_running_update_; }

  Ref<TimeService> time;
  Ref<Purchases> purchases;
  Ref<EventManager> event_manager;
  Ref<LocationManager> location_manager;
  Ref<IPlayerPrefs> player_prefs;
  Ref<UI> ui;
  Ref<Player> player;
  Ref<PetManager> pet_manager;
  Ref<Rewards> rewards;
  Ref<StuffCollection> stuff;
  Ref<CoveredDecorCollection> covered_decors;
  Ref<GameService> game_service;
  Ref<MarketingManager> marketing_manager;  // A new one each time the services start.
  Ref<Shop> shop;
  Ref<Stocks> stocks;
  Ref<IPushNotifier> push_notifier;
  Ref<ICashier> cashier;
  Ref<IShareManager> share_manager;
  Ref<CommandQueue> cmd;
  Ref<ScreenManager> screen_manager;
  Ref<AudioAssistant> sound;
  Ref<IAdsService> ads_service;
  ConfRef<ConfGameSettings> settings;
  Ref<MatchThree> m3;
  Ref<NewItems> new_items;
  Ref<IContestManager> contest_manager;
  Ref<SpecialOfferManager> special_offer_manager;
  Ref<Pendings> pendings;
  Ref<QuestManager> quest_manager;
  Ref<DailyQuestManager> daily_quest_manager;
  Ref<TutorialManager> tutorial_manager;
  Ref<Messages> messages;
  Ref<PerformanceAssistant> performance_manager;

 private:
  void OnStep() override;
  void OnAppPause(bool paused) override;

  void SetupServices();
  void SetupAudio();
  void SetupMatchThree();
  static Ref<IPushNotifier> InstantiatePushNotifier(Ref<ITimeService> clock, Ref<IPlayerPrefs> player_prefs);
  static void SetupApi();
  Routine StartGame();
  void LoadGameState();
  Routine ApplyInitState();
  static void ReportInitStateStocksToAnalytics(const std::vector<DataStock>& stocks);
  void StartServices();
  void StopServices();
  // The end of the loading overlay, run as a command, so after any command queued before it.
  static Routine MovePreloaderProgressToComplete();
  static Routine PushOnceAtHome();
  static Routine TellOfNoSessionAtHome();

  SaveFailedWatch save_failed_watch_;
  bool init_state_applied_ = false;
  bool is_running_update_ = false;
};

}  // namespace mochi
