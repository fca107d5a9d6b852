// The one place that says what "now" is: the device's clock, read fresh.
#pragma once

#include "core/prelude.h"
#include "core/values.h"

namespace mochi {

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
