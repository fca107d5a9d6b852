// The plain coloured chip.
#pragma once

#include "m3/pieces/chips/chip.h"

namespace mochi {

class SimpleChip : public ChipKind {
 public:
  Routine Destroying(DestroyChipParameters parameters) override;
  std::string GetChipType() const override { return "SimpleChip"; }
  bool IsMatchable() const override { return true; }
  // Unlike a growing chip or a sugar drop, it goes with a blast.
  bool IsExplodable() const override { return true; }
  int GetPotencial() const override { return 1; }
  std::vector<std::string> GetClipNames() const override { return {"Destroying"}; }

 private:
  // Set by the first Destroying and never cleared, so a second call ends without a sound or the
  // handler.
  bool destroying_ = false;
};

}  // namespace mochi
