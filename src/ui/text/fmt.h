// Numbers, durations and dates as the player reads them, in the current language. Durations are in seconds.
// Inside namespace mochi this hides the library of the same name, which is ::fmt.
#pragma once

#include <string>
#include <string_view>

#include "core/text/format.h"

namespace mochi::fmt {

// Writes the parameters of localised texts: numbers in the current culture, and the format "interval".
std::string formatter(const FormatArg& argument, std::string_view format);

// "999", "1.5k", "10k", "2.5m". The fraction is cut, never rounded up.
std::string FmtKilo(double num);
std::string FmtKiloAfterMin(uint32_t num, uint32_t min);
std::string FormatFractionPart(uint32_t num, uint32_t denom, int digits, std::string_view suffix);
inline std::string FmtMana(uint32_t num) { return std::to_string(num); }
// The Roman numerals of 1 to 10.
std::string FmtClasse(uint32_t classe);

// "02:05", "01:02:05"
std::string FmtTimer(uint32_t interval);
inline std::string FmtTimerOrNothing(uint32_t interval) { return interval == 0 ? "" : FmtTimer(interval); }
// The day that lies `interval` from now. Only 0 gives "Today".
std::string FmtDate(uint32_t interval);
// "2 min 5 sec", "1 hr 2 min"
std::string FmtInterval(int32_t interval);
// "1 day 2 hours"
std::string FmtIntervalEx(int32_t interval, bool with_seconds);

// Throws when the label is neither empty nor a number.
bool StrEqual(std::string_view label, int32_t number);
// True when the label already shows the number; otherwise it is changed.
bool FmtNum(std::string& label, int32_t number);

}  // namespace mochi::fmt
