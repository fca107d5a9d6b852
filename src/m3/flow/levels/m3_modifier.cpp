#include "m3/flow/levels/m3_modifier.h"

namespace mochi {

std::vector<Ref<IM3Modifier>> M3ModifierApplier::ApplyContestModifiers() { return {}; }

}  // namespace mochi
