// Makes the stones that a level starts with, and those that its generators drop.
#pragma once

#include <string>
#include <vector>

#include "config/m3_enums.h"
#include "core/prelude.h"

namespace mochi {

class Chip;
class Slot;

class IStoneFactory {
 public:
  virtual ~IStoneFactory() = default;
  // Does nothing on a cell whose settings ask for no stone.
  virtual void SetupInitialStone(const Ref<Slot>& slot) = 0;
  // Whole, and of one of the level's kinds.
  virtual Ref<Chip> InstantiateInto(const Ref<Slot>& slot, Vec3 position) = 0;
};

class StoneFactory : public Component, public IStoneFactory {
 public:
  void SetupInitialStone(const Ref<Slot>& slot) override;
  Ref<Chip> InstantiateInto(const Ref<Slot>& slot, Vec3 position) override;

  std::string GetStoneChipName(EnumStone stone_type) const;
  // Empty when there is no level, or no stone in the content.
  std::string GetRandomStoneNameForCurrentLevel() const;

 private:
  void OnCreate() override;

  std::vector<std::string> available_stone_content_items_;
};

}  // namespace mochi
