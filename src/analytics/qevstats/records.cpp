/*
 * Turns each kind of record into ordered key and value pairs, which the client then URL-encodes
 * into one line. The field "a" tells the kinds apart: "f", "p" or "pi". Plain fields are assigned
 * first, which discards the previous record's, and groups are appended after them.
 */
#include "analytics/qevstats/records.h"

#include <fmt/format.h>

namespace mochi::qevstats {
namespace {

void AddGroup(Fields& fields, char letter, const Fields& group) {
  // The key "gold" in group 'i' becomes "i[gold]".
  for (const auto& [key, value] : group) fields.emplace_back(::fmt::format("{}[{}]", letter, key), value);
}

// Up to 15 significant digits without trailing zeros: 4.99 gives "4.99" and 100.0 gives "100".
std::string General(double number) { return ::fmt::format("{:.15G}", number); }

std::string UnlessZero(uint64_t id) { return id == 0 ? "" : std::to_string(id); }

}  // namespace

void Feature::getFields(Fields& fields, int64_t now) const {
  fields = {{"t", std::to_string(now)}, {"a", "f"}, {"p", player_id}, {"f", name}, {"c", std::to_string(count)}};
  AddGroup(fields, 'i', resources_in);
  AddGroup(fields, 'o', resources_out);
  AddGroup(fields, 'd', data_filters);
}

void Payment::getFields(Fields& fields, int64_t now) const {
  fields = {{"a", "p"},
            {"time", std::to_string(time > 0 ? time : now)},
            {"id", id},
            {"player", player_id},
            {"currency", currency},
            {"money", General(money)},
            {"game_currency", game_currency},
            {"game_amount", General(game_amount)}};
}

void PlayerInfo::getFields(Fields& fields, int64_t now) const {
  Fields data = {{"c", std::to_string(ctime)},
                 {"r", referral},
                 {"l", std::to_string(level)},
                 {"ad_player_id", ad_player_id},
                 {"os_id", user_os_id},
                 {"device_id", user_device_id},
                 {"mac", user_mac},
                 {"fb_id", UnlessZero(fb_id)},
                 {"twitter_id", UnlessZero(twitter_id)}};
  // UnlessZero has made absent ids empty, so one sweep removes them along with the empty strings.
  // A level of 0 is the text "0" and stays.
  std::erase_if(data, [](const auto& field) { return field.second.empty(); });
  fields = {{"t", std::to_string(now)}, {"a", "pi"}, {"p", player_id}};
  AddGroup(fields, 'd', data);
}

}  // namespace mochi::qevstats
