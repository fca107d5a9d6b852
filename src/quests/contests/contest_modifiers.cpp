/*
 * Turns a contest's config modifier into a step on the maximum of lives. Apply wraps the value in
 * a Modifier, registers it and returns the handle that the contest disposes when it ends or stops.
 */
#include "quests/contests/contest_modifiers.h"

#include "app/engine.h"
#include "app/g.h"
#include "core/modifiable_value.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/lives/lives.h"

namespace mochi {

uint32_t UintModifier::uint_add_func(uint32_t a, uint32_t b) { return a + b; }

// Taking 5 from 3 gives 0, where plain unsigned subtraction would give 4294967294.
uint32_t UintModifier::uint_sub_func(uint32_t a, uint32_t b) { return a < b ? 0 : a - b; }

Ref<Modifier<uint32_t>> UintModifier::Make(EnumModifierType type, uint32_t modifier_value) {
  return New<Modifier<uint32_t>>(type, modifier_value, &uint_add_func, &uint_sub_func);
}

IModifierHandler ModifierExtensions::Apply(const ConfModifier& conf_modifier) {
  if (conf_modifier.target != EnumModifierTargetType::LIVES) {
    throw std::out_of_range(mochi::Format("A contest modifier changes only the lives, not the target {0}",
                                          static_cast<int32_t>(conf_modifier.target)));
  }
  const Ref<Modifier<uint32_t>> modifier = UintModifier::Make(conf_modifier.type, conf_modifier.value);
  Lives& lives = *G::engine->m3->lives;
  // The lambda holds its own Ref, so the modifier lives as long as the registered function does.
  IModifierHandler handle =
      lives.modifiable_max_lives->AddModifier([modifier](uint32_t value) { return modifier->Modify(value); });
  // Has to come after AddModifier, so that the overflow is judged by the new maximum: with SUB 2
  // on a maximum of 5, a player with 5 lives is left with 3.
  lives.RemoveLivesOverflow();
  return handle;
}

std::string ModifierExtensions::Format(const ConfModifier* conf_modifier) {
  if (!conf_modifier) return "";
  // Widened to a signed type first, because negating an unsigned 2 would print 4294967294.
  const int64_t value = conf_modifier->value;
  return std::to_string(conf_modifier->type == EnumModifierType::SUB ? -value : value);
}

}  // namespace mochi
