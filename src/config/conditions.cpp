/*
 * Lists the fields of the condition records for the record system, and tests a set of tags against
 * a filter.
 */
#include "config/conditions.h"

#include "config/homes.h"
#include "config/m3_tables.h"
#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ConfLock, quest, level, stars, IdOf<ProtoHome>(home), IdOf<ProtoRoom>(room), covered_decor_room,
              IdOf<ProtoSpecial>(specials));
DEFINE_RECORD(ConfRoomCondition, IdOf<ProtoRoom>(proto_id), level_from, level_to);
DEFINE_RECORD(ConfCondition, unreachable, date_from, date_to, level_from, level_to, unit);
DEFINE_RECORD(ConfTagsFilter, include, exclude);

bool ConfTagsFilter::Passes(std::span<const std::string> tags) const {
  // An empty list matches nothing, so an empty `exclude` bars nothing, but an empty `include`
  // needs its own test. Tags {a, b} pass with include {b} and exclude {c}, and fail once `exclude`
  // holds a.
  const auto has_any_of = [&](const auto& listed) { return std::ranges::find_first_of(tags, listed) != tags.end(); };
  return (include.empty() || has_any_of(include)) && !has_any_of(exclude);
}

}  // namespace mochi
