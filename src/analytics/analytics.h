// Reports what happens in the game, and owns the vocabulary of event names.
//
// A named event goes to the analytics service and to our own statistics; a resource event only to the latter. Before
// the game has a player, nothing is reported.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mochi {

struct ConfBillingItem;
struct ConfQuest;
struct ConfQuestTask;
struct ProtoBooster;
struct ProtoRoom;
enum class EnumPurchaseCategory : int32_t;

namespace Analytics {

using Params = std::vector<std::pair<std::string, std::string>>;

// These two are "Gold" and "Gems" whatever the configs call them.
inline constexpr uint32_t gold_proto_id = 210158518;
inline constexpr uint32_t gems_proto_id = 138559807;

void Send(std::string_view event_name, Params event_params = {});
// Once for each player. False when it was sent before.
bool SendUnique(std::string_view event_name);
void SendResourceEvent(std::string_view event_name, uint32_t resource_id, int64_t amount);
// On phones only.
void SendAttributionEvent(std::string_view name);

void SendGuiEvent(std::string_view event_source, std::string_view event_name);
void SendUniqueGuiEvent(std::string_view event_source, std::string_view event_name);
void SendTutorialEvent(std::string_view name);

// Of the player's current level.
void SendM3Event(std::string_view event_name);
void SendM3Event(std::string_view event_source, std::string_view event_name);
void SendBoosterUsedEvent(const ProtoBooster& booster_proto);
void SendBoosterPurchaseEvent(const ProtoBooster& booster_proto);

void SendHomeUniqueEvent(const ProtoRoom& room_proto, std::string_view event_name);
// Of the room that the player is in. `covered_proto_id` is the id of the covered item's config.
void SendCoveredDecorEvent(std::string_view event_name);
void SendCoveredDecorEvent(std::string_view event_name, uint32_t covered_proto_id);
void SendQuestEvent(const ConfQuest& quest, const ConfQuestTask& task, std::string_view event_name);
void SendQuestRewardEvent(const ConfQuest& quest, const ConfQuestTask& task);

void AddCategoryPurchase(EnumPurchaseCategory category, uint32_t currency_id, uint32_t price, uint32_t proto_id);
void AddStartIncome(uint32_t currency_id, uint32_t amount);
void AddLevelIncome(uint32_t currency_id, uint32_t amount);
void AddSellIncome(uint32_t currency_id, uint32_t price);
// `income_state` starts with ".".
void AddSomeIncome(uint32_t currency_id, uint32_t amount, std::string_view income_state);
// After the item's reward has been granted.
void AddBillingIncome(const ConfBillingItem& conf, std::string_view transaction_id);
void SendBillingFailureEvent(std::string_view event_name, std::string_view billing_item_id);

std::string GetResourceName(uint32_t proto_id);
// "null" for 0.
std::string GetProtoStrId(uint32_t proto_id);
// "fish" of "@food/fish".
std::string GetLastStrIdPart(std::string_view str_id);
std::string GetPurchaseItemName(uint32_t proto_id);
// In lower case, with "_" for blanks.
std::string FormatEventString(std::string_view text);
// "50" for 1 of 2.
std::string GetPercentageEventString(int64_t amount, int64_t total);

}  // namespace Analytics
}  // namespace mochi
