// What becomes of a piece that is destroyed or completed: whether it flies to its goal, and when it is counted.
#pragma once

#include <optional>

#include "config/conf_ref.h"
#include "config/m3_enums.h"
#include "core/event_type.h"
#include "core/prelude.h"
#include "m3/pieces/chips/chip_logic.h"

namespace engine {
class SpriteRenderer;
}

namespace mochi {

class Block;
class ColoredBlock;
class GoalsViewProxy;
class GrowingChip;
class IBlockWithCreature;
class Jam;
class Jelly;
class LayeredBlock;
class LevelTarget;
class LiveBlock;
class SimpleChip;
class StoneChip;
class SugarChip;
class TargetHits;
struct ConfChipPacks;

// A piece runs its routine to the end, and then removes itself.
class IChipActionsHandler : public Object {
 public:
  virtual const Ref<GoalsViewProxy>& goals_view() const = 0;

  virtual Routine HandleSimpleChipDestroy(Ref<SimpleChip> simple_chip, DestroyChipParameters parameters) = 0;
  virtual Routine HandleStoneChipDestroy(Ref<StoneChip> stone) = 0;
  virtual Routine HandleColoredBlockDestroy(Ref<ColoredBlock> block) = 0;
  virtual Routine HandleBlockDestroy(Ref<Block> block) = 0;
  virtual Routine HandleLiveBlockComplete(Ref<LiveBlock> live_block) = 0;
  virtual Routine HandleGrowingChipDestroy(Ref<GrowingChip> growing) = 0;
  // Only a drop that has reached an exit counts. `fly_away` runs before its flight, if it has one.
  virtual Routine HandleSugarChipDestroy(Ref<SugarChip> sugar, bool is_reached_slot, Routine fly_away) = 0;
  virtual Routine HandleJellyDestroy(Ref<Jelly> jelly) = 0;
  virtual Routine HandleBranchDestoy(Ref<SpriteRenderer> image, Ref<SceneObject> branch) = 0;
  virtual void HandleSlotJam(const Ref<Jam>& jam) = 0;

  bool HasFlyingChips() const { return CountFlyingChips() > 0; }
  virtual int32_t CountFlyingChips() const = 0;
};

class ChipActionsHandler final : public IChipActionsHandler {
 public:
  static constexpr std::string_view CHIP_PACKS_CONF_PATH = "@match_three/chip_packs";

  ChipActionsHandler(const Ref<Component>& routine_host, Ref<LevelTarget> level_target, Ref<TargetHits> target_hits);

  const Ref<GoalsViewProxy>& goals_view() const override { return goals_view_; }

  Routine HandleSimpleChipDestroy(Ref<SimpleChip> simple_chip, DestroyChipParameters parameters) override;
  Routine HandleStoneChipDestroy(Ref<StoneChip> stone) override;
  Routine HandleColoredBlockDestroy(Ref<ColoredBlock> block) override;
  Routine HandleBlockDestroy(Ref<Block> block) override;
  Routine HandleLiveBlockComplete(Ref<LiveBlock> live_block) override;
  Routine HandleGrowingChipDestroy(Ref<GrowingChip> growing) override;
  Routine HandleSugarChipDestroy(Ref<SugarChip> sugar, bool is_reached_slot, Routine fly_away) override;
  Routine HandleJellyDestroy(Ref<Jelly> jelly) override;
  Routine HandleBranchDestoy(Ref<SpriteRenderer> image, Ref<SceneObject> branch) override;
  void HandleSlotJam(const Ref<Jam>& jam) override;
  int32_t CountFlyingChips() const override;

  // Both throw for a name that is no colour, or is in no pack.
  static EnumEventType GetChipDestroyEvent(const std::string& chip_type);
  EnumEventType GetChipPackDestroyEvent(const std::string& chip_type) const;

 private:
  // Whether anything still flies: some goal is open, and there is a panel to fly to.
  bool CanFly();
  bool HasTarget(EnumMatchThreeGoal goal);
  void FireChipDestroyEvent(const std::string& chip_type) const;

  Routine DestroyBlock(Ref<LayeredBlock> block, EnumMatchThreeGoal goal, int32_t color, bool flies);
  Routine HandleBlockWithCreatureDestroy(Ref<IBlockWithCreature> block);
  Routine PlayJamFlyToGoalViewAnimation(Ref<Jam> jam);

  Ref<GoalsViewProxy> goals_view_;
  Ref<LevelTarget> level_target_;
  Ref<TargetHits> target_hits_;
  Link<Component> routine_host_;
  ConfRef<ConfChipPacks> chip_packs_;
};

}  // namespace mochi
