/*
 * Checks how satiety wears off with time and how thoughts are chosen, without starting the whole
 * game. Satiety is built from a saved stamp and value against a clock that stands still, so the
 * elapsed time is the gap between the two stamps. Thoughts are run second by second with a seeded
 * random source, while a subscriber records what is announced.
 */
#include <gmock/gmock.h>

#include "pet/model/satiety.h"
#include "pet/model/thoughts.h"
#include "support/frames.h"
#include "support/test_configs.h"

namespace mochi {
namespace {

constexpr uint32_t kHour = 3600;
constexpr uint32_t kNow = 1'700'000'000;

struct StoppedClock : TimeService {
  uint32_t stamp() const override { return kNow; }
};

Ref<Satiety> FedAt(uint32_t stamp, uint32_t value, uint32_t interval = kHour) {
  const auto configs =
      test::MakeConfigs(Format("ProtoCatNeedsTable needs:\n  max_satiety: 6\n  decrease_interval: {0}", interval));
  return New<Satiety>(New<StoppedClock>(), configs->Get<ProtoCatNeedsTable>("@needs"), stamp, value);
}

TEST(Satiety, FallsByWholeIntervalsAndFoodRestartsTheClock) {
  struct Case {
    const char* what;
    uint32_t stamp, value, food;
    uint32_t value_after, seconds_left;
  };
  // In the second case 5 * 3600 / 2 = 9000 seconds have passed: two whole hours take 5 to 3, and
  // the odd 1800 seconds are dropped, which leaves 3 * 3600. In the fifth, three due steps take 4
  // to 1 and the food makes it 3; food that skipped those steps would give 6.
  const Case cases[] = {
      {"too soon", kNow - 600, 5, 0, 5, 5 * kHour - 600},
      {"the rest of an interval is forgiven", kNow - 5 * kHour / 2, 5, 0, 3, 3 * kHour},
      {"never below 0", kNow - 9 * kHour, 5, 0, 0, 0},
      {"the clock was set back", kNow + 9 * kHour, 5, 0, 5, 5 * kHour},
      {"steps that are due come before the food", kNow - 3 * kHour - 600, 4, 2, 3, 3 * kHour},
      {"never above the ceiling", kNow - 600, 9, UINT32_MAX, 6, 6 * kHour},
  };
  for (const Case& c : cases) {
    const Ref<Satiety> satiety = FedAt(c.stamp, c.value);
    // Add gets no Update before it, so it has to settle the overdue steps itself.
    c.food > 0 ? satiety->Add(c.food) : satiety->Update();
    EXPECT_EQ(satiety->satiety_value(), c.value_after) << c.what;
    EXPECT_EQ(satiety->GetRemainingTime(), c.seconds_left) << c.what;
  }
  // With no Update first, five hours of satiety less nine hours passed would be negative, and the
  // answer has to stop at 0.
  EXPECT_EQ(FedAt(kNow - 9 * kHour, 5)->GetRemainingTime(), 0);
  // Asked before the next update, a clock set back still leaves no more than the whole span.
  EXPECT_EQ(FedAt(kNow + 9 * kHour, 5)->GetRemainingTime(), 5 * kHour);
  // An interval of 0, which would divide by it, is outside the config's bounds, which keep its default of an hour.
  EXPECT_EQ(FedAt(kNow, 1, /*interval=*/0)->GetRemainingTime(), kHour);
}

TEST(Thoughts, TheChooserKeepsAForcedThoughtAndHasAOneOffOnlyOnce) {
  Random::Seed(1);
  const Ref<Thought> silence = New<NoThought>(), one_off = New<NoThought>(), usual = New<NoThought>();
  silence->force = one_off->once = true;
  const auto thoughts = New<Thoughts>(std::vector{one_off, usual});
  thoughts->Think(silence);
  std::vector<Ref<Thought>> had;
  // Subscribed after the forced thought is set, so that thought is not recorded and the list shows
  // just what Update brings.
  thoughts->OnNewThought.Subscribe(thoughts, [&](const Ref<Thought>& thought) { had.push_back(thought); });
  const auto ponder = [&] {
    for (int second = 0; second < 300; ++second) {
      test::RunSeconds(1);
      thoughts->Update();
    }
  };

  ponder();
  EXPECT_TRUE(had.empty());
  // Lifts the forced thought; while it held, 300 seconds of updates announced nothing.
  thoughts->Think(nullptr);
  ponder();
  EXPECT_EQ(std::ranges::count(had, one_off), 1);
  EXPECT_GT(std::ranges::count(had, usual), 1);
  EXPECT_GT(std::ranges::count(had, Thought::Null()), 0);
}

}  // namespace
}  // namespace mochi
