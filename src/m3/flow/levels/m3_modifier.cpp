/*
 * Asks each active contest for a modifier and returns the list, which stays empty without an
 * engine or a contest manager.
 */
#include "m3/flow/levels/m3_modifier.h"

#include "app/engine.h"
#include "app/g.h"
#include "quests/contests/contest.h"
#include "quests/contests/contest_manager.h"

namespace mochi {

std::vector<Ref<IM3Modifier>> M3ModifierApplier::ApplyContestModifiers() {
  std::vector<Ref<IM3Modifier>> modifiers;
  const Ref<IContestManager> contests = G::engine ? G::engine->contest_manager : nullptr;
  if (!contests) return modifiers;
  for (const Ref<IContest>& contest : contests->GetActiveContests()) {
    // A contest may give null, which is left out.
    if (Ref<IM3Modifier> modifier = contest->CreateM3Modifier()) modifiers.push_back(std::move(modifier));
  }
  return modifiers;
}

}  // namespace mochi
