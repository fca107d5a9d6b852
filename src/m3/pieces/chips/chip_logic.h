// What sets one kind of chip apart: the component beside its Chip implements these.
#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"

namespace mochi {

class Chip;
class SessionAssistant;

struct DestroyChipParameters {
  std::string effect_name;  // Under "Prefabs/"; empty for the chip's ordinary effect.
  bool matched_to_bomb = false;
  bool is_bomb_spawn_location = false;
};

class IChipLogic {
 public:
  virtual ~IChipLogic() = default;

  virtual Routine Destroying(DestroyChipParameters parameters) = 0;
  virtual std::string GetChipType() const = 0;
  virtual bool IsMatchable() const = 0;
  // Whether a blast destroys it.
  virtual bool IsExplodable() const = 0;
  // Its weight in the worth of a match.
  virtual int GetPotencial() const = 0;
  virtual Ref<Chip> chip() const = 0;
};

// The chip that carries out a special mix.
class ISwappingTarget {
 public:
  virtual ~ISwappingTarget() = default;
  virtual Routine CompleteSwapping(Ref<Chip> swapped, Ref<SessionAssistant> session_assistant) = 0;
};

class IAnimateChip {
 public:
  virtual ~IAnimateChip() = default;
  // The clips that its template should have.
  virtual std::vector<std::string> GetClipNames() const = 0;
};

// The base of every kind.
class ChipKind : public Component, public IChipLogic, public IAnimateChip {
 public:
  Ref<Chip> chip() const override;

 protected:
  // The moment between a hit and its effect, during which the chip is busy.
  Routine Flinch();

 private:
  mutable Link<Chip> chip_;
};

}  // namespace mochi
