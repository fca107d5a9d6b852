// A duration in whole seconds as a clock's text, or split into days, hours, minutes and seconds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mochi {

struct TimeParts {
  bool has_hours() const { return hours != 0; }
  std::string formatted_days() const { return std::to_string(days); }
  std::string formatted_hours() const;
  std::string formatted_minutes() const;
  std::string formatted_seconds() const;

  // By the numbers alone.
  bool operator==(const TimeParts& other) const {
    return days == other.days && hours == other.hours && minutes == other.minutes && seconds == other.seconds;
  }

  uint32_t days = 0;
  uint32_t hours = 0;
  uint32_t minutes = 0;
  uint32_t seconds = 0;
  std::string_view delim = ":";
};

namespace TimeUtil {

inline constexpr int32_t minute = 60;
inline constexpr int32_t hour = 60 * minute;
inline constexpr int32_t day = 24 * hour;

// Two digits at least.
std::string ToTimeString(uint32_t time);
// Hours only from one hour on, and seconds only below a minute unless asked for. A blinking colon is off in odd
// seconds.
std::string FormatTime(uint32_t total, bool always_show_seconds, bool blink);
TimeParts FormatTimeToParts(uint32_t total, bool blink);
// "1 day 2 hours": the units that are not 0.
std::string ToFormattedString(const TimeParts& parts);

}  // namespace TimeUtil
}  // namespace mochi
