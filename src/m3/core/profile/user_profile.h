// The match-three engine's own small profile, which the device's preferences keep apart from the saved game.
#pragma once

#include <chrono>
#include <string>

#include "core/containers/ordered_map.h"
#include "core/prelude.h"

namespace mochi {

// Stored as one number: 100 ns ticks since the year 1, with the kind in the top two bits.
struct ProfileTime {
  enum class Kind { Unspecified, Universal, Local };
  using Instant = std::chrono::sys_time<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>;
  static constexpr Instant kZero = std::chrono::sys_days(std::chrono::year(1) / 1 / 1);

  static ProfileTime Now();
  static ProfileTime Unpack(int64_t packed);
  int64_t Pack() const;
  bool operator==(const ProfileTime&) const = default;

  Instant time = kZero;
  Kind kind = Kind::Unspecified;
};

class UserProfile : public Object {
 public:
  int32_t GetScore(int32_t level_number) const;
  // A score never goes down.
  void SetScore(int32_t level_number, int32_t value);

  // 0 for an item that it has never held. A name must hold neither ":" nor ";".
  int32_t GetItem(const std::string& item) const;
  void SetItem(const std::string& item, int32_t count) { inventory[item] = count; }

  bool IsEmpty() const;
  std::string ToString() const;

  ProfileTime lastSave;
  std::string name;
  int32_t current_level = 1;
  ProfileTime next_life_time;
  ProfileTime daily_raward;
  OrderedMap<std::string, int32_t> inventory;
  OrderedMap<int32_t, int32_t> score;
  std::string facebookID;
};

namespace UserProfileUtils {

void WriteProfileOnDevice(UserProfile& profile);
// A field that cannot be read is logged, and gets its default.
Ref<UserProfile> ReadProfileFromDevice();

}  // namespace UserProfileUtils
}  // namespace mochi
