// The player's progress and the game's services.

#include "app/save/game_state.h"
#include "analytics/analytics.h"
#include "analytics/push/push_notifier.h"
#include "app/commands/command_queue.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/save/player.h"
#include "app/stocks/stock_util.h"
#include "config/game_enums.h"
#include "config/pets.h"
#include "config/store/extensible_configs.h"
#include "core/event_manager.h"
#include "economy/shop/shop.h"
#include "home/screen/current_pet.h"
#include "m3/core/session/session_assistant.h"
#include "pet/model/pet.h"
#include "script/bindings/binder.h"
#include "script/bindings/topics.h"
#include "ui/sound/audio_assistant.h"

namespace mochi::bindings {
namespace {

// Gives scripts config ids, stock counts, the current level, notifications, analytics, sound and
// two waits, with BindGameState tying each script name to a helper or a short lambda. Many of them
// go straight to a service reached through G::engine, so the engine must be up before a script
// calls them. The waits hand back an Outcome that is polled until its condition holds, and the
// wait for an event shares one watcher object between the subscription, the poll and the clean-up.
// A config id other than 0 is returned as given; with 0, the id is looked up by strid.
uint32_t ConfigId(std::string strid, uint32_t id) { return id != 0 ? id : Engine::conf().Get<ConfBase>(strid)->id; }

// Turns an event into a flag that a poll can read. The flag is never cleared, so an event that
// fires between two polls is not missed. The event's type is ignored because a watcher is
// subscribed to one type only.
struct EventWatcher : Object {
  void OnEvent(EnumEventType) { has_fired = true; }

  bool has_fired = false;
};

Outcome WaitForQuestEvent(EnumEventType event_id, GameObject agent) {
  const auto watcher = New<EventWatcher>();
  G::engine->event_manager->Subscribe(event_id, {watcher, &EventWatcher::OnEvent});
  Outcome outcome = Poll([watcher] { return DoneIf(watcher->has_fired); });
  // Unsubscribing names the same watcher and method as the subscription did. Without this, the
  // manager would keep a handler for a wait that is over.
  outcome.on_end = [=] { G::engine->event_manager->Unsubscribe(event_id, {watcher, &EventWatcher::OnEvent}); };
  return outcome;
}

// Stroking is the only limit that expires.
uint32_t GetSecondsBeforeExpiredLimit(EnumLimit limit) {
  const auto needs = Engine::conf().Get<ProtoCatNeedsTable>("@game/cat_needs");
  return CurrentPet()->GetLoveGameRemainingTime(needs->love_game_interval);
}

void SkipMathThreeLevel() {
  if (!SessionAssistant::main) return Log::Error("SkipMathThree: null SessionAssistant.main");
  SessionAssistant::main->DebugPassLevel();
}

}  // namespace

void BindGameState(Binder& b) {
  // The id defaults to 0, which asks for the lookup: C("x") searches the configs for "x", while
  // C("x", 5) gives 5 and never looks at "x". C_ is a second name for the same function.
  b.Function("C", {"strid", {"id", 0}}, ConfigId);
  b.Function("C_", {"strid", {"id", 0}}, ConfigId);
  b.Function("SetStockCount", {"proto_id", "count"},
             [](uint32_t id, int32_t count) { StockUtil::SetStock(id, count); });
  b.Function("GetStockCount", {"proto_id"}, [](uint32_t id) { return StockUtil::GetAmount(id); });
  b.Function("GetCurrentMatchThreeLevel", {}, [] { return G::engine->player->current_level(); });
  b.Function("GetSwapCount", {}, [] { return SessionAssistant::main->swapEvent; });
  b.Function("SkipMathThreeLevel", {}, SkipMathThreeLevel);
  b.Function("GetSecondsBeforeExpiredLimit", {"limit"}, GetSecondsBeforeExpiredLimit);
  b.Function("IsNewDecorUpgradesExist", {}, [] { return G::engine->shop->novelties->Decors().Count() > 0; });
  b.Function("SaveGameState", {}, GameState::MarkNeedSave);

  b.Function("WaitForQuestEvent", {"event_id", Arg::Agent()}, WaitForQuestEvent);
  // The queue is tested afresh at each poll, so commands added during the wait prolong it.
  b.Function("WaitForEngineCommandsQueueIsEmpty", {},
             [] { return Poll([] { return DoneIf(G::engine->cmd->IsEmpty()); }); });
  // A negative delay counts as none: -5 is scheduled with 0.
  b.Function("PushNotification", {"notification", "after_seconds"}, [](EnumPushNotificationType type, int32_t seconds) {
    G::engine->push_notifier->ScheduleUnique(type, std::max(seconds, 0));
  });
  b.Function("SendAppsflyerEvent", {"name"}, [](std::string name) { Analytics::SendAttributionEvent(name); });
  b.Function("SendTutorialEvent", {"event_name"}, [](std::string name) { Analytics::SendUnique(name); });
  b.Function("PlayAudio", {"name"}, [](std::string name) { G::engine->sound->Shot(name); });
  b.Function("SetCaptureFrameRate", {"value"}, Time::set_capture_frame_rate);
}

}  // namespace mochi::bindings
