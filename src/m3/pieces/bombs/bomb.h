// The chips that blow something up: area bombs, which hit a pattern of cells, and the rainbow.
#pragma once

#include "m3/pieces/chips/chip.h"

namespace mochi {

class Bomb : public ChipKind, public ISwappingTarget {
 public:
  bool IsMatchable() const override { return false; }

  int birth = 0;  // The session's event in which it was made.

 protected:
  void OnCreate() override;
  virtual void OnBombAwake() = 0;
  // The match that makes a bomb must not set it off: in that event this calls its destruction off.
  bool SurvivesHit();
};

class SimpleBomb : public Bomb {
 public:
  static void Describe(Description<SimpleBomb>& d);

  Routine BlowUp();
  Routine CompleteSwapping(Ref<Chip> swapped, Ref<SessionAssistant> session_assistant) override { return BlowUp(); }
  Routine Destroying(DestroyChipParameters parameters) override;
  std::string GetChipType() const override { return chip_type_; }
  bool IsExplodable() const override { return true; }
  int GetPotencial() const override { return potential_; }
  std::vector<std::string> GetClipNames() const override;

 protected:
  void OnBombAwake() override;

 private:
  int potential_ = 0;
  std::string chip_type_;
  int bomb_charge_ = 0;  // What its blast gives the charged booster.
  Ref<Template> explode_fx_;
  Ref<Template> highlight_fx_;
};

class Bomb1 : public SimpleBomb {
  void OnBombAwake() override;
};

class Bomb2 : public SimpleBomb {
  void OnBombAwake() override;
};

class Bomb3 : public SimpleBomb {
  void OnBombAwake() override;
};

class BombSelectionComponent : public ChipSelectionComponent {
 public:
  static constexpr std::string_view SELECT_ANIMATION_STATE = "Flashing";

  void OnSelect() override;
  void OnClearSelect() override;
};

}  // namespace mochi
