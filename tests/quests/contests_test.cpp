/*
 * Checks how modifiers fold over a base value, and how a flea contest from the factory reads its
 * clock, keeps its progress and holds its conditions. The fixture builds contests from two small
 * configs and hands them one settable clock, so a test moves time by writing `now` and asking the
 * contest again. State goes in through Load with a hand-filled row and comes back through Save or
 * the contest's getters.
 */
#include "core/modifiable_value.h"
#include "core/time_service.h"
#include "quests/contests/contest_conditions.h"
#include "quests/contests/flea_contest.h"
#include "support/test_configs.h"

namespace mochi {
namespace {

// Time stands still until a test assigns `now`. Now() gives an empty std::tm, so only code that
// reads stamp() gets a meaningful time from it.
struct SetClock : ITimeService {
  std::tm Now() const override { return {}; }
  uint32_t stamp() const override { return now; }

  uint32_t now = 0;
};

// Adds the steps as modifiers in the given order and reads the folded value. It then disposes the
// holds and expects `initial` again, so each call also tests removal.
uint32_t Fold(uint32_t initial, const std::vector<std::pair<EnumModifierType, uint32_t>>& steps) {
  const Ref<ModifiableValue<uint32_t>> value = New<ModifiableValue<uint32_t>>(initial);
  std::vector<Disposable> holds;
  for (const auto& [type, amount] : steps) {
    const Ref<Modifier<uint32_t>> modifier = UintModifier::Make(type, amount);
    // The lambda captures the Ref by value, so the modifier lives as long as the callback does.
    holds.push_back(value->AddModifier([modifier](uint32_t v) { return modifier->Modify(v); }));
  }
  const uint32_t result = value->GetValue();
  for (Disposable& hold : holds) hold.Dispose();
  EXPECT_EQ(value->GetValue(), initial);
  return result;
}

TEST(ContestModifiers, FoldInOrderAndStopAtZero) {
  using enum EnumModifierType;
  EXPECT_EQ(Fold(5, {}), 5u);
  // 5 - 7 stops at 0 instead of wrapping, and + 3 then gives 3. In the other order 5 + 3 - 7 gives
  // 1.
  EXPECT_EQ(Fold(5, {{SUB, 7}, {ADD, 3}}), 3u);
  EXPECT_EQ(Fold(5, {{ADD, 3}, {SUB, 7}}), 1u);
  EXPECT_EQ(Fold(5, {{SUB, 1}, {ADD, 2}}), 6u);
  EXPECT_THROW(UintModifier::Make(static_cast<EnumModifierType>(9), 1)->Modify(5), std::out_of_range);

  // Taking out the first of two leaves the second folded from the initial value; a second disposal is harmless.
  const Ref<ModifiableValue<uint32_t>> value = New<ModifiableValue<uint32_t>>(5);
  const auto hold = [&](EnumModifierType type, uint32_t amount) {
    const Ref<Modifier<uint32_t>> modifier = UintModifier::Make(type, amount);
    return value->AddModifier([modifier](uint32_t v) { return modifier->Modify(v); });
  };
  Disposable first = hold(SUB, 1), second = hold(ADD, 2);
  EXPECT_EQ(value->GetValue(), 6u);
  // The copy stands for the same hold as `first`, so disposing it later must leave 5 + 2 = 7
  // alone.
  Disposable again = first;
  first.Dispose();
  EXPECT_EQ(value->GetValue(), 7u);
  again.Dispose();
  EXPECT_EQ(value->GetValue(), 7u);
  second.Dispose();
  EXPECT_EQ(value->GetValue(), 5u);

  ConfModifier lower{};
  lower.type = SUB;
  lower.value = 2;
  EXPECT_EQ(ModifierExtensions::Format(&lower), "-2");
  EXPECT_EQ(ModifierExtensions::Format(nullptr), "");
  // Only the lives can be changed, and a config that names something else says so.
  EXPECT_THROW(ModifierExtensions::Apply(ConfModifier{}), std::out_of_range);
}

class FleaContestTest : public testing::Test {
 protected:
  // The number only selects a config: any nonzero duration gives the one of 100, and 0 gives the
  // one without a duration.
  Ref<FleaContest> Make(uint32_t duration) {
    const auto conf = configs->Get<ConfFleaContest>(duration ? "@timed" : "@endless");
    return ContestFactory::Create(conf, clock).As<FleaContest>();
  }

  Ref<ExtensibleConfigs> configs = test::MakeConfigs(R"(
ConfFleaContest timed: {type: FLEA, duration: 100, fleas_goal: 10, conditions: {type: TIME_BETWEEN_CONTEST, value: 50}}
ConfFleaContest endless: {type: FLEA, fleas_goal: 10}
)");
  Ref<SetClock> clock = New<SetClock>();
};

// A contest is had only from the factory, which gives it the conditions of its config.
static_assert(!std::is_constructible_v<FleaContest, ConfRef<ConfFleaContest>, Ref<ITimeService>>);

TEST_F(FleaContestTest, ComesWithTheConditionsOfItsConfig) {
  const Ref<FleaContest> repeated = Make(100);
  EXPECT_TRUE(repeated->is_repeated());
  EXPECT_FALSE(Make(0)->is_repeated());

  DataContest row;
  row.start_time = 1000;
  repeated->Load(row, nullptr);
  // The run ends at 1000 + 100 and the wait at 1150, so 1149 is the last stamp at which the
  // contest must still be waiting.
  clock->now = 1149;
  repeated->Update();
  EXPECT_EQ(repeated->status(), EnumContestStatus::WAITING) << "the wait after the last run is not over";
}

// A clock set back before the start must not end the contest at once.
TEST_F(FleaContestTest, TimeIsOverOnlyOnceTheDurationHasPassed) {
  const Ref<FleaContest> timed = Make(100), endless = Make(0);
  DataContest row;
  row.status = EnumContestStatus::ACTIVE;
  row.start_time = 1000;
  timed->Load(row, nullptr);
  endless->Load(row, nullptr);
  // At 999 an unsigned 999 - 1000 would wrap to a huge elapsed time. 1099 is 99 into the run, and
  // 1100 is the first stamp at which the 100 have passed.
  for (const auto& [now, over] : std::vector<std::pair<uint32_t, bool>>{{999, false}, {1099, false}, {1100, true}}) {
    clock->now = now;
    EXPECT_EQ(timed->IsTimeOver(), over) << now;
  }
  clock->now = UINT32_MAX;
  EXPECT_FALSE(endless->IsTimeOver());
}

TEST_F(FleaContestTest, KeepsItsProgressInItsRowAndNeverCountsBelowNone) {
  const Ref<FleaContest> contest = Make(100);
  DataContest row;
  row.status = EnumContestStatus::ACTIVE;
  row.start_window_showed = 1;
  // 14 is above the goal of 10, so the fleas left must read 0 and not a wrapped 10 - 14, while
  // Save still returns the full 14.
  row.current_progress = 14;
  row.start_time = 500;
  row.start_level = 16;
  contest->Load(row, nullptr);
  EXPECT_EQ(contest->fleas_left(), 0u);
  EXPECT_TRUE(contest->is_start_window_showed());

  const DataContest saved = contest->Save();
  EXPECT_EQ(saved.current_progress, 14u);
  EXPECT_EQ(saved.start_window_showed, 1u);
  EXPECT_EQ(saved.start_time, 500u);
  EXPECT_EQ(saved.start_level, 16u);
  EXPECT_EQ(saved.status, EnumContestStatus::ACTIVE);
}

// The contest owns its conditions, so the one that looks back at it must not keep it.
TEST_F(FleaContestTest, TheWaitBetweenRunsLeavesTheContestFree) {
  Ref<FleaContest> contest = Make(100);
  const Ref<ICondition> wait = New<TimeBetweenContestsCondition>(50, contest);
  EXPECT_TRUE(wait->Check()) << "It never ran";
  // A Link does not keep its target alive. It must read false although `wait` still exists, which
  // fails if the condition holds a strong reference.
  const Link<IContest> watched = contest;
  contest = nullptr;
  EXPECT_FALSE(watched);
}

}  // namespace
}  // namespace mochi
