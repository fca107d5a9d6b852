// Plays a destroyed simple chip's burst, in its colour, from a pool.
#pragma once

#include "core/prelude.h"

namespace mochi {

class Chip;
class IParticledObjectPool;
class LevelProfile;

class ISimpleChipDestructionFxFactory {
 public:
  virtual ~ISimpleChipDestructionFxFactory() = default;
  virtual void Create(const Ref<Chip>& chip, const Ref<SceneObject>& folder) = 0;
  // Makes a few of each of the level's colours ahead of the first match.
  virtual void WarmUp(const LevelProfile& level) = 0;
};

class SimpleChipDestructionFxFactory : public Component, public ISimpleChipDestructionFxFactory {
 public:
  static constexpr int32_t WARM_UP_DEPTH = 3;

  void Create(const Ref<Chip>& chip, const Ref<SceneObject>& folder) override;
  void WarmUp(const LevelProfile& level) override;

 private:
  void OnCreate() override;

  Link<IParticledObjectPool> pool_;
};

}  // namespace mochi
