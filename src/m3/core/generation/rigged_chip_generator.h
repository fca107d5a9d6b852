// The game's one bag of colours. It leaves out those that the board has had its share of.
#pragma once

#include <cstdint>
#include <span>

namespace mochi::RiggedChipGenerator {

// Of the ids that Generate takes and gives, which count from 1.
inline constexpr int32_t kMaxColorId = 9;

// At each level's start. `entropy` is the chance that a colour in the bag repeats the one before it.
// The number of draws, from which the shares are reckoned, runs on from level to level.
void Reset(float entropy);
void set_entropy(float entropy);

int32_t Generate(std::span<const int32_t> colors_id);

// A chip of that colour id, which counts from 0, has left the board.
void Consume(int32_t color);

}  // namespace mochi::RiggedChipGenerator
