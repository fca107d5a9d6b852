/*
 * Splits a count of seconds into days, hours, minutes and seconds by integer division, and writes
 * it either as clock digits or as words with localised units. The split is kept in TimeParts,
 * whose delim also carries the blink.
 */
#include "ui/text/time_util.h"

#include "ui/text/l.h"

namespace mochi {

std::string TimeParts::formatted_hours() const { return TimeUtil::ToTimeString(hours); }
std::string TimeParts::formatted_minutes() const { return TimeUtil::ToTimeString(minutes); }
std::string TimeParts::formatted_seconds() const { return TimeUtil::ToTimeString(seconds); }

std::string TimeUtil::ToTimeString(uint32_t time) { return (time < 10 ? "0" : "") + std::to_string(time); }

std::string TimeUtil::FormatTime(uint32_t total, bool always_show_seconds, bool blink) {
  const TimeParts parts = FormatTimeToParts(total, blink);
  // Hours are taken from the total, since parts.hours starts again at each day: 90000 seconds give
  // "25:00", though parts.hours is 1.
  std::string text = total >= hour ? ToTimeString(total / hour).append(parts.delim) : "";
  text += parts.formatted_minutes();
  if (always_show_seconds || total < minute) text.append(parts.delim).append(parts.formatted_seconds());
  return text;
}

TimeParts TimeUtil::FormatTimeToParts(uint32_t total, bool blink) {
  return {.days = total / day,
          .hours = total % day / hour,
          .minutes = total % hour / minute,
          .seconds = total % minute,
          .delim = blink && total % 2 == 1 ? " " : ":"};
}

std::string TimeUtil::ToFormattedString(const TimeParts& parts) {
  const std::pair<uint32_t, std::string> groups[] = {{parts.days, L::P("day", "days", parts.days)},
                                                     {parts.hours, L::P("hour", "hours", parts.hours)},
                                                     {parts.minutes, L::P("minute", "minutes", parts.minutes)},
                                                     {parts.seconds, L::P("second", "seconds", parts.seconds)}};
  std::string text;
  for (const auto& [count, unit] : groups) {
    // The space goes in only once something is written, so 93600 seconds read "1 day 2 hours" in
    // English; parts that are all 0 give an empty text.
    if (count != 0) text += Format("{0}{1} {2}", text.empty() ? "" : " ", count, unit);
  }
  return text;
}

}  // namespace mochi
