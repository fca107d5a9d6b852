// What a running contest adds to a level.
#pragma once

#include "config/contests.h"
#include "core/prelude.h"

namespace mochi {

class MatchThree;
class SessionAssistant;
class UIAssistant;

class IM3Modifier : public Object {
 public:
  virtual void Init(const Ref<SessionAssistant>& session, const Ref<UIAssistant>& ui, const Ref<MatchThree>& m3) = 0;
  virtual bool IsForContestType(EnumContestType type) const = 0;
  virtual uint32_t collected_fleas() const { return 0; }
  virtual void Dispose() = 0;
};

namespace M3ModifierApplier {

// One for each active contest.
std::vector<Ref<IM3Modifier>> ApplyContestModifiers();

}  // namespace M3ModifierApplier
}  // namespace mochi
