/*
 * Keeps the profile in the device's preferences, with one key for each stored field. Times are
 * written as a packed integer, and the inventory and scores as text of "key:number" entries joined
 * by ";". Writing stamps the save time, stores the fields and then flushes. Reading starts from a
 * default profile and parses the times and maps one at a time, so a malformed one does not cost
 * the others.
 */
#include "m3/core/profile/user_profile.h"

#include <fmt/chrono.h>

#include "core/containers/collections.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "m3/core/settings/project_parameters.h"

namespace mochi {
namespace {

using namespace std::chrono;

constexpr int kKindShift = 62;

std::tm Calendar(const ProfileTime& time) {
  // Rounds down to whole seconds, which also holds for times before 1970, and ignores the kind.
  return ::fmt::gmtime(floor<seconds>(time.time).time_since_epoch().count());
}

std::string ToText(const ProfileTime& time) { return std::to_string(time.Pack()); }

template <class Key>
std::string ToText(const OrderedMap<Key, int32_t>& entries) {
  std::string text;
  // Two entries come out as "a:3;b:1". An empty map gives an empty text, which ReadField takes as
  // nothing stored.
  for (const auto& [key, number] : entries) text += ::fmt::format("{}{}:{}", text.empty() ? "" : ";", key, number);
  return text;
}

template <class T>
T Parse(std::string_view text) {
  return ReadValue<T>(Value::Scalar(std::string(text)));
}

void FromText(std::string_view text, ProfileTime& time) { time = ProfileTime::Unpack(Parse<int64_t>(text)); }

template <class Key>
void FromText(std::string_view text, OrderedMap<Key, int32_t>& entries) {
  // Entries are collected apart and moved over only at the end, so a failure halfway leaves the
  // field as it was.
  OrderedMap<Key, int32_t> read;
  for (const auto part : std::views::split(text, ';')) {
    const std::string_view entry(part.begin(), part.end());
    const size_t colon = entry.find(':');
    // This also rejects an empty part, such as the one after a trailing ";".
    Error::Verify(colon != entry.npos, "an entry has no number");
    const Key key = Parse<Key>(entry.substr(0, colon));
    Error::Verify(!read.contains(key), "an entry is listed twice");
    read[key] = Parse<int32_t>(entry.substr(colon + 1));
  }
  entries = std::move(read);
}

void ReadField(const std::string& key, auto& field) {
  try {
    if (const std::string text = Service<Preferences>().GetString(key); !text.empty()) FromText(text, field);
  } catch (const Exception& error) {
    // The field keeps the value it had before the call, so callers set any special default first.
    Log::Errorf("Ignoring the malformed {0}: {1}", key, error.what());
  }
}

}  // namespace

ProfileTime ProfileTime::Now() { return {floor<Instant::duration>(Time::utc_now()), Kind::Universal}; }

ProfileTime ProfileTime::Unpack(int64_t packed) {
  const auto bits = static_cast<uint64_t>(packed);
  // Shifting left by 2 drops the kind, and shifting back as unsigned fills the top with zeros. The
  // kind is read from the untouched bits.
  return {kZero + Instant::duration(bits << 2 >> 2), static_cast<Kind>(bits >> kKindShift)};
}

int64_t ProfileTime::Pack() const {
  // The time must not lie before kZero: a negative count would spill into the two kind bits.
  // Universal with 10 ticks packs as 2^62 + 10.
  return static_cast<int64_t>(static_cast<uint64_t>(kind) << kKindShift | (time - kZero).count());
}

int32_t UserProfile::GetScore(int32_t level_number) const { return DictionaryExtensions::GetOr(score, level_number); }

void UserProfile::SetScore(int32_t level_number, int32_t value) {
  int32_t& best = score[level_number];
  // After 100, a score of 80 leaves 100 in place.
  best = std::max(best, value);
}

int32_t UserProfile::GetItem(const std::string& item) const { return DictionaryExtensions::GetOr(inventory, item); }

bool UserProfile::IsEmpty() const {
  // Items with a count of 0 do not matter, and neither do the name or the scores.
  return current_level <= 1 && std::ranges::none_of(inventory, [](const auto& item) { return item.second >= 1; });
}

std::string UserProfile::ToString() const {
  return ::fmt::format(
      "Name: {}, Facebook ID: {}, Current level: {}, Score count: {}, Last save: {:%F %T}, Next life time: {:%F}, "
      "Daily reward: {:%F}",
      name, facebookID, current_level, score.size(), Calendar(lastSave), Calendar(next_life_time),
      Calendar(daily_raward));
}

void UserProfileUtils::WriteProfileOnDevice(UserProfile& profile) {
  // Stamped on the caller's profile too, so it agrees with what is stored.
  profile.lastSave = ProfileTime::Now();
  Preferences& store = Service<Preferences>();
  store.SetString("Profile_name", profile.name);
  store.SetInt("Profile_current_level", profile.current_level);
  store.SetString("Profile_last_save", ToText(profile.lastSave));
  store.SetString("Profile_next_life_time", ToText(profile.next_life_time));
  store.SetString("Profile_daily_raward", ToText(profile.daily_raward));
  store.SetString("Profile_facebookID", profile.facebookID);
  store.SetString("Profile_inventory", ToText(profile.inventory));
  store.SetString("Profile_score", ToText(profile.score));
  store.Flush();
}

Ref<UserProfile> UserProfileUtils::ReadProfileFromDevice() {
  const Preferences& store = Service<Preferences>();
  const auto profile = New<UserProfile>();
  profile->name = store.GetString("Profile_name");
  // A stored 0 counts as no level, and the default of 1 stays.
  if (const int32_t level = store.GetInt("Profile_current_level")) profile->current_level = level;
  // Set before the ReadField calls, so it survives only when no readable time is stored. With a
  // reward hour of 8 it is 08:00 on the first day of 1971.
  profile->daily_raward.time = sys_days(1971y / 1 / 1) + hours(ProjectParameters::main->dailyreward_hour);
  profile->facebookID = store.GetString("Profile_facebookID");
  ReadField("Profile_last_save", profile->lastSave);
  ReadField("Profile_next_life_time", profile->next_life_time);
  ReadField("Profile_daily_raward", profile->daily_raward);
  ReadField("Profile_inventory", profile->inventory);
  ReadField("Profile_score", profile->score);
  return profile;
}

}  // namespace mochi
