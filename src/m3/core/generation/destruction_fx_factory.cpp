/*
 * Turns a colour id into the name of an effect and asks the pool for it. OnCreate has to run
 * first, as both public methods go through pool_.
 */
#include "m3/core/generation/destruction_fx_factory.h"

#include "core/scene/components.h"
#include "m3/core/level/level_profile.h"
#include "m3/flow/content/particled_object_pool.h"
#include "m3/pieces/chips/chip.h"

namespace mochi {
namespace {

// Ids outside the colours are passed over in silence; the check also keeps EffectOf within
// Chip::chipTypes.
bool HasEffect(int32_t color) { return color >= 0 && color < Chip::COUNT_OF_COLORS_TYPES; }

std::string EffectOf(int32_t color) { return "SimpleChipDestruction/chip_destroy_fx_" + Chip::chipTypes[color]; }

}  // namespace

void SimpleChipDestructionFxFactory::OnCreate() { pool_ = EnsureComponent<IParticledObjectPool>(object()); }

void SimpleChipDestructionFxFactory::Create(const Ref<Chip>& chip, const Ref<SceneObject>& folder) {
  if (HasEffect(chip->id)) pool_->CaptureEmbedded(EffectOf(chip->id), chip->owner().position(), folder);
}

void SimpleChipDestructionFxFactory::WarmUp(const LevelProfile& level) {
  for (const int32_t color : level.spawned_colors_ids) {
    if (HasEffect(color)) pool_->WarmUp(EffectOf(color), WARM_UP_DEPTH);
  }
}

}  // namespace mochi
