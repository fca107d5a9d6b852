// Turns two chips into its own colour at every third hit. It never leaves the board.
#pragma once

#include "m3/pieces/blocks/iblock.h"

namespace engine {
class AnimationClip;
class ClipPlayer;
}  // namespace engine

namespace mochi {

class GeneratorBlock : public IBlock {
 public:
  static void Describe(Description<GeneratorBlock>& d);

  void BlockCrush(bool force) override;
  bool CanBeCrushedByNearSlot() const override { return true; }
  void Initialize() override;
  int GetLevels() const override { return 3; }
  bool MakeSenseToHit() const override { return true; }

 private:
  Routine HitRoutine();
  Routine GenerationRoutine();
  Routine Recolor(Ref<Slot> target);
  Routine SendTrail(Vec3 to);

  Ref<AnimationClip> spawn_chip_;
  Ref<Template> generator_trail_fx_;
  Ref<Template> create_chip_fx_;
  Link<ClipPlayer> anim_;
};

}  // namespace mochi
