// The one place that says what "now" is: the device's clock, read fresh.
#pragma once

#include "core/prelude.h"
#include "core/values.h"

namespace mochi {

// What is left at `now` of a span of `length` seconds that began at `start`, never more than the span nor less than
// none: a device's clock set back before the start leaves the whole span, not a longer one.
inline uint32_t TimeLeft(uint32_t start, uint64_t length, uint32_t now) {
  const uint64_t gone = now > start ? now - start : 0;
  return static_cast<uint32_t>(std::min<uint64_t>(gone < length ? length - gone : 0, UINT32_MAX));
}

// What is left at `now` of a span that ends at `end` and lasts at most `longest`: a device's clock set back leaves no
// more than `longest`, however far the end then seems.
inline uint32_t TimeLeftUntil(uint32_t end, uint64_t longest, uint32_t now) {
  const uint64_t length = std::min<uint64_t>(longest, end);
  return TimeLeft(static_cast<uint32_t>(end - length), length, now);
}

class ITimeService : public Object {
 public:
  // Local date and time.
  virtual std::tm Now() const = 0;
  // Whole seconds since 1970, UTC: the unit of every stored stamp.
  virtual uint32_t stamp() const = 0;
};

class TimeService : public ITimeService {
 public:
  std::tm Now() const override { return Time::ToLocal(Time::utc_now()); }
  uint32_t stamp() const override { return ToInt<uint32_t>(GameExtensions::ToStamp(Time::utc_now())); }
};

}  // namespace mochi
