/*
 * Extends the session's limit once on start and then lets the session continue; the subclasses
 * differ only in whether moves or time are added.
 */
#include "m3/pieces/boosters/value_boosters.h"

#include "m3/core/goals/session_limitation.h"
#include "m3/core/session/session_assistant.h"

namespace mochi {

REGISTER_COMPONENT(SUBoosterExtraMoves);
REGISTER_COMPONENT(SUBoosterExtraTime);

void ValueBoosterApplicator::OnStart() {
  owner().Destroy();
  Extend(*SessionAssistant::main->limitation, booster_value());
  SessionAssistant::main->Continue();
}

int ValueBoosterApplicator::booster_value() const {
  // A missing prototype is logged and counts as 1, so the booster still adds something.
  if (booster_proto) return booster_proto->value;
  Log::Error("booster_proto is null!");
  return 1;
}

void SUBoosterExtraMoves::Extend(SessionLimitation& limitation, int value) const { limitation.AddMoves(value); }

void SUBoosterExtraTime::Extend(SessionLimitation& limitation, int value) const { limitation.AddTime(value); }

}  // namespace mochi
