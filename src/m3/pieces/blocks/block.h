// The blockers that hits wear down level by level: the plain one, and the one that minds the colour of a match.
#pragma once

#include <vector>

#include "m3/pieces/blocks/iblock.h"

namespace engine {
class ClipPlayer;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace mochi {

class IChipActionsHandler;

class LayeredBlock : public IBlockWithCreature {
 public:
  static void Describe(Description<LayeredBlock>& d);

  void BlockCrush(bool force) override;
  bool CanBeCrushedByNearSlot() const override { return true; }
  void Initialize() override;
  int GetLevels() const override { return 3; }
  bool can_be_hit() const override { return true; }
  Routine PlayBlockDestroy() override;

  // The whole block, as it flies to its goal.
  void SetInitialVisualState();

  Link<SpriteRenderer> sr;

 protected:
  using Sprites = std::vector<Ref<Sprite>>;  // The lowest level first.

  // Null when there are none for this block.
  virtual const Sprites* sprites() const = 0;
  virtual void ReportHitAtZero() const = 0;
  virtual void PlayCrushEffects() const = 0;
  virtual Routine HandleDestroy(IChipActionsHandler& handler) = 0;

  Ref<SceneObject> MakeCrushEffect() const;

 private:
  void ShowLevel(int shown_level);
  Routine DestroyRoutine();

  std::string crush_effect_;
  Link<ClipPlayer> anim_;
  bool destroying_ = false;
  bool flies_to_goal_ = false;
};

class Block : public LayeredBlock {
 public:
  static void Describe(Description<Block>& d);

 private:
  const Sprites* sprites() const override { return &sprites_; }
  void ReportHitAtZero() const override;
  void PlayCrushEffects() const override;
  Routine HandleDestroy(IChipActionsHandler& handler) override;

  Sprites sprites_;
};

// Light blue or orange.
class ColoredBlock : public LayeredBlock {
 public:
  static void Describe(Description<ColoredBlock>& d);

  bool IsColorBlock() const override { return true; }

 private:
  const Sprites* sprites() const override;
  void ReportHitAtZero() const override;
  void PlayCrushEffects() const override;
  Routine HandleDestroy(IChipActionsHandler& handler) override;

  Sprites blue_sprites_;
  Sprites orange_sprites_;
};

}  // namespace mochi
