#include "app/rpc/failed_exchanges.h"

#include "core/prelude.h"

namespace mochi {

void FailedExchanges::Note(std::string_view what, std::string_view reason) {
  auto kind = in_a_row_.find(what);
  if (kind == in_a_row_.end()) kind = in_a_row_.emplace(std::string(what), 0).first;
  if (!reason.empty()) {
    Log::Warn(Format("{0} failed, attempt {1}: {2}", what, ++kind->second, reason));
  } else if (const int failed = std::exchange(kind->second, 0)) {
    Log::Info(Format("{0} got through after {1} failed", what, failed));
  }
}

}  // namespace mochi
