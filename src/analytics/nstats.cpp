/*
 * Turns game events, spending and payments into records for a client that exists between Init and
 * Destroy; without it nothing is sent. One event at a time can be built up in the shared state:
 * EventBegin opens it, LogResource sums amounts, and EventCommit sends it. Whatever a commit shows
 * as spent is also sent as events of its own. Payment leaves a mark in the player's memory, which
 * the next premium spending reports and clears.
 */
#include "analytics/nstats.h"

#include <charconv>

#include "analytics/analytics.h"
#include "analytics/qevstats/qev_stats_client.h"
#include "app/blackboard/memory.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/save/player.h"
#include "app/settings.h"
#include "config/billing.h"
#include "core/containers/ordered_map.h"
#include "core/text/base64.h"
#include "core/text/digest.h"
#include "core/text/str.h"
#include "engine/services/device.h"
#include "engine/services/directories.h"
#include "engine/services/http.h"
#include "engine/services/service.h"

namespace mochi::NStats {
namespace {

using qevstats::Feature;

constexpr char NSTATS_SPENDING_AFTER_PAYMENT[] = "NSTATS_SPENDING_AFTER_PAYMENT";
constexpr char IAP_COUNT[] = "IAP_COUNT";
constexpr int PAYMENT_FIRST = 1;
constexpr int PAYMENT_RECURRING = 2;

// The client is empty before Init and after Destroy. install_id is the digest of install_key, kept
// so that it is not computed for every record.
struct State {
  std::optional<qevstats::QevStatsClient> client;
  std::unique_ptr<Feature> pending_event;
  OrderedMap<std::string, int64_t> pending_resources;
  std::string install_key, install_id;
};

State& state() { return Immortal<State>(); }

uint32_t CurrentLevel() { return G::engine->player->current_level(); }

// The caller must have checked that there is a client. The level is the one at sending, not at
// EventBegin.
void SendWithLevel(std::unique_ptr<Feature> feature) {
  feature->data_filters.emplace_back("level", std::to_string(CurrentLevel()));
  state().client->on(std::move(feature));
}

// Only the first premium spending after each payment is reported.
void CheckSpendingAfterPayment(std::string_view resource, const std::string& context) {
  if (resource != "diamonds_paid" && resource != "diamonds_bonus") return;
  const int payment = G::pmemory->GetOr(NSTATS_SPENDING_AFTER_PAYMENT, 0).i();
  if (payment == 0) return;
  // Spending after a first payment counts under both "first" and "any", after a later one under
  // "any" alone.
  if (payment == PAYMENT_FIRST) Event("buy_after_payment/first/" + context, 1);
  Event("buy_after_payment/any/" + context, 1);
  G::pmemory->Set(NSTATS_SPENDING_AFTER_PAYMENT, 0);
}

// Expects the amount as a positive number, though spending is logged as negative.
void SpendResource(std::string_view resource, const std::string& context, int64_t amount) {
  SendEventWithCurLevel(Str::Join("/", "spent_resource", resource, context), amount);
  CheckSpendingAfterPayment(resource, context);
}

// The platform keeps it in Base64. One that does not decode counts as none.
std::string GetReferrer() {
  try {
    const std::vector<uint8_t> bytes = Base64::Decode(Service<Device>().install_referrer);
    return {bytes.begin(), bytes.end()};
  } catch (const std::exception&) {
    return "";
  }
}

const std::string& GetAdsId() {
  const Device& device = Service<Device>();
  return device.advertising_id.empty() ? device.unique_id : device.advertising_id;
}

uint64_t ParseId(std::string_view text) {
  uint64_t id = 0;
  // The whole text must be a number: "123" gives 123, "12a" gives 0. On overflow from_chars leaves
  // id untouched, so that gives 0 as well.
  return std::from_chars(text.begin(), text.end(), id).ptr == text.end() ? id : 0;
}

}  // namespace

void Init() {
  state().client.emplace(Service<Http>(), [] { return ToInt<int64_t>(Time::utc_seconds()); });
  state().client->start(Service<Directories>().cache() / "nstats.log", Settings::NSTATS_API_KEY,
                        Settings::NSTATS_ENDPOINTS());
}

void OnPause() {
  if (state().client) state().client->pause();
}

void OnResume() {
  if (state().client) state().client->resume();
}

void Destroy() { state().client.reset(); }

// The login key is a secret and statistics go to others: records carry a digest of it, the same for every run.
const std::string& GetInstallId() {
  const std::string& key = G::engine->player->string_id;
  // The digest is renewed only when the key changes. An empty key gives an empty id, not the
  // digest of the bare prefix.
  if (key != state().install_key) {
    state().install_key = key;
    state().install_id = key.empty() ? std::string() : Sha256Hex("statistics:" + key);
  }
  return state().install_id;
}

void Event(std::string name, int64_t amount) {
  if (state().client) SendWithLevel(std::make_unique<Feature>(GetInstallId(), std::move(name), amount));
}

void SendEventWithCurLevel(std::string_view event_str, int64_t amount) {
  Event(Str::Join("/", event_str, GetRangeLevelsByLevel(CurrentLevel())), amount);
}

std::string GetRangeLevelsByLevel(uint32_t level) {
  if (level > 30) return ">30";
  // Rounds up to a multiple of 5: level 7 gives 10, hence "06-10". Level 0 would give 0, and last
  // - 4 would wrap, so the lowest range is "01-05".
  const uint32_t last = std::max(5u, (level + 4) / 5 * 5);
  return Format("{0:00}-{1:00}", last - 4, last);
}

void EventBegin(std::string name) {
  // An event that was begun but never committed is dropped here, along with its sums.
  EventDiscard();
  state().pending_event = std::make_unique<Feature>(GetInstallId(), std::move(name), 1);
}

void LogResource(uint32_t id, int64_t amount) {
  if (state().pending_event) LogResourceExplicit(Analytics::GetResourceName(id), amount);
}

void LogResourceExplicit(const std::string& resource_key, int64_t amount) {
  // Amounts under one key are netted, so +5 and -5 leave an entry of 0. Nothing here needs a
  // pending event, but a later EventBegin clears what was logged before it.
  state().pending_resources[resource_key] += amount;
}

void EventCommit() {
  if (!state().client || !state().pending_event) return;
  std::unique_ptr<Feature> feature = std::move(state().pending_event);
  // The sums are moved out before the loop, so the state is already empty when SpendResource sends
  // further events.
  for (const auto& [resource, sum] : std::exchange(state().pending_resources, {})) {
    // A sum of 3 goes in as "3", and -3 goes out as "3" and is reported as spent. A sum of 0
    // appears on neither side.
    if (sum > 0) feature->resources_in.emplace_back(resource, std::to_string(sum));
    if (sum >= 0) continue;
    feature->resources_out.emplace_back(resource, std::to_string(-sum));
    SpendResource(resource, feature->name, -sum);
  }
  SendWithLevel(std::move(feature));
}

// An entry that nets to 0 still counts as having resources.
void EventCommitIfHasResources() { state().pending_resources.empty() ? EventDiscard() : EventCommit(); }

void EventDiscard() {
  state().pending_event.reset();
  state().pending_resources.clear();
}

void Payment(const ConfBillingItem& bi, std::string_view transaction_id) {
  if (!state().client) return;
  auto payment = std::make_unique<qevstats::Payment>(GetInstallId());
  payment->id = transaction_id;
  payment->currency = "USD";
  payment->money = bi.usd_price;
  payment->game_currency = "Diamonds (paid)";
  // Adds up the amounts of all reward items, whatever they are.
  for (const ItemAmount& item : bi.reward) payment->game_amount += item.amount;
  payment->time = ToInt<int64_t>(G::time_stamp());
  state().client->on(std::move(payment));

  // IAP_COUNT is only read here, so it must not yet include this payment, or a first one would
  // pass for recurring.
  const bool is_first = G::pmemory->GetOr(IAP_COUNT, 0).i() == 0;
  // Replaces a mark not yet spent: a second payment before any premium spending turns "first" into
  // "recurring".
  G::pmemory->Set(NSTATS_SPENDING_AFTER_PAYMENT, is_first ? PAYMENT_FIRST : PAYMENT_RECURRING);
  SendEventWithCurLevel(is_first ? "payment/by_levels/first" : "payment/by_levels/recurring", 1);
}

void UpdatePlayerInfo() {
  if (!state().client) return;
  auto info = std::make_unique<qevstats::PlayerInfo>(GetInstallId());
  info->referral = GetReferrer();
  info->level = static_cast<int32_t>(CurrentLevel());
  // Both fields carry the same id: the advertising id, or the device's unique id if that is empty.
  info->ad_player_id = info->user_os_id = GetAdsId();
  info->fb_id = ParseId(G::engine->player->facebook_id);
  state().client->on(std::move(info));
}

}  // namespace mochi::NStats
