// What bombs do to the board.
#pragma once

#include "m3/pieces/chips/chip.h"

namespace mochi::ChipActions {

// An area bomb's blast. Other bombs in its pattern go off first, one in each frame.
Routine BlowUp(Ref<Chip> chip, Ref<Template> explode_fx, Ref<Template> highlight_fx, int bomb_charge);
Routine UltraColor(Ref<Chip> ultracolor_chip, Ref<Chip> victim, Ref<SessionAssistant> session_assistant);

// A pooled copy, at the chip.
void PlayEffect(const Ref<Chip>& chip, const Ref<Template>& effect);
void CrushChipByBombExplode(const Ref<Slot>& slot, const std::string& jam_type);

}  // namespace mochi::ChipActions
