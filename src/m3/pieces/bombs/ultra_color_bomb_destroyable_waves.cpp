/*
 * Walks outward from a centre by growing a radius, one ring to a call. The centre itself is in no
 * ring.
 */
#include "m3/pieces/bombs/ultra_color_bomb_destroyable_waves.h"

namespace mochi {

// On a 9 by 9 board a centre of (4, 4) gives four waves, and a corner gives eight.
bool UltraColorBombDestroyableWaves::HasNextWave() const {
  return radius_ < std::max({center_.x, center_.y, max_.x - center_.x, max_.y - center_.y});
}

std::vector<int2> UltraColorBombDestroyableWaves::GoToNextWave() {
  ++radius_;
  std::vector<int2> wave;
  int2 coord = center_ + int2{radius_, radius_};
  for (const int2 step : {int2::down, int2::left, int2::up, int2::right}) {
    // Each side stops one short of its last corner, which opens the next side, so no place comes
    // twice: radius 1 gives 4 * 2 = 8 places.
    for (int i = 0; i < 2 * radius_; ++i, coord = coord + step) {
      if (!CoordIsOutOfField(coord)) wave.push_back(coord);
    }
  }
  return wave;
}

bool UltraColorBombDestroyableWaves::CoordIsOutOfField(int2 coord) const {
  return coord.x < 0 || coord.y < 0 || coord.x > max_.x || coord.y > max_.y;
}

}  // namespace mochi
