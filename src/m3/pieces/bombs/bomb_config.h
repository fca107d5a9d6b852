// The cells that one type of area bomb hits, read from the rows of its pattern. The first row is the lowest.
#pragma once

#include <string>
#include <vector>

#include "m3/core/grid/int2.h"

namespace mochi {

struct ConfBomb;

class BombConfig {
 public:
  explicit BombConfig(const ConfBomb& conf);
  // A bad pattern is logged, and hits nothing.
  static std::vector<int2> ParseTargetArea(const ConfBomb& conf);

  // These add to `positions`, which may then lie off the board.
  void GetExplodeTargetPositions(std::vector<int2>& positions, int2 bomb, int max_x, int max_y) const;
  // Where the jam of a hit cell is thrown: outwards along its row and column, within the pattern.
  void GetJamTargetPositions(std::vector<int2>& positions, int2 bomb, int2 target) const;

  std::string chip_type;
  float explosion_wave_radius;
  float explosion_wave_force;

 private:
  void AddIfOffsetCorrect(std::vector<int2>& positions, int2 base, int2 offset) const;

  std::vector<int2> target_pos_offsets_;
};

}  // namespace mochi
