// One cell of the board: what lies on it, and which of its eight neighbours a chip can reach from it.
#pragma once

#include <array>

#include "core/prelude.h"
#include "m3/core/grid/int2.h"
#include "m3/pieces/cells/chip_holster.h"

namespace mochi {

class Chip;
class IBlock;
class IFieldSlotGetter;
class Jam;
class Jelly;
class SlotGravity;
class SlotSettings;
class SlotTeleport;

class Slot : public Component {
 public:
  // Links the cells to their neighbours and teleports to their exits. It forgets all walls, so they come after it.
  static void Initialize(const IFieldSlotGetter& field);

  int x() const { return coord.x; }
  int y() const { return coord.y; }
  Vec3 position() const { return owner().position(); }
  std::string ToString() const { return "Slot " + coord.ToString(); }

  Ref<Chip> chip() const { return chip_; }
  // Takes the chip out of its old cell. It stays where it is on the screen, and falls to the centre by itself.
  void set_chip(const Ref<Chip>& chip);
  Ref<IBlock> block() const { return block_; }
  void set_block(const Ref<IBlock>& block);
  Ref<Chip> GetLastChip() const { return last_moved_out_chip; }
  void SetLastChip(const Ref<Chip>& chip) { last_moved_out_chip = chip; }

  bool IsDirectlyReachableFromChipGenerator() const;
  bool IsNeedToShowGravitaty() const;

  void PlayChipLandingAnimation(const ConfMatchThreeFeel& feel, Vec3 direction);
  bool IsChipHolsterAnimated() const { return chip_holster_ && chip_holster_->IsChipHolsterAnimated(); }
  void Highlight();

  void SetWall(EnumSide side) { wall_by_sides_.at(static_cast<size_t>(side)) = true; }
  bool HasWall(EnumSide side) const { return wall_by_sides_.at(static_cast<size_t>(side)); }
  // A diagonal is locked only by walls on both its sides.
  bool HasSideLockedByWall(EnumSide side) const { return HasWall(SideX(side)) && HasWall(SideY(side)); }
  // For each cell, once all walls are set.
  void ForgetNeighborsBlockedByWall();
  Ref<Slot> GetReachableNearbySlot(EnumSide side) const;
  bool IsReachableNeighbor(const Ref<Slot>& other) const { return GetNearSide(other) != EnumSide::Null; }
  EnumSide GetNearSide(const Ref<Slot>& other) const;

  // The parent of the board's cells, and of whatever must go with the board.
  [[clang::no_destroy]] static inline Link<SceneObject> folder;

  int2 coord;
  Ref<SlotSettings> settings;
  Link<Jelly> jelly;
  Link<Jam> jam;
  Link<SlotGravity> slotGravity;
  Link<SlotTeleport> slotTeleport;
  Link<Chip> last_moved_out_chip;
  bool sugarDropSlot = false;  // Sugar drops leave the board here.
  bool do_not_apply_booster_here = false;
  Event<> OnBlockChanged;

  static void Describe(Description<Slot>& d);

 private:
  static constexpr size_t kSides = static_cast<size_t>(EnumSide::COUNT);
  // Null counts as walled, so that a straight side is locked by its own wall alone.
  static constexpr std::array<bool, kSides> GetDefaultWallsList() { return {true}; }
  static const std::array<bool, kSides> empty_walls;

  void OnCreate() override;
  void SetupWalls(const IFieldSlotGetter& field);
  void SetupTeleport(const IFieldSlotGetter& field);
  bool IsCutOffFrom(const Slot& neighbor, EnumSide side) const;
  void OnChipMovedOut(const Ref<Chip>& chip);
  Link<Slot>& neighbor(EnumSide side) { return reachable_neighbors_[static_cast<size_t>(side)]; }

  Link<Chip> chip_;
  Link<IBlock> block_;
  Link<ClipPlayer> anim_component_;
  std::optional<ChipHolster> chip_holster_;
  std::array<Link<Slot>, kSides> reachable_neighbors_;
  std::array<bool, kSides> wall_by_sides_ = GetDefaultWallsList();
};

}  // namespace mochi
