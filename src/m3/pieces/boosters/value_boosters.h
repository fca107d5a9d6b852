// The boosters that extend a level's limit by their prototype's value. Each acts when it starts, and then goes.
#pragma once

#include "config/stocks.h"
#include "core/prelude.h"

namespace mochi {

class SessionLimitation;

class ValueBoosterApplicator : public Component {
 public:
  ConfRef<ProtoValueBooster> booster_proto;  // Whoever makes the object sets it at once.

 private:
  void OnStart() override;
  int booster_value() const;
  virtual void Extend(SessionLimitation& limitation, int value) const = 0;
};

class SUBoosterExtraMoves : public ValueBoosterApplicator {
  void Extend(SessionLimitation& limitation, int value) const override;
};

class SUBoosterExtraTime : public ValueBoosterApplicator {
  void Extend(SessionLimitation& limitation, int value) const override;
};

}  // namespace mochi
