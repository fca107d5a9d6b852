// What all blockers share: they lie on a cell, over its chip or in its place, and take hits.
#pragma once

#include "core/prelude.h"
#include "m3/core/grid/int2.h"

namespace mochi {

class Slot;

NAMED_ENUM(EnumBlockType, Block, Weed, Branch, Generator, ColorBlock, MovingBlock, ButterflyBlock);

namespace EnumBlockTypeExtensions {

// Empty for a number that is no block type.
inline std::string Name(EnumBlockType type) {
  return std::string(EnumTableOf<EnumBlockType>().NameOf(static_cast<int32_t>(type)));
}

}  // namespace EnumBlockTypeExtensions

class IBlock : public Component {
 public:
  // A blocker takes one hit in each of the session's events, and any number that are forced.
  virtual void BlockCrush(bool force) = 0;
  // Whether a match beside it hits it.
  virtual bool CanBeCrushedByNearSlot() const = 0;
  // Once the fields below are set.
  virtual void Initialize() = 0;
  virtual bool CanContainChip() const { return false; }
  virtual int GetLevels() const { return 1; }
  // Whether only matches of its own colour hit it.
  virtual bool IsColorBlock() const { return false; }
  virtual bool MakeSenseToHit() const = 0;

  Link<Slot> slot;
  int level = 1;
  int color = -1;
  EnumSide direction = EnumSide::Null;

 protected:
  // From now to the next event only forced hits get through.
  void StampEvent();
  // Whether a hit gets through; one that does uses the event up.
  bool TakeHit(bool force);

 private:
  int event_count_born_ = 0;
};

class IBlockWithCreature : public IBlock {
 public:
  virtual Routine PlayBlockDestroy() = 0;
  virtual bool can_be_hit() const { return false; }
  bool MakeSenseToHit() const override { return can_be_hit(); }

  bool has_creature = false;  // It comes out when the block is destroyed.
};

// A missing blocker passes none of these.
namespace IBlockExtensions {

// The plain Block.
bool IsGeneral(const Ref<IBlock>& block);
bool IsBranch(const Ref<IBlock>& block);
bool HasCreature(const Ref<IBlock>& block);

}  // namespace IBlockExtensions
}  // namespace mochi
