// Slides one cell after each move, crushing the chip there, and turns back where its way is closed.
#pragma once

#include <vector>

#include "engine/animation/tween.h"
#include "m3/pieces/blocks/iblock.h"

namespace mochi {

class MovingBlock : public IBlock {
 public:
  // All of them decide whether to turn before any of them moves.
  static void Move();
  static float GetAngle(EnumSide side);

  void BlockCrush(bool force) override {}
  bool CanBeCrushedByNearSlot() const override { return false; }
  void Initialize() override {}
  bool MakeSenseToHit() const override { return false; }

  bool CanOccupy(EnumSide side) const;

 private:
  static std::vector<Link<MovingBlock>>& all() { return Immortal<std::vector<Link<MovingBlock>>>(); }

  void OnStart() override;
  void OnDestroy() override { std::erase(all(), this); }
  void Face(EnumSide side);
  void MoveInto(EnumSide side);

  Tween tween_;
};

}  // namespace mochi
