// Holds the chip under it in place, until a hit on its own cell breaks it.
#pragma once

#include "m3/pieces/blocks/iblock.h"

namespace engine {
class SpriteRenderer;
}

namespace mochi {

class SlotGravity;

class Branch : public IBlock {
 public:
  static void Describe(Description<Branch>& d);

  void BlockCrush(bool force) override;
  bool CanBeCrushedByNearSlot() const override { return false; }
  void Initialize() override;
  bool CanContainChip() const override { return true; }
  bool MakeSenseToHit() const override { return true; }

  void CreateBranchCrushFx() const;

  Link<SpriteRenderer> image;

 private:
  void OnDestroy() override;
  Routine CrushRoutine();

  Link<SlotGravity> gravity_;
  bool destroying_ = false;
};

}  // namespace mochi
