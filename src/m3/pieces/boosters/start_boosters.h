// The boosters that are chosen before a level. Each does its work from its start, and then goes.
#pragma once

#include <array>

#include "core/scene/animation_transition.h"
#include "m3/pieces/chips/chip_logic.h"

namespace mochi {

// Puts three bombs on random cells.
class SUBoosterBombs : public Component {
  static constexpr std::array bomb_types{"Bomb1", "Bomb1", "Bomb2"};

  void OnStart() override { StartRoutine(BoosterRoutine()); }
  Routine BoosterRoutine();
  // False when no cell qualifies.
  static bool SpawnPowerUp(const std::string& bomb_type);
};

// Fills the rainbow's meter.
class SUBoosterCharger : public Component {
  void OnStart() override { StartRoutine(BoosterRoutine()); }
  Routine BoosterRoutine();
};

// Releases a ladybird at once, and another for each tenth of the limit that is spent.
class SUBoosterLadybird : public Component {
  static constexpr int kTotal = 10;

  void OnStart() override { StartRoutine(BoosterRoutine()); }
  Routine BoosterRoutine();
  static void Release();
};

// A chip in no cell. Destroying it sends it to a random cell that is worth a hit, which it then hits once.
class LadybirdChip : public ChipKind {
 public:
  static void Describe(Description<LadybirdChip>& d);

  Routine Destroying(DestroyChipParameters parameters) override;
  std::string GetChipType() const override { return "Ladybird"; }
  bool IsMatchable() const override { return false; }
  bool IsExplodable() const override { return false; }
  int GetPotencial() const override { return 0; }
  std::vector<std::string> GetClipNames() const override { return {}; }

 private:
  AnimationTransition flight_;
};

}  // namespace mochi
