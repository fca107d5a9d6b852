// The saved side of the home: room levels, decor and covers.
#include <gmock/gmock.h>

#include "config/homes.h"
#include "data/runtime/record_bytes.h"
#include "home/covers/covered_decor.h"
#include "home/covers/covered_decor_collection.h"
#include "home/decor/stuff_collection.h"
#include "home/rooms/room_level.h"
#include "support/log_capture.h"
#include "support/test_configs.h"

namespace mochi {
namespace {

using testing::SizeIs;

constexpr uint32_t kGoneProto = 12345;

Ref<ExtensibleConfigs> DecorConfigs() {
  return test::MakeConfigs("ProtoDecor decor/stool: {}\nProtoCoveredDecor covers/stool: {decor: decor/stool}");
}

// A cost is that of one level, not a running total: {100, 200, 300} puts the levels at 100, 300
// and 600.
Ref<RoomLevel> RoomWithCosts(std::initializer_list<int> costs) {
  ProtoRoom proto;
  for (const int cost : costs) proto.levels.emplace_back().xp = cost;
  return New<RoomLevel>(MakeConf(proto));
}

TEST(RoomLevel, TheLevelFollowsTheExperience) {
  const Ref<RoomLevel> room = RoomWithCosts({100, 200, 300});
  // Experience, level, offset, next. At 299 the room is still at level 1, since level 2 starts at
  // 300; at 1000 the level stays at 3 and the bounds stay those of the last level, 300 and 600.
  const std::array<int, 4> cases[] = {{0, 0, 0, 100}, {100, 1, 100, 300}, {299, 1, 100, 300}, {1000, 3, 300, 600}};
  for (const auto& expected : cases) {
    room->Load({.xp = static_cast<uint32_t>(expected[0])});
    EXPECT_EQ((std::array<int, 4>{expected[0], room->level(), room->xp_offset(), room->xp_next()}), expected);
  }
  // Taking more than there is stops at 0, so 150 is what the room then has. Progress is counted
  // from 0 and not from the offset: 150 of 300 is 0.5, where 50 of 200 would give 0.25.
  room->TakeXP(5000);
  room->AddXP(150);
  EXPECT_EQ(room->xp_progress(), 0.5f);
}

// A world's experience and a config's costs are numbers of 32 bits of their own: neither turns the level round.
TEST(RoomLevel, ExperiencePastTwoToTheThirtyOneAndCostsThatAddUpPastItKeepTheLevel) {
  const Ref<RoomLevel> room = RoomWithCosts({100, 200, 300});
  room->Load({.xp = 3'000'000'000});
  EXPECT_EQ(room->level(), 3);
  // 600 - 3'000'000'000 does not fit 32 bits: wrapped, it would come out as 1'294'967'896, above
  // 0.
  EXPECT_LT(room->xp_remaining(), 0) << "past the last level";
  // The sum stops at the top of the range; wrapped, it would be 2'999'999'999.
  room->AddXP(UINT32_MAX);
  EXPECT_EQ(room->xp_value(), UINT32_MAX);
  EXPECT_EQ(room->level(), 3);

  // The first two costs add up to 4'294'967'294, just what is loaded, so level 2 is reached
  // exactly. The third ends at 4'294'967'299, past 32 bits, and xp_next reports INT32_MAX in its
  // place.
  const Ref<RoomLevel> costly = RoomWithCosts({INT32_MAX, INT32_MAX, 5});
  costly->Load({.xp = UINT32_MAX - 1});
  EXPECT_EQ(costly->level(), 2);
  EXPECT_EQ(costly->xp_next(), INT32_MAX);
  EXPECT_EQ(costly->xp_progress(), 1);
}

TEST(RoomLevel, ARoomWithoutLevelsHasNoProgress) {
  // In both rooms the goal is 0 experience, and progress has to come out as 0 and not as a
  // division by it.
  for (const Ref<RoomLevel>& room : {RoomWithCosts({}), RoomWithCosts({0})}) {
    room->AddXP(5);
    EXPECT_EQ(room->level(), 1);
    EXPECT_EQ(room->conf().xp, 0);
    EXPECT_EQ(room->xp_progress(), 0);
  }
}

TEST(StuffCollection, SavesWhatItLoadedAndWhatWasAccepted) {
  const test::LogCapture log;
  const uint32_t stool = Configs::ID("@decor/stool");
  // The second row has a proto that the configs lack. It gives the one error and no Stuff, but is
  // kept, to be saved back byte for byte.
  const std::vector<DataStuff> loaded = {{0, 5, stool, 1, 2, 3, 4, 1.5f, 90, 6, "blue", "seat"},
                                         {0, 9, kGoneProto, 1, 7, 8, 9, 1, 0, 0, "", "lost"}};
  const auto stuff = New<StuffCollection>(DecorConfigs());
  stuff->Load(loaded, /*additive=*/false);
  EXPECT_THAT(log.errors, SizeIs(1));
  EXPECT_THAT(stuff->GetStuffInLocation(1), SizeIs(1));

  const Ref<Stuff> on_trial = stuff->CreateNew(stool, "", kZero, 2, /*accepted=*/false);
  EXPECT_EQ(on_trial->id, 10u) << "A row that was skipped keeps its id";
  std::vector<DataStuff> saved;
  stuff->Save(saved);
  // These are the two loaded rows: the stuff on trial stays out until accepted is set.
  ASSERT_THAT(saved, SizeIs(2));
  for (const int i : {0, 1}) EXPECT_EQ(ToBytes(saved[i]), ToBytes(loaded[i]));

  on_trial->accepted = true;
  stuff->Save(saved);
  EXPECT_THAT(saved, SizeIs(3));
  // A load that is not additive drops the kept row of the unknown proto too, and Save replaces
  // what the vector held.
  stuff->Load({}, /*additive=*/false);
  stuff->Save(saved);
  EXPECT_THAT(saved, SizeIs(0));
}

TEST(CoveredDecorCollection, NumbersNewStatesPastEveryLoadedRow) {
  const test::LogCapture log;
  const auto configs = DecorConfigs();
  const auto proto = configs->Get<ProtoCoveredDecor>("@covers/stool");
  const std::vector<DataCoveredDecor> loaded = {{0, 2, proto->id, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                                {.id = 7, .proto_id = kGoneProto, .location_id = 1}};
  const auto covers = New<CoveredDecorCollection>(configs);
  covers->Load(loaded);
  EXPECT_THAT(covers->GetDataList(1), SizeIs(1));

  const auto added = New<CoveredDecorState>(proto);
  covers->Add(added);
  // Adding the same state again changes nothing: the id stays 8, one past the 7 of the skipped
  // row. A copy has that id too but is another object, and is refused.
  covers->Add(added);
  EXPECT_EQ(added->id, 8u);
  EXPECT_ANY_THROW(covers->Add(New<CoveredDecorState>(*added)));
  covers->Remove(added);

  std::vector<DataCoveredDecor> saved;
  covers->Save(saved);
  ASSERT_THAT(saved, SizeIs(2));
  for (const int i : {0, 1}) EXPECT_EQ(ToBytes(saved[i]), ToBytes(loaded[i]));
}

// A world may hold an id at the top of the range: a new row then takes the least free id, not 0 and not another's.
TEST(StuffCollection, NewRowsAfterAnIdAtTheTopOfTheRangeTakeFreeIds) {
  const auto configs = DecorConfigs();
  const uint32_t stool = Configs::ID("@decor/stool");
  const auto cover = configs->Get<ProtoCoveredDecor>("@covers/stool");
  const std::vector<uint32_t> loaded = {UINT32_MAX, 1, 3};
  const auto stuff = New<StuffCollection>(configs);
  const auto covers = New<CoveredDecorCollection>(configs);
  std::vector<DataStuff> stuff_rows;
  std::vector<DataCoveredDecor> cover_rows;
  for (const uint32_t id : loaded) {
    stuff_rows.push_back({.id = id, .proto_id = stool, .location_id = 1});
    cover_rows.push_back({.id = id, .proto_id = cover->id, .location_id = 1});
  }
  stuff->Load(stuff_rows, /*additive=*/false);
  covers->Load(cover_rows);
  for (int i = 0; i < 2; ++i) {
    stuff->CreateNew(stool, "", kZero, 1, /*accepted=*/true);
    covers->Add(New<CoveredDecorState>(cover));
  }
  stuff->Save(stuff_rows);
  covers->Save(cover_rows);
  const auto ids = [](const auto& rows) {
    std::vector<uint32_t> ids;
    for (const auto& row : rows) ids.push_back(row.id);
    return ids;
  };
  // Loaded rows come first, in their order. The new ones take 2 and then 4, as 3 is in use.
  const std::vector<uint32_t> expected = {UINT32_MAX, 1, 3, 2, 4};
  EXPECT_EQ(ids(stuff_rows), expected);
  EXPECT_EQ(ids(cover_rows), expected);
}

TEST(CoveredDecor, TheDustFitsTheDecorUnlessItsHeightIsFarOff) {
  // The widths give 3 / 2 = 1.5 for x and z alike, and the heights 1.8 / 1, times 0.15, give 0.27.
  // A height ratio of 4 is too far off, and the scale falls back to {1, 0.15, 1}.
  EXPECT_TRUE(Approximately(CoveredDecor::CorrectFxScale({2, 1, 1}, {3, 1.8f, 1}), Vec3(1.5f, 0.27f, 1.5f)));
  EXPECT_TRUE(Approximately(CoveredDecor::CorrectFxScale({2, 1, 1}, {3, 4, 1}), Vec3(1, 0.15f, 1)));
}

}  // namespace
}  // namespace mochi
