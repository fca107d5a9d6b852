/*
 * Passes the board's requests on to the engine's match-three service, the window layer, the stocks
 * and the analytics. It keeps no state: each call goes through the globals, which must be set up
 * before the board runs. Functions that take a booster id look up its config entry when they need
 * more than the stock, and the store's lists come from the running match-three service.
 */
#include "m3/flow/levels/match_three_hooks.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/stocks/stock_util.h"
#include "config/stocks.h"
#include "config/store/extensible_configs.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/windows/in_level_windows.h"
#include "m3/pieces/boosters/value_boosters.h"
#include "quests/contests/contest_manager.h"
#include "ui/object_templates.h"
#include "ui/window_layer.h"
#include "ui/windows/booster_windows.h"

namespace mochi::MatchThreeHooks {
namespace {

ConfRef<ProtoBooster> ProtoOf(std::string_view booster_id) { return Engine::conf().Get<ProtoBooster>(booster_id); }

const ProtoMatchThreeStore& store() { return *G::engine->m3->store; }

}  // namespace

void Win(const Ref<MatchThreePlayToken>& token) {
  // OnVictory has to return before the events are resolved. A loss, in OnQuit, makes no such
  // second call.
  G::engine->m3->OnVictory(token);
  G::engine->m3->ResolveEvents();
}

void OnQuit(const Ref<MatchThreePlayToken>& token, const Ref<LevelTarget>& goals, bool has_exit_while_playing) {
  G::engine->m3->OnLoss(token, goals, has_exit_while_playing);
}

void OutOfMoves(Callback<std::string> on_yes, Callback<> on_no) {
  // One offer is shown, never both: the flea offer returns true only once it has opened its own
  // window, and otherwise leaves the callbacks unused for the ordinary one.
  if (!TryToShowFleaOutOfMovesWindow(on_yes, on_no)) G::windows->ShowWindow<NoMovesLeftWindow>(on_yes, on_no);
}

bool TryToShowFleaOutOfMovesWindow(Callback<std::string> on_yes, Callback<> on_no) {
  const Ref<IContestManager>& contests = G::engine->contest_manager;
  // The contest manager can be unset, so it is tested before it is asked anything.
  if (!contests || !contests->HasActiveContest(EnumContestType::FLEA)) return false;
  const uint32_t fleas = SessionAssistant::main->FleaCollected();
  // With no fleas collected nothing is at stake, and the caller falls back to the ordinary window.
  if (fleas == 0) return false;
  G::windows->ShowWindow<NoMovesLeftDuringFleaContestWindow>(on_yes, on_no, fleas);
  return true;
}

void BuyBooster(std::string_view booster_item_id, Callback<> callback) {
  const uint32_t id = ProtoOf(booster_item_id)->id;
  // The field list goes before the start window's, and the first entry for sale wins. If the field
  // list has the booster only as a gift, the search goes on to the second list. Only the first
  // match in each list is looked at. When neither sells it, no window opens and the callback is
  // not called.
  for (const auto* entries : {&store().field, &store().start_window}) {
    const auto entry = std::ranges::find(*entries, id, &ConfPurchase::proto_id);
    if (entry == entries->end() || !IsForSale(*entry)) continue;
    G::windows->ShowWindow<BoosterPurchaseWindow>(*entry, callback);
    return;
  }
}

int GetItemAmount(std::string_view item_id) { return ToInt(StockUtil::GetAmount(item_id)); }

void BoosterUsed(std::string_view item_id) {
  StockUtil::AddStock(item_id, -1);
  const ConfRef<ProtoBooster> proto = ProtoOf(item_id);
  // The stock has gone down by now in either case; the condition only chooses which event is sent.
  // Unreachable boosters go out as a general event under their name, the others as a booster
  // event.
  if (proto->condition.unreachable) return Analytics::SendM3Event(Analytics::FormatEventString(proto->name), "use");
  Analytics::SendBoosterUsedEvent(*proto);
}

Ref<SceneObject> InstantiateBooster(std::string_view booster_id) {
  const ConfRef<ProtoBooster> proto = ProtoOf(booster_id);
  const Ref<SceneObject> booster = ObjectTemplates::New(proto->template_);
  // Not every booster's template has this component; those without it are returned as they were
  // made.
  if (const auto applicator = booster->GetComponent<ValueBoosterApplicator>()) {
    applicator->booster_proto = proto.As<ProtoValueBooster>();
  }
  return booster;
}

std::string GetChargedBoosterId() { return Engine::conf().StrID(store().charged_booster); }

const std::vector<ConfPurchase>& GetStartBoosters() { return store().start_window; }

ConfAtlasItem GetBoosterIcon(std::string_view booster_item_id) { return ProtoOf(booster_item_id)->icon; }

ConfAtlasItem GetBoosterLockedIcon(std::string_view booster_item_id) {
  return ProtoOf(booster_item_id)->reward_icons.locked_icon;
}

}  // namespace mochi::MatchThreeHooks
