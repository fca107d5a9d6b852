/*
 * Splits a level's reward over several coins and plays them side by side, a moment apart. Each
 * coin runs its spawn clip, flies to the counter, reports its share, hides its sprite and is
 * destroyed once its tail stops emitting. The level animation drives its coins through FlyTo and
 * Hide and reports on its own event; a single coin's Play is a separate way in, which leaves
 * hiding to the caller.
 */
#include "m3/flow/effects/coin_bonus_animations.h"

#include "core/scene/animation_helpers.h"
#include "core/scene/components.h"
#include "core/waits.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/particle_system.h"
#include "engine/render/flat/sprite_renderer.h"

namespace mochi {
namespace {

Routine PlayToEnd(Ref<ClipPlayer> player, Ref<AnimationClip> clip) {
  AnimationExtensions::AddClipAndPlay(*player, clip);
  // The player can vanish with its coin during the clip; the wait then ends instead of reading it.
  co_await WaitWhile([&] { return player && player->is_playing(); });
}

}  // namespace

REGISTER_COMPONENT(LevelCoinsBonusAnimation);
REGISTER_COMPONENT(PowerupCoinBonusAnimation);

void LevelCoinsBonusAnimation::Describe(Description<LevelCoinsBonusAnimation>& d) {
  d.Field("spawn_animations", &LevelCoinsBonusAnimation::spawn_animations_);
  d.Field("coin_template", &LevelCoinsBonusAnimation::coin_template_).Required();
  d.Field("target", &LevelCoinsBonusAnimation::target_);
}

Routine LevelCoinsBonusAnimation::Play(uint32_t level_reward, uint32_t coins_count) {
  // Also keeps the division below from a zero count and the clip index within the list.
  Error::Verify(coins_count >= 1 && coins_count <= spawn_animations_.size(), "Cannot play {0} coins with {1} clips",
                coins_count, spawn_animations_.size());
  const uint32_t share = level_reward / coins_count;
  const auto coins = RoutineMultiRunner::Instantiate(this);
  for (uint32_t i = 0; i < coins_count; ++i) {
    // A reward of 100 over 3 coins gives 33, 33 and 100 - 2 * 33 = 34. With fewer points than
    // coins, such as 2 over 3, the shares are 0, 0 and 2.
    const uint32_t reward = i + 1 < coins_count ? share : level_reward - i * share;
    coins->Run(PlayCoinAnimation(spawn_animations_[i], Instantiate(coin_template_), reward));
    co_await WaitSeconds(DELAY_BETWEEN_COIN_SPAWN);
  }
  co_await coins->WaitAndRelease();
}

Routine LevelCoinsBonusAnimation::PlayCoinAnimation(Ref<AnimationClip> spawn_animation, Ref<SceneObject> coin,
                                                    uint32_t coin_reward) {
  // Tied to the scope, so the coin goes however the routine ends.
  const ScopeExit remove_coin([&] { coin->Destroy(); });
  const auto animation = EnsureComponent<PowerupCoinBonusAnimation>(coin);
  co_await PlayToEnd(EnsureComponent<ClipPlayer>(coin), spawn_animation);
  // No clip can know where the counter is: that depends on the window's shape.
  if (target_) co_await animation->FlyTo(target_->position());
  // Fires before the tail fades, so the counter needn't wait for it. Without a target the flight
  // is skipped but the share is still reported.
  on_fly_end.Fire(coin_reward);
  co_await animation->Hide();
}

void PowerupCoinBonusAnimation::Describe(Description<PowerupCoinBonusAnimation>& d) {
  d.Field("anim_component", &PowerupCoinBonusAnimation::anim_component_).Required();
  d.Field("jump_animation", &PowerupCoinBonusAnimation::jump_animation_);
  d.Field("fly_animation", &PowerupCoinBonusAnimation::fly_animation_);
  d.Field("sprite", &PowerupCoinBonusAnimation::sprite_).Required();
  d.Field("tail_particle", &PowerupCoinBonusAnimation::tail_particle_);
}

Routine PowerupCoinBonusAnimation::Play(Ref<SceneObject> target, uint32_t reward) {
  co_await PlayToEnd(anim_component_, jump_animation_);
  // Either side may have gone while the jump clip played.
  if (target && !is_destroyed()) co_await FlyTo(target->position());
  on_fly_end.Fire(reward);
}

Routine PowerupCoinBonusAnimation::FlyTo(Vec2 target) {
  return fly_animation_.Play(object(), owner().position(), target);
}

Routine PowerupCoinBonusAnimation::Hide() {
  if (sprite_) sprite_->set_enabled(false);
  co_await WaitWhile([this] { return tail_particle_ && tail_particle_->is_emitting(); });
}

}  // namespace mochi
