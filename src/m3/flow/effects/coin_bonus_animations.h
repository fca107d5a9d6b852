// The coins that fly to the counter after a win.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/scene/animation_transition.h"

namespace engine {
class AnimationClip;
class ClipPlayer;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace mochi {

class ILevelCoinsBonusAnimation {
 public:
  virtual ~ILevelCoinsBonusAnimation() = default;

  // The last coin also carries the remainder. Ends when it has gone.
  virtual Routine Play(uint32_t level_reward, uint32_t coins_count) = 0;

  Event<uint32_t> on_fly_end;  // With the share of the coin that landed.
};

class IPowerupCoinBonusAnimation {
 public:
  virtual ~IPowerupCoinBonusAnimation() = default;

  virtual Routine Play(Ref<SceneObject> target, uint32_t reward) = 0;
  // The coin goes at once; the routine lasts while its tail emits.
  virtual Routine Hide() = 0;

  Event<uint32_t> on_fly_end;
};

// The level's own reward, as a handful of coins.
class LevelCoinsBonusAnimation : public Component, public ILevelCoinsBonusAnimation {
 public:
  static constexpr float DELAY_BETWEEN_COIN_SPAWN = 0.01f;

  static void Describe(Description<LevelCoinsBonusAnimation>& d);

  Routine Play(uint32_t level_reward, uint32_t coins_count) override;

 private:
  Routine PlayCoinAnimation(Ref<AnimationClip> spawn_animation, Ref<SceneObject> coin, uint32_t coin_reward);

  std::vector<Ref<AnimationClip>> spawn_animations_;
  Ref<Template> coin_template_;
  Link<SceneObject> target_;
};

// One coin.
class PowerupCoinBonusAnimation : public Component, public IPowerupCoinBonusAnimation {
 public:
  static void Describe(Description<PowerupCoinBonusAnimation>& d);

  Routine Play(Ref<SceneObject> target, uint32_t reward) override;
  Routine Hide() override;
  Routine FlyTo(Vec2 target);

 private:
  Link<ClipPlayer> anim_component_;
  Ref<AnimationClip> jump_animation_;
  AnimationTransition fly_animation_;
  Link<SpriteRenderer> sprite_;
  Link<ParticleSystem> tail_particle_;
};

}  // namespace mochi
