/*
 * Walks the board's slots once and adds up the blocks by kind; the tests are independent, so one
 * block may raise several totals, and a colour that is absent gets no map entry.
 */
#include "m3/core/goals/initial_state.h"

#include "m3/pieces/blocks/block.h"
#include "m3/pieces/blocks/live_block.h"
#include "m3/pieces/cells/slot.h"

namespace mochi {

InitialState::InitialState(const SlotList& level_slots) {
  for (const Ref<Slot>& slot : level_slots) {
    const Ref<IBlock> block = slot->block();
    general_blocks_count += IBlockExtensions::IsGeneral(block);
    branch_count += IBlockExtensions::IsBranch(block);
    if (block.Is<ColoredBlock>()) ++color_block_counts[block->color];
    if (const auto live = block.As<LiveBlock>(); live && live->MakeSenseToHit())
      ++butterfly_blocks_counts[live->GetType()];
  }
}

}  // namespace mochi
