/*
 * Counts the failures of each kind in one map, so Note and NoteError continue the same run.
 */
#include "app/rpc/failed_exchanges.h"

#include "core/prelude.h"

namespace mochi {

// Two failures return 1 and 2; a success then logs that 2 failed, resets the count and returns 0,
// at which the callers log nothing.
int FailedExchanges::Count(std::string_view what, bool failed) {
  auto kind = in_a_row_.find(what);
  if (kind == in_a_row_.end()) kind = in_a_row_.emplace(std::string(what), 0).first;
  if (failed) return ++kind->second;
  if (const int failures = std::exchange(kind->second, 0)) {
    Log::Info(Format("{0} got through after {1} failed", what, failures));
  }
  return 0;
}

void FailedExchanges::Note(std::string_view what, std::string_view reason) {
  if (const int attempt = Count(what, !reason.empty())) {
    Log::Warn(Format("{0} failed, attempt {1}: {2}", what, attempt, reason));
  }
}

void FailedExchanges::NoteError(std::string_view what, std::string_view line) {
  if (const int attempt = Count(what, !line.empty())) Log::Error(Format("{0}, attempt {1}", line, attempt));
}

}  // namespace mochi
