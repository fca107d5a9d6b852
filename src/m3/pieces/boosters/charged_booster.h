// The meter that blasts fill, and that brings a rainbow when it is full. Blasts in quick succession are one combo,
// which is credited when its effect has flown to the meter.
#pragma once

#include "core/prelude.h"
#include "m3/core/grid/int2.h"

namespace mochi {

// A booster object that wants to know when the meter made it.
class IChargedBoosterTarget {
 public:
  virtual ~IChargedBoosterTarget() = default;
  virtual void SpawnedByChargedBooster() = 0;
};

class ChargedBooster : public Object {
 public:
  ChargedBooster();

  void OnExplode(int charge, int2 last_bomb_pos, std::string_view source_chip_type);
  // Closes the combo once no bomb has gone off for a moment, or at once when forced.
  void CompleteCombo(bool is_hard_level, bool force);
  // What the meter's own rainbow sets off adds no charge, until the next swap.
  void OnActivateChargedBooster();
  // One booster's worth, at once.
  void FullCharge();

  int GetCurrentCharge() const { return current_charge_; }
  int GetRequiredCharge() const { return required_rainbow_charge_; }
  int GetMaxCharge() const { return max_bomb_charge_; }
  bool IsCombo() const { return exploded_bomb_count_ > 1; }

 private:
  void CountCombo(std::string_view chip_type);
  void HandleExplosionCombo(bool is_hard_level);
  void CheckCharge();
  void AddChargeValue(int value);
  void ApplyChargedBooster();

  int bomb_combo_charge_;
  int required_rainbow_charge_;
  int max_bomb_charge_;
  int current_charge_ = 0;
  int dont_charge_until_swap_count_ = -1;

  // The combo in progress.
  int added_charge_ = 0;
  int exploded_bomb_count_ = 0;
  double exploded_bomb_timestamp_ = 0;
  int2 first_bomb_position_in_combo_ = int2::Null;
};

}  // namespace mochi
