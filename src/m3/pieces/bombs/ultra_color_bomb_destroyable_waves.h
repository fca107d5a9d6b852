// Square rings of places round a centre, from the innermost to the one that reaches the board's farthest edge.
#pragma once

#include <vector>

#include "m3/core/grid/int2.h"

namespace mochi {

class UltraColorBombDestroyableWaves {
 public:
  UltraColorBombDestroyableWaves(int2 board_size, int2 center) : max_(board_size - int2{1, 1}), center_(center) {}

  bool HasNextWave() const;
  // Clockwise from the top right corner, without the places that lie off the board.
  std::vector<int2> GoToNextWave();

 private:
  bool CoordIsOutOfField(int2 coord) const;

  int2 max_;
  int2 center_;
  int radius_ = 0;
};

}  // namespace mochi
