// Nothing destroys it. Four in a square show one large picture.
#pragma once

#include "m3/pieces/blocks/iblock.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace mochi {

class ImmortalBlock : public IBlock {
 public:
  static void Describe(Description<ImmortalBlock>& d);
  static Ref<ImmortalBlock> TryGetImmortalBlock(int2 coord);

  void BlockCrush(bool force) override {}
  bool CanBeCrushedByNearSlot() const override { return false; }
  void Initialize() override;
  bool MakeSenseToHit() const override { return false; }

  // For each of them once the board is built, from the top row down and from left to right.
  void CheckMergeToLarge();

  Link<SpriteRenderer> sprite_renderer;

 private:
  void Merge(const Ref<Sprite>& sprite);

  Ref<Sprite> large_sprite_;
  bool merged_ = false;
};

}  // namespace mochi
