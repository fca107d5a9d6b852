// What a level's rules do before there is a board: its source, first fill, colours, limit, export and profile.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/m3_level.h"
#include "config/m3_tables.h"
#include "config/store/extensible_configs.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "m3/core/field/field_profile.h"
#include "m3/core/generation/rigged_chip_generator.h"
#include "m3/core/goals/session_limitation.h"
#include "m3/core/goals/target_hits.h"
#include "m3/core/level/level.h"
#include "m3/core/level/level_config_helper.h"
#include "m3/core/profile/user_profile.h"
#include "m3/core/settings/config.h"
#include "m3/core/settings/project_parameters.h"
#include "pack/files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_assets.h"
#include "support/test_configs.h"

namespace mochi {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Goal = EnumMatchThreeGoal;

// Rows are parted by "/".
Ref<LevelProfile> MakeLevel(std::string board, const std::string& fields = "") {
  // The board stands inside a quoted string in the config, so a row break has to be written as a
  // backslash and an n, not as a real line break.
  for (size_t at; (at = board.find('/')) != board.npos;) board.replace(at, 1, "\\n");
  const auto configs =
      test::MakeConfigs(::fmt::format("ConfMatchThreeLevelInfo l: {{level: 7, board: \"{}\", {}}}", board, fields));
  return New<LevelProfile>(*configs->Get<ConfMatchThreeLevelInfo>("@l"));
}

// The places come in the order of the level's slots, which the expected lists rely on.
std::vector<int2> Generators(const LevelProfile& level) {
  std::vector<int2> places;
  for (const Ref<SlotSettings>& cell : level.slots) {
    if (cell->generator) places.push_back(cell->position);
  }
  return places;
}

TEST(LevelSource, SymbolsAddUpAndTheTopRowComesFirst) {
  // The first row written is y = 2. The middle row's first cell stacks a left wall, a level 2
  // block, jelly of level 3 and a creature mark in one word.
  const auto level = MakeLevel(". - )1 / |#2~3? r_ . / (1 Sp1 *2E", "goals: {Blue: 9, StoneCup: 2, SugarDrop: 3}");
  const FieldProfile field(*level);
  EXPECT_FALSE(field.GetSlot(1, 2));
  const SlotSettings& box = *field.GetSlot(0, 1);
  EXPECT_EQ(std::tuple(box.block_type, box.block_level, box.jelly_level), std::tuple("Block", 2, 3));
  EXPECT_EQ(box.teleport, int2::Null);
  // The entrance "(1" at (0, 0) holds the place of its exit ")1" at (2, 2). A cell that is no
  // entrance holds int2::Null.
  EXPECT_EQ(field.GetSlot(0, 0)->teleport, (int2{2, 2}));
  EXPECT_EQ(field.GetSlot(1, 0)->stone_level, 1);
  EXPECT_EQ(field.GetSlot(1, 1)->color_id, 0);
  EXPECT_THAT(level->wall_vertical, ElementsAre(int2{0, 1}));
  EXPECT_THAT(level->wall_horizontal, ElementsAre(int2{1, 1}));
  // Column 1 has a hole at the top, so its chips come in at (1, 1). Column 2 has no generator, as
  // its top cell is fed by the teleport.
  EXPECT_THAT(Generators(*level), ElementsAre(int2{0, 2}, int2{1, 1}));
  EXPECT_EQ(level->GetNthColorTarget(4), 9);
  EXPECT_EQ(level->GetNthStoneTarget(EnumStone::Cup), 2);
  EXPECT_EQ(level->target_sugar_drops_count, 3);

  // The arrows turn the flow: chips go up from (0, 0), right along the top row and down at (2, 1).
  // Only the start of that path makes new chips, although it lies in the bottom row.
  EXPECT_THAT(Generators(*MakeLevel("> > . / ^ - .")), ElementsAre(int2{0, 0}));
  // Rows of unequal length, an unknown symbol, and a teleport entrance and exit whose numbers do
  // not pair up.
  for (const char* mistake : {". . / .", ". Q", "(1 )2"}) EXPECT_THROW(MakeLevel(mistake), Exception) << mistake;
}

TEST(FirstFill, BreaksUpDrawnMatchesAndKeepsFixedOnes) {
  // The fill is random, so thirty seeds are tried. The row of holes keeps the random cells apart
  // from the three reds in the bottom row, which are written out and must stay a match.
  for (int seed = 0; seed < 30; ++seed) {
    Random::Seed(seed);
    const FieldProfile field(*MakeLevel(". . . . . / . . . . . / . . . . . / - - - - - / r r r - -",
                                        "colors: [Red, Green, Blue, Pink, White]"));
    for (const auto& [pos, cell] : field.slot_configs) {
      EXPECT_EQ(ChipNeighbourCounter::IsChipInCombination(field.slot_configs, pos), pos.y == 0)
          << FieldProfileExtensions::DumpField(field);
    }
  }
}

TEST(FirstFill, OnlySimpleChipsStartAsGrowingOnes) {
  // The huge portion would turn each chip that may start as a growing one. The bombs and sugar
  // chips keep colour 0, and the lone "." at x = 7 becomes 8. "F2" is given as a growing chip and
  // has 9.
  const auto level =
      MakeLevel("*1 *1 *1 D D D - . - F2",
                "colors: Red, goals: {Growing: 1}, initial_growing_portion: 1e6, growing_generation_options: 1");
  const FieldProfile field(*level);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(field.GetSlot(x, 0)->color_id, 0);
  EXPECT_EQ(field.GetSlot(7, 0)->color_id, 8);
  EXPECT_EQ(field.GetSlot(9, 0)->color_id, 9);
}

TEST(FirstFill, BadLevelDataIsAnErrorThatNamesTheLevel) {
  // The level is two cells wide, so x = 2 lies just outside it, as y = -1 does below. The others
  // are a width over the limit of 16 and colours out of range, with the plain and the rigged
  // generator.
  const std::function<void(LevelProfile&)> spoilers[] = {
      [](LevelProfile& level) { level.slots[0]->position = {2, 0}; },
      [](LevelProfile& level) { level.slots[0]->position = {0, -1}; },
      [](LevelProfile& level) { level.width = 17; },
      [](LevelProfile& level) { level.spawned_colors_ids = {9}; },
      [](LevelProfile& level) { level.random = EnumRandomType::Rigged, level.spawned_colors_ids = {12}; },
  };
  for (const auto& spoil : spoilers) {
    const auto level = MakeLevel(". .");
    spoil(*level);
    EXPECT_THAT([&] { FieldProfile field(*level); }, ThrowsMessage<Exception>(HasSubstr("level#7")));
  }
}

// A bundle, as a server may hand it out, with boards larger than any board: each is left out as the bundle is read,
// inline or stored apart, with a line that names it, and the rest of the bundle serves.
TEST(LevelSource, ABundleLeavesOutABoardThatNoBoardCanHold) {
  // Rows end in an escaped line break, as the text goes into a quoted config string.
  const auto board = [](int width, int height) {
    std::string rows;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) rows += x == 0 ? "." : " .";
      rows += "\\n";
    }
    return rows;
  };
  // One board is exactly at the limit, 16 * 16 = 256 cells. The other is too wide by one and only
  // two rows high, so a single side over the limit is enough.
  const std::string sixteen = board(16, 16), seventeen = board(17, 2);
  for (const char* stored : {"inline", "lz4", "raw"}) {
    SCOPED_TRACE(stored);
    const test::LogCapture log;
    const auto configs = test::MakeUncheckedConfigs(::fmt::format(R"(
ConfMatchThreeLevelInfo largest: {{level: 1, board: "{0}", stored: {2}}}
ConfMatchThreeLevelInfo wide: {{level: 2, board: "{1}", stored: {2}}}
ConfMatchThreeLevelInfo huge: {{level: 3, width: 1000, height: 1000, stored: {2}}}
)",
                                                                  sixteen, seventeen, stored));
    EXPECT_EQ(configs->Get<ConfMatchThreeLevelInfo>("@largest")->slots.size(), 256u);
    // A level that was left out is missing from the bundle, so asking for it throws an exception
    // that names it.
    EXPECT_THAT([&] { configs->Get<ConfMatchThreeLevelInfo>("@wide"); }, ThrowsMessage<Exception>(HasSubstr("@wide")));
    EXPECT_THAT(log.errors, testing::UnorderedElementsAre(
                                HasSubstr("the level @wide has a board of 17 x 2, and a board holds at most 16 x 16"),
                                HasSubstr("the level @huge has a board of 1000 x 1000")));
  }
}

TEST(ChipWeights, GoByColourIdAndAWeightlessColourIsNeverDrawn) {
  const FieldChipGenerator generator(
      *MakeLevel(".", "colors: [Red, LightBlue, Orange], spawned_colors_weights: [4, 1, 0]"));
  // A weight is looked up by the colour's id and not by its place in the list of colours. Light
  // blue, third among the ids, gets the third weight, 0, and orange, past the end of the weights,
  // gets 1.
  EXPECT_THAT(generator.colors(), ElementsAre(ChipWeight{1, 4}, ChipWeight{3, 0}, ChipWeight{6, 1}));
  Random::Seed(1);
  std::map<int32_t, int> drawn;
  for (int i = 0; i < 1000; ++i) ++drawn[generator.GetRandomColorChip()];
  // Red has 4 of the total weight of 5, so about 800 of 1000 draws.
  EXPECT_NEAR(drawn[1], 800, 50);
  EXPECT_EQ(drawn[3], 0);
}

TEST(RiggedBag, FavoursTheColourThatLeftTheBoard) {
  Random::Seed(1);
  RiggedChipGenerator::Reset(0);
  // Consume counts colours from 0 and Generate from 1, so the colour consumed here is the 2 that
  // is drawn below.
  for (int i = 0; i < 100; ++i) RiggedChipGenerator::Consume(1);
  std::map<int32_t, int> drawn;
  for (int i = 0; i < 60; ++i) ++drawn[RiggedChipGenerator::Generate(std::vector{1, 2, 3})];
  // An even bag would give each of the three colours 20 of the 60 draws.
  EXPECT_GT(drawn[2], 20);
  EXPECT_LE(std::max(drawn[1], drawn[3]), 20);
}

TEST(SessionLimitation, WarnsOnceAStepAndAgainAfterTimeIsAdded) {
  const auto limit = New<SessionLimitation>();
  std::vector<int32_t> warnings;
  limit->OnClockWarning.Subscribe(limit.get(), [&](int32_t warning) { warnings.push_back(warning); });
  limit->Restart(LevelProfile::main = MakeLevel(".", "limitation: Time, limit: 6"));
  // This leaves 3.5 of the 6 seconds. However long the step is, one update gives one warning, so
  // the second has to wait for the next update.
  limit->Update(2.5f);
  EXPECT_THAT(warnings, ElementsAre(1));
  limit->Update(0.1f);
  // The time left goes from 3.4 to 7.2 seconds, and the warnings start again from 1.
  limit->AddTime(3.8f);
  EXPECT_EQ(SessionLimitationExtensions::GetRewardingPowerupsCount(*limit), 4);
  // Eight seconds in steps of 0.1 run past the 7.2 that are left, so the five warnings come in
  // turn and the limit is reached.
  for (int i = 0; i < 80; ++i) limit->Update(0.1f);
  EXPECT_THAT(warnings, ElementsAre(1, 2, 1, 2, 3, 4, 5));
  EXPECT_TRUE(limit->IsReached());
}

TEST(SessionLimitation, ExtraMovesLiftTheLimitAndAreStillSpentAfterAStop) {
  const auto limit = New<SessionLimitation>();
  limit->Restart(MakeLevel(".", "limit: 2"));
  limit->AddMoves(-2);
  EXPECT_TRUE(limit->IsReached());
  limit->AddMoves(1);
  EXPECT_FALSE(limit->IsReached());
  // One move is left of the two that the level started with, hence a half.
  EXPECT_EQ(SessionLimitationExtensions::GetResource(*limit), 0.5f);
  limit->Stop();
  // After Stop the last move is still taken off, but running out no longer counts as reaching the
  // limit.
  limit->AddMoves(-1);
  EXPECT_EQ(limit->LeftMoves(), 0);
  EXPECT_FALSE(limit->IsReached());
}

TEST(TargetHits, AStoneAlsoCountsAsAnyStoneAndNothingCountsOutOfRange) {
  const auto hits = New<TargetHits>();
  Extensions::CountDestroyedStone(*hits, EnumStone::Cup);
  Extensions::CountDestroyedStone(*hits, EnumStone::Any);
  // The cup is counted under its own index, 2, and under 0, which stands for any stone. The hit on
  // any stone adds to index 0 alone, which makes 2 there.
  EXPECT_EQ(hits->GetHitsCount(Goal::Stone, 2), 1);
  EXPECT_EQ(hits->GetHitsCount(Goal::Stone, 0), 2);
  // An index too high, a negative one and a goal beyond the known kinds must throw instead of
  // being counted somewhere else.
  EXPECT_THROW(hits->Hit(Goal::Color, 16), Exception);
  EXPECT_THROW(hits->Hit(Goal::Color, -1), Exception);
  EXPECT_THROW(hits->Hit(Goal{12}, 0), Exception);
}

TEST(MatchThreeConfig, SortsCombinationsStablyAndKeysGoalsAndTips) {
  // The store is set on the shared Config, so the lookups below go through its instance.
  Config::UseStore(test::MakeConfigs(R"(
    ProtoMatchThreeSettings match_three/settings:
      combinations: [{priority: 3, count: 1}, {priority: 1, count: 2}, {priority: 2, count: 3}, {priority: 1, count: 4}]
      chips: [Bomb1]
      goals: {id: Stone, stone: Cup, butterfly: Butterfly}
    ConfTestLevelsGroupsTable match_three/levels_group_table:
      default_group: {tips: usual}
      marketing_group: {type: GROUP_B, tips: other}
    ConfTipsTable usual: {hints: [[5, five]]}
    ConfTipsTable other: {hints: [[1, early], [1, placed]]}
  )"));
  Config& config = Config::instance();
  std::vector<int> counts;
  for (const ConfCombination& combination : config.combinations()) counts.push_back(combination.count);
  // By priority, lowest first. The counts 2 and 4 share priority 1 and keep the order in which
  // they were listed.
  EXPECT_THAT(counts, ElementsAre(2, 4, 3, 1));
  EXPECT_EQ(ConfigExtensions::GetChipConfig(config, "Bomb1")->contentName, "Bomb1");
  EXPECT_EQ(config.GetGoal(Goal::Stone, 2).stone, EnumStone::Cup);
  EXPECT_THAT([&] { config.GetGoal(Goal::Jelly, -1); }, ThrowsMessage<Exception>(HasSubstr("Jelly and color=-1")));
  // Group A has no entry of its own and gets the default group's tips. Group B has its own table:
  // of two tips for level 1 the later one wins, and for level 5 it has none and does not fall back
  // to the default.
  EXPECT_EQ(ConfigExtensions::GetLevelHintImageName(config, 5, EnumMarketingGroup::GROUP_A), "@five");
  EXPECT_EQ(ConfigExtensions::GetLevelHintImageName(config, 1, EnumMarketingGroup::GROUP_B), "@placed");
  EXPECT_EQ(ConfigExtensions::GetLevelHintImageName(config, 5, EnumMarketingGroup::GROUP_B), std::nullopt);
}

TEST(LevelExport, WritesTemplateLevelsAsMacrosWithTheirGoalsMerged) {
  test::AddAssets(R"(
    levels/Level10: {Level: }
    levels/Level_9b:
      Level:
        profile:
          targets: [[Color, 2, 10], [Jelly, -1, 10], [Color, 2, 5], [Jelly, -1, 20], [Color, 2, 1]]
          slots: {position: [1, 2], chip: SimpleChip, tags: [a, b], teleport: [3, 4]}
  )");
  // The first level is expected to be 9, from the asset "Level_9b", although "Level10" is added
  // before it.
  const Ref<Level> level = Level::GetAllLevels().at(0);
  const test::TempDir folder;
  LevelConfigHelper::SaveLevelToConfig(level->profile, folder / "level");
  const std::string text = *pack::ReadFile(folder / "level");
  // Colour targets with the same colour are summed, 10 + 5 + 1 = 16, while the repeated jelly
  // target keeps its first value, 10. The texts are compared with their tabs and commas, as the
  // output is a template and its layout counts.
  for (const char* part :
       {"\t\"level\": 9,\n", "\t\"spawned_colors_weights\": [],\n", "\t\"entropy\": 0.1,\n",
        "\t\"spawned_stones\": [\n\t\t1,\n\t\t2,\n\t\t3\n\t],\n",
        "[\n\t\t<%GET_TARGET(3, 2, 16)%>,\n\t\t<%GET_TARGET(1, -1, 10)%>,\n\t],\n",
        R"(<%GET_SLOT(1, 2, 0, 3, 4, 0, -1, ["a", "b"], 2, "SimpleChip", 0, "", "", 0, 0, 4, 0, 0, -1, 0)%>,)"}) {
    EXPECT_THAT(text, HasSubstr(part));
  }
}

TEST(UserProfile, ReadsBackAndLosesOnlyAMalformedField) {
  // A new Preferences service replaces what an earlier test may have provided, so the first
  // profile read is empty.
  Provide<Preferences>(std::make_unique<Preferences>());
  SceneObject::Create("scene")->AddComponent<ProjectParameters>();
  const auto profile = UserProfileUtils::ReadProfileFromDevice();
  EXPECT_TRUE(profile->IsEmpty());
  EXPECT_THAT(profile->ToString(), HasSubstr("Daily reward: 1971-01-01"));
  profile->SetItem("life", 3);
  profile->SetScore(5, 120);
  // A lower score does not replace a better one, so level 5 keeps its 120.
  profile->SetScore(5, 100);
  profile->SetScore(4, 80);
  UserProfileUtils::WriteProfileOnDevice(*profile);
  EXPECT_EQ(Service<Preferences>().GetString("Profile_score"), "5:120;4:80");

  // A part without a value, a value that is no number, a level given twice, and a number too large
  // for 32 bits.
  for (const char* malformed : {"4:1;5", "4:x", "4:1;4:2", "4:99999999999"}) {
    const test::LogCapture log;
    Service<Preferences>().SetString("Profile_score", malformed);
    const auto read = UserProfileUtils::ReadProfileFromDevice();
    // One bad part drops the whole score field, even the well-formed "4:1" before it. The items
    // and the time of the last save are still read.
    EXPECT_TRUE(read->score.empty());
    EXPECT_EQ(read->GetItem("life"), 3);
    EXPECT_EQ(read->lastSave, profile->lastSave);
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("Profile_score")));
  }
}

}  // namespace
}  // namespace mochi
