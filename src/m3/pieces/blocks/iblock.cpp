/*
 * Keeps the rule that limits unforced hits to one per event, and answers the questions about a
 * blocker's kind.
 */
#include "m3/pieces/blocks/iblock.h"

#include "m3/pieces/blocks/block.h"
#include "m3/pieces/blocks/branch.h"
#include "m3/pieces/piece_utils.h"

namespace mochi {

void IBlock::StampEvent() { event_count_born_ = PieceUtils::EventCount(); }

bool IBlock::TakeHit(bool force) {
  // Stamped at event 7, a blocker refuses unforced hits until 8. The first at 8 restamps it, so a
  // second at 8 fails.
  if (!force && event_count_born_ == PieceUtils::EventCount()) return false;
  StampEvent();
  return true;
}

bool IBlockExtensions::IsGeneral(const Ref<IBlock>& block) { return block && block.Is<Block>(); }

bool IBlockExtensions::IsBranch(const Ref<IBlock>& block) { return block && block.Is<Branch>(); }

bool IBlockExtensions::HasCreature(const Ref<IBlock>& block) {
  const auto host = block.As<IBlockWithCreature>();
  return host && host->has_creature;
}

}  // namespace mochi
