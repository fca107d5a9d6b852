/*
 * Counts the noted rows, keeps only the first one's id and reason, and logs them when the object
 * is destroyed.
 */
#include "app/save/unshown_rows.h"

#include "core/prelude.h"

namespace mochi {

UnshownRows::~UnshownRows() {
  if (count_ == 0) return;
  Log::Errorf("{0} {1} {2}, the first #{3}: {4}", count_, what_, fate_, first_id_, first_why_);
}

void UnshownRows::Note(uint32_t id, std::string_view why) {
  if (count_++ == 0) {
    first_id_ = id;
    first_why_ = why;
  }
}

}  // namespace mochi
