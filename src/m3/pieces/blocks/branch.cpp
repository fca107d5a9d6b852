#include "m3/pieces/blocks/branch.h"

#include "engine/render/flat/sprite_renderer.h"
#include "m3/core/goals/chip_actions_handler.h"
#include "m3/core/session/session_assistant.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "m3/pieces/piece_utils.h"

namespace mochi {

REGISTER_COMPONENT(Branch);

void Branch::Describe(Description<Branch>& d) { d.Field("image", &Branch::image).Required(); }

void Branch::Initialize() {
  gravity_ = slot->slotGravity;
  gravity_->set_enabled(false);
  StampEvent();
}

void Branch::OnDestroy() {
  if (gravity_) gravity_->set_enabled(true);
}

// It stays on its cell while it flies to its goal, and must not be counted again meanwhile.
void Branch::BlockCrush(bool force) {
  if (destroying_ || !TakeHit(force)) return;
  destroying_ = true;
  StartRoutine(CrushRoutine());
}

void Branch::CreateBranchCrushFx() const { PieceUtils::MakeItem("BranchCrush", owner().position()); }

Routine Branch::CrushRoutine() {
  CreateBranchCrushFx();
  if (const auto handler = PieceUtils::ChipHandler()) co_await handler->HandleBranchDestoy(image, object());
  slot->set_block(nullptr);
  // Its chip may lie in a match, and need not move.
  SessionAssistant::main->IncMovementId();
  owner().Destroy();
}

}  // namespace mochi
