// A chip that a match turns into its next stage. The last stage leaves the board by itself.
#pragma once

#include "m3/pieces/chips/chip.h"

namespace mochi {

class GrowingChip : public ChipKind {
 public:
  static constexpr std::string_view GROW_PREFIX = "Grow";
  static constexpr int MIN_STAGE = 1;
  static constexpr int MAX_STAGE = 3;

  static void Describe(Description<GrowingChip>& d);

  Routine Destroying(DestroyChipParameters parameters) override;
  std::string GetChipType() const override { return std::string(GROW_PREFIX) + std::to_string(stage); }
  bool IsMatchable() const override { return true; }
  bool IsExplodable() const override { return false; }
  int GetPotencial() const override { return 1; }
  std::vector<std::string> GetClipNames() const override { return {"Destroying", "Hide"}; }

  int stage = MIN_STAGE;

 private:
  void OnStart() override;
  Routine LastStageRoutine();

  bool destroying_ = false;
};

}  // namespace mochi
