// The server's time, carried forward by the device's uptime, so that setting the device's clock does not move it.
#pragma once

#include <chrono>
#include <optional>

#include "core/prelude.h"

namespace mochi {

// Stamps are seconds since 1970, UTC.
class Ticklane : public Component {
 public:
  // The error is empty on success; otherwise the offset is -1.
  using SyncCb = Callback<const std::string&, double>;

  static Ref<Ticklane> Instance();

  void SetServerStamp(double stamp);
  bool IsNTPSynchronized() const { return ntp_time_offset_.has_value(); }
  // 0 until there has been a stamp.
  double TimeStamp() const { return ntp_time_offset_ ? Uptime() + *ntp_time_offset_ : 0; }
  std::chrono::sys_seconds Now() const;
  // In whole seconds.
  static double Uptime() { return std::floor(Time::uptime()); }

  // Takes the stamp from the "Date" header of a web server.
  Routine SyncNTP(SyncCb cb, bool clear_existing_offset = true);

  // A phone's uptime service is told of these. The desktop's uptime needs no telling.
  static void SessionStart() {}
  static void SessionEnd() {}

 private:
  std::optional<int32_t> ntp_time_offset_;
};

}  // namespace mochi
