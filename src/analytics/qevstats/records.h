// The records of our own statistics protocol. Each is sent as one line of URL-encoded fields.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mochi::qevstats {

// In the order of the wire.
using Fields = std::vector<std::pair<std::string, std::string>>;

class IStatsEvent {
 public:
  explicit IStatsEvent(std::string player_id) : player_id(std::move(player_id)) {}
  virtual ~IStatsEvent() = default;

  // Replaces the fields. `now` is in seconds since 1970.
  virtual void getFields(Fields& fields, int64_t now) const = 0;

  std::string player_id;
};

// A counted event.
struct Feature : IStatsEvent {
  Feature(std::string player_id, std::string name, int64_t count)
      : IStatsEvent(std::move(player_id)), name(std::move(name)), count(count) {}
  void getFields(Fields& fields, int64_t now) const override;

  std::string name;
  int64_t count;
  Fields resources_in;
  Fields resources_out;
  Fields data_filters;
};

// A purchase for real money.
struct Payment : IStatsEvent {
  using IStatsEvent::IStatsEvent;
  void getFields(Fields& fields, int64_t now) const override;

  std::string id;  // Of the store's transaction.
  std::string currency;
  double money = 0;
  std::string game_currency;
  double game_amount = 0;
  int64_t time = 0;  // 0 for the time of encoding.
};

// What is empty or 0 is left out, but for the time of creation and the level.
struct PlayerInfo : IStatsEvent {
  using IStatsEvent::IStatsEvent;
  void getFields(Fields& fields, int64_t now) const override;

  int64_t ctime = 0;
  std::string referral;
  int32_t level = 0;
  std::string ad_player_id;
  std::string user_os_id;
  std::string user_device_id;
  std::string user_mac;
  uint64_t fb_id = 0;
  uint64_t twitter_id = 0;
};

}  // namespace mochi::qevstats
