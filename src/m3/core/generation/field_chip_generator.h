// A level's colours with their weights, and the draw among them. Ids count from 1 here.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mochi {

class LevelProfile;

struct ChipWeight {
  bool operator==(const ChipWeight&) const = default;
  // "Red:1.5"
  std::string ToString() const;

  int32_t id = 0;
  float weight = 0;
};

namespace LevelProfileExtensions {

// The weights as shares of 1.
std::vector<ChipWeight> ToProportions(std::vector<ChipWeight> weights);

}  // namespace LevelProfileExtensions

class FieldChipGenerator {
 public:
  // The last one when all weigh nothing, and 0 for an empty list.
  static int32_t GetRandom(std::span<const ChipWeight> chips, float total_weight);

  explicit FieldChipGenerator(const LevelProfile& profile);

  const std::vector<ChipWeight>& colors() const { return colors_; }
  const std::vector<int32_t>& GetColorIds() const { return color_ids_; }
  int32_t GetRandomColorChip() const { return GetRandom(colors_, total_color_weight_); }

  // The colours, and after them the growing chips that the first fill may place.
  const std::vector<ChipWeight>& chips() const { return chips_; }
  const std::vector<int32_t>& GetChipIds() const { return chip_ids_; }
  int32_t GetRandomChip() const { return GetRandom(chips_, total_chip_weight_); }

 private:
  void AddChip(ChipWeight chip);

  std::vector<int32_t> color_ids_;
  std::vector<int32_t> chip_ids_;
  std::vector<ChipWeight> colors_;
  std::vector<ChipWeight> chips_;
  float total_color_weight_ = 0;
  float total_chip_weight_ = 0;
};

}  // namespace mochi
