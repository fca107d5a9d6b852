/*
 * Turns numbers, durations and dates into text in the current language. formatter is the centre:
 * it converts decimal text to a number, sends "interval" formats to IntervalWriter and leaves the
 * rest to the argument itself with the culture's number rules. IntervalWriter calls back into
 * FmtInterval or formatter. The last two functions compare a label with a number, so that it is
 * rewritten only on a change.
 */
#include "ui/text/fmt.h"

#include <charconv>

#include "app/g.h"
#include "core/text/text_utils.h"
#include "core/values.h"
#include "ui/text/l.h"
#include "ui/text/time_util.h"

namespace mochi::fmt {
namespace {

using TimeUtil::hour;
using TimeUtil::minute;

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  // The whole text must be a number: "12a" stops at the "a" and gives nothing, as does empty text.
  return error == std::errc() && end == text.end() ? std::optional(number) : std::nullopt;
}

struct IntervalWriter {
  std::string operator()(std::integral auto seconds) const { return FmtInterval(static_cast<int32_t>(seconds)); }
  // The format "0.0" does not start with "interval", so this call back into formatter cannot loop.
  std::string operator()(std::floating_point auto seconds) const { return Seconds(formatter(seconds, "0.0")); }
  std::string operator()(const std::string& text) const {
    // "90" is read as a number and written as minutes and seconds; text that is no unsigned
    // integer, such as "-5", goes before the unit unchanged.
    const std::optional<uint32_t> seconds = Parse<uint32_t>(text);
    return seconds ? (*this)(*seconds) : Seconds(text);
  }

  static std::string Seconds(const std::string& count) { return Format(L::T("{0} sec"), count); }
};

}  // namespace

std::string formatter(const FormatArg& argument, std::string_view format) {
  if (const auto* text = std::get_if<std::string>(&argument.value); text && text->find('.') != std::string::npos) {
    // "1.5" continues as a float, and the second call ends there because its argument is no longer
    // a string. "v1.2" does not parse and stays text.
    if (const std::optional<float> number = Parse<float>(*text)) return formatter(*number, format);
  }
  if (format.starts_with("interval")) return std::visit(IntervalWriter(), argument.value);
  return argument.ToString(format, L::culture().numbers);
}

std::string FmtKilo(double num) {
  const auto whole = ToInt<uint32_t>(num);
  if (whole < 1000) return std::to_string(whole);
  return whole < 1000000 ? FormatFractionPart(whole, 1000, 1, "k") : FormatFractionPart(whole, 1000000, 1, "m");
}

std::string FmtKiloAfterMin(uint32_t num, uint32_t min) { return num < min ? std::to_string(num) : FmtKilo(num); }

std::string FormatFractionPart(uint32_t num, uint32_t denom, int digits, std::string_view suffix) {
  const double scale = std::pow(10.0, digits);
  // The fraction is dropped when it would show as zero or when the whole part has too many digits.
  // For thousands with one digit, 1050 gives "1k" (50 * 10 < 1000) and 12500 gives "12k" (12 >=
  // 10).
  if (num % denom * scale < denom || num / denom >= scale) return Format("{0:0}{1}", num / denom, suffix);
  // Truncates instead of rounding up: 1999 becomes trunc(19.99) / 10, so "1.9k" and not "2.0k".
  return formatter(std::trunc(num * scale / denom) / scale, "0." + std::string(digits, '0')).append(suffix);
}

std::string FmtClasse(uint32_t classe) {
  constexpr const char* kNumerals[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
  // Zero and anything above ten give an empty string.
  return kNumerals[classe < std::size(kNumerals) ? classe : 0];
}

std::string FmtTimer(uint32_t interval) { return TimeUtil::FormatTime(interval, /*always_show_seconds=*/true, false); }

std::string FmtDate(uint32_t interval) {
  if (interval == 0) return L::T("Today");
  const std::tm date = Time::ToLocal(GameExtensions::ToDate(G::time_stamp() + interval));
  // std::tm counts months from 0 and years from 1900. The culture's pattern decides the order of
  // the three parts.
  return Format(L::culture().short_date, date.tm_mday, date.tm_mon + 1, date.tm_year + 1900);
}

std::string FmtInterval(int32_t interval) {
  // At most two units are shown, and seconds are dropped once there are hours: 3725 splits into 1,
  // 2 and 5 and reads "1 hr 2 min", while 3605 reads "1 hr".
  const int32_t hours = interval / hour, minutes = interval % hour / minute, seconds = interval % minute;
  if (hours == 0 && minutes == 0) return L::T("{0} sec", seconds);
  if (hours == 0 && seconds > 0) return L::T("{0} min", minutes) + ' ' + L::T("{0} sec", seconds);
  if (hours == 0 && seconds == 0) return L::T("{0} min", minutes);
  if (hours > 0 && minutes > 0) return L::T("{0} hr", hours) + ' ' + L::T("{0} min", minutes);
  return hours > 0 ? L::T("{0} hr", hours) : std::to_string(seconds);
}

std::string FmtIntervalEx(int32_t interval, bool with_seconds) {
  // Negative intervals count as zero. If no part is left to print, the text below is a zero with
  // the plural for it.
  TimeParts parts = TimeUtil::FormatTimeToParts(std::max(interval, 0), false);
  if (!with_seconds) parts.seconds = 0;
  const std::string text = TimeUtil::ToFormattedString(parts);
  return text.empty() ? "0 " + L::P("second", "seconds", 0) : text;
}

bool StrEqual(std::string_view label, int32_t number) {
  // An empty label equals no number, not even 0, so FmtNum fills it in. Other text must parse as a
  // number.
  if (label.empty()) return false;
  const std::optional<int32_t> shown = ParseInt(label);
  Error::Verify(shown.has_value(), "\"{0}\" is not a number", label);
  return *shown == number;
}

bool FmtNum(std::string& label, int32_t number) {
  // True means that the label already showed the number and was left alone.
  if (StrEqual(label, number)) return true;
  label = std::to_string(number);
  return false;
}

}  // namespace mochi::fmt
