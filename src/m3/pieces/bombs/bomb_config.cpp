/*
 * Turns a bomb's text pattern into offsets from the bomb, once, at construction. The two queries
 * then add those offsets to a position on the board, one for the cells hit and one for the cells
 * that receive thrown jam.
 */
#include "m3/pieces/bombs/bomb_config.h"

#include "config/m3_settings.h"
#include "core/log.h"

namespace mochi {
namespace {

constexpr char BASE_SYMBOL = 'X';
constexpr char HIT_SYMBOL = '1';
constexpr int kJamReachAcross = 3;
constexpr int kJamReachUpright = 2;

}  // namespace

BombConfig::BombConfig(const ConfBomb& conf)
    : chip_type(conf.chip_type),
      explosion_wave_radius(conf.explosion_wave_radius),
      explosion_wave_force(conf.explosion_wave_force),
      target_pos_offsets_(ParseTargetArea(conf)) {}

std::vector<int2> BombConfig::ParseTargetArea(const ConfBomb& conf) {
  const std::vector<std::string>& rows = conf.target_area;
  // An even count has no middle row. Zero is even too, so an empty pattern stops here, before
  // rows[middle] is read.
  if (rows.size() % 2 == 0) {
    Log::Error("Invalid target_area for " + conf.chip_type);
    return {};
  }
  const int middle = static_cast<int>(rows.size() / 2);
  // The base is sought in the middle row alone, and the first match counts.
  const size_t base = rows[middle].find(BASE_SYMBOL);
  if (base == std::string::npos) {
    Log::Errorf("Unable find base position for {0}. Looking in row[{1}/{2}]='{3}' for X", conf.chip_type, middle,
                rows.size(), rows[middle]);
    return {};
  }

  std::vector<int2> offsets;
  for (int y = 0; y < std::ssize(rows); ++y) {
    for (int x = 0; x < std::ssize(rows[y]); ++x) {
      // With rows 111, 1X1, 111 both middle and base are 1, so the first character of the first
      // row gives (-1, -1). The X itself adds no offset, so the bomb's own cell is not among the
      // targets.
      if (rows[y][x] == HIT_SYMBOL) offsets.push_back({x - static_cast<int>(base), y - middle});
    }
  }
  return offsets;
}

void BombConfig::GetExplodeTargetPositions(std::vector<int2>& positions, int2 bomb, int max_x, int max_y) const {
  for (const int2 offset : target_pos_offsets_) {
    const int2 position = bomb + offset;
    // Both limits are inclusive and negative coordinates pass, so a caller must look the cell up
    // before using it.
    if (position.x <= max_x && position.y <= max_y) positions.push_back(position);
  }
}

void BombConfig::GetJamTargetPositions(std::vector<int2>& positions, int2 bomb, int2 target) const {
  const int2 offset = target - bomb;
  if (std::ranges::count(target_pos_offsets_, offset) == 0) return;
  const auto walk = [&](int2 direction, int reach) {
    for (int step = 1; step <= reach; ++step) AddIfOffsetCorrect(positions, bomb, offset + direction * step);
  };
  // Take a hit at (1, 0) in a full pattern reaching two cells each way. To the right (2, 0) is
  // added while (3, 0) and (4, 0) are dropped; then (1, -1) and (1, -2) follow, as a zero offset
  // counts as left or down.
  walk(offset.x <= 0 ? int2::left : int2::right, kJamReachAcross);
  walk(offset.y <= 0 ? int2::down : int2::up, kJamReachUpright);
}

void BombConfig::AddIfOffsetCorrect(std::vector<int2>& positions, int2 base, int2 offset) const {
  if (std::ranges::count(target_pos_offsets_, offset) > 0) positions.push_back(base + offset);
}

}  // namespace mochi
