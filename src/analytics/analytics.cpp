/*
 * Composes dotted event names from the game's state and sends them by three routes. Send lets the
 * timed chains add parameters, then passes the event to the SDK and, with slashes for dots, to
 * NStats. SendResourceEvent wraps one amount in an NStats begin, log and commit.
 * SendAttributionEvent goes to the attribution client. The helpers build a name and end in one of
 * these, and the once-only ones first claim a mark in the player's memory through MarkOnce.
 */
#include "analytics/analytics.h"

#include "analytics/nstats.h"
#include "analytics/sdk_clients.h"
#include "analytics/timed_events_chain.h"
#include "app/blackboard/memory.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/save/game_state.h"
#include "app/save/player.h"
#include "app/stocks/stock_util.h"
#include "config/billing.h"
#include "config/game_enums.h"
#include "config/game_settings.h"
#include "config/homes.h"
#include "config/quests.h"
#include "config/stocks.h"
#include "config/store/extensible_configs.h"
#include "core/containers/collections.h"
#include "core/text/str.h"
#include "core/time_service.h"
#include "engine/services/device.h"
#include "engine/services/measurement.h"
#include "engine/services/service.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/lives/lives.h"
#include "quests/quest_line/quest_manager.h"

namespace mochi::Analytics {
namespace {

// Serves both as the once-only mark and as the prefix of the event that names the item bought.
constexpr char kFirstGemsPurchase[] = "game.Purchase.Gems.FirstPurchase";

// The engine is tested first, since the player is reached through it. An empty string_id counts as
// having no player.
bool HasPlayer() { return G::engine && !G::engine->player->string_id.empty(); }

bool NeedSendReleaseEvents() { return HasPlayer() && Service<Device>().is_mobile(); }

std::string Dotted(const auto&... parts) { return Str::Join(".", parts...); }

std::string Replaced(std::string_view text, char from, char to) {
  std::string replaced(text);
  std::ranges::replace(replaced, from, to);
  return replaced;
}

std::string LevelPrefix() {
  // A current_level() of 4 gives "game.m3.level_5", while NStats puts the unshifted 4 in its
  // records. Without a player the level is 0.
  return Format("game.m3.level_{0}", HasPlayer() ? G::engine->player->current_level() + 1 : 0);
}

std::string RoomPrefix(uint32_t room_id) {
  constexpr std::string_view kHomes = "@home/";
  std::string id = GetProtoStrId(room_id);
  // "@home/first/hall" becomes "game.homes.first.hall", so the slashes turn into levels of the
  // dotted name. Id 0 gives "game.homes.null".
  if (id.starts_with(kHomes)) id.erase(0, kHomes.size());
  return "game.homes." + Replaced(id, '/', '.');
}

// Reads the player before Send gets to test for one, so it needs an engine with a player.
std::string CoveredDecorPrefix() { return RoomPrefix(G::engine->player->location_id) + ".covered_decor"; }

// True once for each player.
bool MarkOnce(std::string name) {
  // Without a player no mark is left, so the same event can still go out later.
  if (!HasPlayer() || G::pmemory->IsSet(name)) return false;
  G::pmemory->Set(std::move(name), 1);
  // The mark has to outlast the session for "once" to hold, hence the request to save.
  GameState::MarkNeedSave();
  return true;
}

// One chain for each config entry, kept between events by Immortal. The chains work on G::memory,
// whereas the once-only marks are in G::pmemory.
struct EventChains : std::vector<TimedEventsChain> {
  EventChains() {
    const auto conf = Engine::conf().Get<ConfEventChains>("@config/event_chains");
    for (const ConfEventChain& chain : conf->chains) emplace_back(chain, G::memory);
  }
};

// Offers the event to every chain, as several may be waiting for it. One that answers with
// waited_from "a.b" and waited_time 12 adds the parameter "from.a.b" = "12" to the event being
// sent.
void ProcessEventChains(std::string_view event_name, Params& event_params) {
  for (TimedEventsChain& chain : Immortal<EventChains>()) {
    if (const auto step = chain.HandleEvent(event_name, G::engine->time->stamp())) {
      event_params.emplace_back("from." + step->waited_from, std::to_string(step->waited_time));
    }
  }
}

// The currencies and the boosters.
std::vector<uint32_t> Resources() {
  const ConfGameSettings& settings = *G::engine->settings;
  std::vector<uint32_t> ids = {settings.diamonds, settings.money};
  ids.insert(ids.end(), settings.boosters.begin(), settings.boosters.end());
  return ids;
}

// What the player held just before buying the item.
void SendPlayerState(const std::string& event_string, const ConfBillingItem& conf) {
  for (const uint32_t id : Resources()) {
    const auto bought = std::ranges::find(conf.reward, id, &ItemAmount::proto_id);
    // The reward is already in stock, so it is taken off again: 150 held after buying 100 is
    // reported as 50. The result is unsigned, so a call before the grant could wrap to a huge
    // number.
    const uint32_t held = StockUtil::GetAmount(id) - (bought == conf.reward.end() ? 0 : bought->amount);
    Send(Format("{0}.{1}_{2}", event_string, FormatEventString(Engine::conf().Get<ProtoBase>(id)->name), held));
  }
  if (const Ref<QuestManager> quests = G::engine->quest_manager; quests && !quests->is_task_finished()) {
    const ConfQuestTask& task = *quests->current_task();
    Send(Dotted(event_string, quests->current_quest()->stat_id, task.stat_id,
                "progress_" + QuestExtensions::GetProgressForAnalytics(task)));
  }
  // Level and lives are reported only if the purchase happens while a match-three game exists.
  if (const Ref<MatchThree> m3 = G::engine->m3) {
    Send(Format("{0}.level_{1}", event_string, m3->CurrentMainLevel()));
    Send(Format("{0}.lives_{1}", event_string, m3->lives->GetAmount()));
  }
}

void SendBilling(const ConfBillingItem& conf) {
  // Dots separate the levels of an event name, so those inside the id are replaced: "pack.small"
  // becomes "pack_small".
  const std::string id = Replaced(conf.id, '.', '_');
  Send("game.billing." + id);
  SendPlayerState("game.billing_player_state." + id, conf);
  // SendUnique is true only for the player's first purchase, so FIRST_PAYMENT is tried once. The
  // mark is used up even where attribution events are not sent.
  if (SendUnique("game.billing.DiamondsPurchased")) SendAttributionEvent("FIRST_PAYMENT");
}

void SendBoosterEvent(const ProtoBooster& booster, std::string_view what, int64_t amount) {
  SendResourceEvent(Dotted(LevelPrefix(), FormatEventString(booster.name), what), booster.id, amount);
}

}  // namespace

// The parameters are taken by value, so what is added here never reaches the caller's copy. The
// player test comes first, which also keeps the chains from seeing events without a player.
void Send(std::string_view event_name, Params event_params) {
  if (!HasPlayer()) return;
  ProcessEventChains(event_name, event_params);
  // The id is the digest from NStats, not the player's string_id.
  event_params.emplace_back("player_id", NStats::GetInstallId());
  Service<AnalyticsSdk>().TrackEvent(event_name, event_params);
  NStats::Event(Replaced(event_name, '.', '/'), 1);
}

bool SendUnique(std::string_view event_name) {
  if (!MarkOnce(std::string(event_name))) return false;
  Send(event_name);
  return true;
}

void SendResourceEvent(std::string_view event_name, uint32_t resource_id, int64_t amount) {
  if (!HasPlayer()) return;
  // EventBegin drops any event still pending in NStats, so this must not be called between another
  // caller's begin and commit. A positive amount is recorded as coming in, a negative one as going
  // out.
  NStats::EventBegin(Replaced(event_name, '.', '/'));
  NStats::LogResource(resource_id, amount);
  NStats::EventCommit();
}

void SendAttributionEvent(std::string_view name) {
  if (NeedSendReleaseEvents()) AttributionClient::SendEvent(name);
}

void SendGuiEvent(std::string_view event_source, std::string_view event_name) {
  Send(Dotted("game.gui", event_source, event_name));
}

void SendUniqueGuiEvent(std::string_view event_source, std::string_view event_name) {
  SendUnique(Dotted("game.gui", event_source, event_name));
}

void SendTutorialEvent(std::string_view name) { SendUnique(Dotted("game.tutorial", name)); }

void SendM3Event(std::string_view event_name) { Send(Dotted(LevelPrefix(), event_name)); }

void SendM3Event(std::string_view event_source, std::string_view event_name) {
  SendM3Event(Dotted(event_source, event_name));
}

void SendBoosterUsedEvent(const ProtoBooster& booster_proto) { SendBoosterEvent(booster_proto, "use", -1); }

void SendBoosterPurchaseEvent(const ProtoBooster& booster_proto) { SendBoosterEvent(booster_proto, "bought", 1); }

void SendHomeUniqueEvent(const ProtoRoom& room_proto, std::string_view event_name) {
  // The mark is the full dotted name, so each room has its own "once" for the same event.
  SendUnique(Dotted(RoomPrefix(room_proto.id), event_name));
}

void SendCoveredDecorEvent(std::string_view event_name) { Send(Dotted(CoveredDecorPrefix(), event_name)); }

void SendCoveredDecorEvent(std::string_view event_name, uint32_t covered_proto_id) {
  // For "@decor/chair" the name ends in ".covered_decor.chair." and the event.
  SendCoveredDecorEvent(Dotted(GetLastStrIdPart(GetProtoStrId(covered_proto_id)), event_name));
}

void SendQuestEvent(const ConfQuest& quest, const ConfQuestTask& task, std::string_view event_name) {
  Send(Dotted("game.quests", quest.stat_id, task.stat_id, event_name));
  // Only quests set in the first location are reported for attribution. No mark is kept, so each
  // "complete" sent for such a quest reports it again.
  if (event_name == "complete" && quest.target_room == G::engine->settings->first_location) {
    SendAttributionEvent(quest.stat_id + "_complete");
  }
}

void SendQuestRewardEvent(const ConfQuest& quest, const ConfQuestTask& task) {
  if (task.reward.type != EnumQuestRewardType::COUNTABLE) return;
  for (const ConfCountable& reward : task.reward.countable_rewards) {
    if (!QuestExtensions::IsResource(reward)) continue;
    // Each resource goes out as an event of its own under the same name.
    SendResourceEvent(Dotted("game.quests", quest.stat_id, task.stat_id, "got_reward"), reward.proto_id, reward.amount);
  }
}

void AddCategoryPurchase(EnumPurchaseCategory category, uint32_t currency_id, uint32_t price, uint32_t proto_id) {
  const std::string currency = GetResourceName(currency_id);
  const std::string item = Dotted(EnumName(category), GetPurchaseItemName(proto_id));
  // The currency is compared first, so that a purchase in another currency does not use up the
  // mark.
  if (currency == "Gems" && MarkOnce(kFirstGemsPurchase)) SendUnique(Dotted(kFirstGemsPurchase, item));
  // Widened before the sign changes: a price of 5 gives -5, where negating the unsigned value
  // would give 4294967291.
  SendResourceEvent(Dotted("game.Purchase", currency, item), currency_id, -int64_t{price});
}

void AddStartIncome(uint32_t currency_id, uint32_t amount) {
  const bool is_main = currency_id == gold_proto_id || currency_id == gems_proto_id;
  if (is_main && amount != 0) AddSomeIncome(currency_id, amount, ".Start");
}

void AddLevelIncome(uint32_t currency_id, uint32_t amount) {
  if (amount != 0) AddSomeIncome(currency_id, amount, ".Level");
}

// Unlike level income, a price of 0 is still sent, as an event with no resource in or out.
void AddSellIncome(uint32_t currency_id, uint32_t price) { AddSomeIncome(currency_id, price, ".Sell"); }

void AddSomeIncome(uint32_t currency_id, uint32_t amount, std::string_view income_state) {
  // Concat adds no dots, so the state brings its own: ".Level" gives "game.Income.Gold.Level".
  SendResourceEvent(Str::Concat("game.Income.", GetResourceName(currency_id), income_state), currency_id, amount);
}

void AddBillingIncome(const ConfBillingItem& conf, std::string_view transaction_id) {
  // The amount is part of the name as well as the value: 100 gems go out as
  // "game.Income.Gems.Billing.100".
  for (const ItemAmount& item : conf.reward)
    AddSomeIncome(item.proto_id, item.amount, Format(".Billing.{0}", item.amount));
  SendBilling(conf);
  // Besides recording the payment, this makes NStats watch for the next premium spending.
  NStats::Payment(conf, transaction_id);
  if (NeedSendReleaseEvents()) AttributionClient::SendPayment(conf.usd_price, "USD", conf.id);
}

void SendBillingFailureEvent(std::string_view event_name, std::string_view billing_item_id) {
  Send(event_name, {{"billing_item_id", std::string(billing_item_id)}});
}

std::string GetResourceName(uint32_t proto_id) {
  if (proto_id == gold_proto_id) return "Gold";
  if (proto_id == gems_proto_id) return "Gems";
  return Engine::conf().Get<ProtoBase>(proto_id)->name;
}

std::string GetProtoStrId(uint32_t proto_id) { return proto_id == 0 ? "null" : Engine::conf().StrID(proto_id); }

// The last character counts whatever it is.
std::string GetLastStrIdPart(std::string_view str_id) {
  // Takes an unsigned char because std::isalnum is undefined for negative values, which a plain
  // char can hold.
  const auto is_word = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
  // Starts on the last character and walks back while the one before belongs to a word. In
  // "@food/fish" it goes from 9 to 6 and stops at the slash. Empty text stays empty.
  size_t start = str_id.empty() ? 0 : str_id.size() - 1;
  while (start > 0 && is_word(str_id[start - 1])) --start;
  return std::string(str_id.substr(start));
}

std::string GetPurchaseItemName(uint32_t proto_id) {
  // A blank ends a word, so only a final one can be left to replace: "fish " becomes "fish_".
  return Replaced(GetLastStrIdPart(GetProtoStrId(proto_id)), ' ', '_');
}

std::string FormatEventString(std::string_view text) {
  std::string formatted = Replaced(text, ' ', '_');
  for (char& c : formatted) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return formatted;
}

std::string GetPercentageEventString(int64_t amount, int64_t total) {
  // A total of 0 gives "0" instead of a division by zero. Halves round away from zero, so 1 of 8
  // gives "13", and nothing caps the result: 3 of 2 gives "150".
  const double percent = total == 0 ? 0 : 100.0 * static_cast<double>(amount) / static_cast<double>(total);
  return std::to_string(std::llround(percent));
}

}  // namespace mochi::Analytics
