/*
 * Checks how a bomb's text pattern becomes offsets from its centre, how jam spreads over those
 * offsets, and how a rainbow's blast grows in rings. Pattern() builds the config that the parsing
 * tests pass on; the rings are walked wave by wave.
 */
#include "config/m3_settings.h"
#include "m3/pieces/bombs/bomb_config.h"
#include "m3/pieces/bombs/ultra_color_bomb_destroyable_waves.h"
#include "support/log_capture.h"

namespace mochi {
namespace {

using Places = std::vector<int2>;

ConfBomb Pattern(std::vector<std::string> rows) {
  ConfBomb conf;
  conf.chip_type = "Bomb1";
  conf.target_area = std::move(rows);
  return conf;
}

TEST(BombPattern, TheFirstRowIsTheLowestAndRowsMayDifferInLength) {
  // The X in the middle row is the origin. It stands at column 1 of row 1, which puts the last 1
  // of "0X01" at (2, 0).
  EXPECT_EQ(BombConfig::ParseTargetArea(Pattern({"1", "0X01", "01X"})), (Places{{-1, -1}, {2, 0}, {0, 1}}));
}

TEST(BombPattern, ABadOneIsLoggedAndHitsNothing) {
  const test::LogCapture log;
  EXPECT_EQ(BombConfig::ParseTargetArea(Pattern({"1X", "11"})), Places());
  EXPECT_EQ(BombConfig::ParseTargetArea(Pattern({"X", "111", "1"})), Places());
  EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr("Invalid target_area for Bomb1"),
                                               testing::HasSubstr("row[1/3]='111'")));
}

TEST(BombPattern, JamIsThrownThreeAcrossAndTwoUprightAndOverGaps) {
  // The pattern covers x = -5, -4, -2, -1 and y = 1 to 4. From -1 the reach ends at -4, so -5 is
  // left out; from (0, 1) it ends at (0, 3).
  const BombConfig config(Pattern({"", "", "", "", "11011X", "000001", "000001", "000001", "000001"}));
  const auto thrown_from = [&](int2 target) {
    Places places;
    config.GetJamTargetPositions(places, {0, 0}, target);
    return places;
  };
  EXPECT_EQ(thrown_from({-1, 0}), (Places{{-2, 0}, {-4, 0}}));
  EXPECT_EQ(thrown_from({0, 1}), (Places{{0, 2}, {0, 3}}));
  EXPECT_EQ(thrown_from({-3, 0}), Places());
}

TEST(RainbowWaves, CoverEveryOtherCellOnceInRingsOutwards) {
  for (const auto& [center, rings] : {std::pair(int2{4, 4}, 4), std::pair(int2{0, 0}, 8), std::pair(int2{7, 3}, 7)}) {
    UltraColorBombDestroyableWaves waves({9, 9}, center);
    // The centre goes in first, so a full cover of the 9 by 9 field comes to 81.
    std::set<int2> seen{center};
    int ring = 0;
    while (waves.HasNextWave()) {
      ++ring;
      for (const int2 place : waves.GoToNextWave()) {
        EXPECT_EQ(std::max(std::abs(place.x - center.x), std::abs(place.y - center.y)), ring);
        EXPECT_TRUE(seen.insert(place).second);
      }
    }
    EXPECT_EQ(ring, rings);
    EXPECT_EQ(seen.size(), 81u);
  }
}

}  // namespace
}  // namespace mochi
