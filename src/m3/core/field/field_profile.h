// What one board is built from: copies of the level's cells, with every chip's colour settled.
#pragma once

#include <string>

#include "core/containers/ordered_map.h"
#include "m3/core/generation/field_chip_generator.h"
#include "m3/core/level/slot_settings.h"

namespace mochi {

using SlotConfigs = OrderedMap<int2, Ref<SlotSettings>>;

class FieldProfile : public Object {
 public:
  // Throws, naming the level, for a cell off its board or a colour that cannot be spawned.
  explicit FieldProfile(LevelProfile& level);

  // Unset in a hole.
  Ref<SlotSettings> GetSlot(int2 pos) const;
  Ref<SlotSettings> GetSlot(int32_t x, int32_t y) const { return GetSlot({x, y}); }

  // These ids count from 1.
  const std::vector<int32_t>& color_ids() const { return chip_generator.GetColorIds(); }
  const std::vector<ChipWeight>& GetColorWeights() const { return chip_generator.colors(); }
  int32_t GetRandomColorId() const { return chip_generator.GetRandomColorChip(); }

  const FieldChipGenerator chip_generator;
  const int32_t width;
  const int32_t height;
  SlotConfigs slot_configs;
  std::vector<int2> wall_horizontal;
  std::vector<int2> wall_vertical;

 private:
  static void FixSlotInvalidColorIds(const SlotConfigs& cells);
  void FirstChipGeneration();
  void RemovePossibleCombination(int2 coord);
};

namespace FieldProfileExtensions {

// -1 in a hole.
int32_t GetSlotColor(const SlotConfigs& cells, int2 pos);
// The settled colours, top row first.
std::string DumpField(const FieldProfile& field);

}  // namespace FieldProfileExtensions

// Finds the matches that a first fill would start with: lines of three and squares, by colour alone.
namespace ChipNeighbourCounter {

bool IsCombination(std::span<const int2> offsets, const SlotConfigs& cells, int2 pos);
bool IsChipInCombination(const SlotConfigs& cells, int2 pos);

}  // namespace ChipNeighbourCounter
}  // namespace mochi
