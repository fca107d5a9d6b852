// The statistics of a level's start, win and loss. Tokens that are marked for debugging send nothing.
#pragma once

#include "core/prelude.h"

namespace mochi {

class LevelTarget;
class MatchThreePlayToken;
struct MatchThreeResult;

namespace MatchThreeAnalytics {

void AddStartLevel(const Ref<MatchThreePlayToken>& token);
// The result counts this win already, and still the losses before it.
void AddWinLevel(const Ref<MatchThreePlayToken>& token, const MatchThreeResult& result);
void AddLoseLevel(const Ref<MatchThreePlayToken>& token, const LevelTarget& target, uint32_t times_played,
                  bool has_exit_while_playing);

}  // namespace MatchThreeAnalytics
}  // namespace mochi
