#include "m3/flow/lives/lives.h"

#include "app/save/player.h"
#include "app/stocks/stocks.h"
#include "core/time_service.h"
#include "support/test_configs.h"

namespace mochi {
namespace {

struct SetClock : ITimeService {
  std::tm Now() const override { return {}; }
  uint32_t stamp() const override { return now; }

  uint32_t now = 1'000'000;
};

class LivesTest : public testing::Test {
 protected:
  LivesTest() { lives->Start(configs->Get<ConfLives>("@lives"), configs->GetIdBy("@life")); }

  void Pass(int seconds) {
    clock->now += seconds;
    lives->Update();
  }
  void Spend(int count) {
    for (int i = 0; i < count; ++i) lives->PayForStartM3();
  }

  Ref<ExtensibleConfigs> configs = test::MakeConfigs(R"(
ConfLives lives: {regen_time: 100, max: 5}
ProtoStock life: {}
ProtoInfiniteLife hour: {duration: 3600}
)");
  Ref<Stocks> stocks = New<Stocks>(configs);
  Ref<SetClock> clock = New<SetClock>();
  Ref<Lives> lives = New<Lives>(stocks, clock, New<Player>());
};

TEST_F(LivesTest, GrowBackFromTheFirstOneSpentAndNeverByASetBackClock) {
  EXPECT_EQ(lives->GetAmount(), 5u);
  Pass(5000);
  Spend(5);
  EXPECT_FALSE(lives->CanPlayM3());
  EXPECT_THROW(lives->PayForStartM3(), Exception);

  Pass(99);
  EXPECT_EQ(lives->SecondsUntilNextLife(), 1u);
  Pass(151);
  EXPECT_EQ(lives->GetAmount(), 2u);
  EXPECT_EQ(lives->SecondsUntilNextLife(), 100u);

  // Before the next update a clock set back leaves no more than a life's span, and after it nothing is earned.
  clock->now -= 10'000;
  EXPECT_EQ(lives->SecondsUntilNextLife(), 100u);
  Pass(0);
  EXPECT_EQ(lives->GetAmount(), 2u);
  EXPECT_EQ(lives->SecondsUntilNextLife(), 100u);
  Pass(10'000);
  EXPECT_EQ(lives->GetAmount(), 5u);
}

TEST_F(LivesTest, InfiniteLifeAddsUpRefillsAndMakesStartsFree) {
  Spend(3);
  stocks->Get("@hour")->Add(2);
  Pass(200);
  stocks->Get("@hour")->Add(1);
  EXPECT_EQ(lives->GetInfiniteLifeDuration(), 3 * 3600u - 200);
  EXPECT_EQ(stocks->GetAmount("@hour"), 0u);
  Spend(9);
  EXPECT_EQ(lives->GetAmount(), 5u);
  Pass(3 * 3600);
  Spend(1);
  EXPECT_EQ(lives->GetAmount(), 4u);
}

TEST_F(LivesTest, StayWithinAMaximumThatOthersChange) {
  Disposable lowered = lives->modifiable_max_lives->AddModifier([](uint32_t max) { return max - 2; });
  lives->RemoveLivesOverflow();
  lives->OnVictoryM3();
  EXPECT_EQ(lives->GetAmount(), 3u);
  lowered.Dispose();
  lives->RestoreLives(3);
  EXPECT_EQ(lives->GetAmount(), 3u);
  lives->RestoreLives(2);
  EXPECT_EQ(lives->GetAmount(), 5u);
}

// A config may ask for any number of lives and any pace: the lives that grew back while the game was away come in one
// change, however many they are, and a pace of 0 fills them at once.
TEST(Lives, ThatGrewBackWhileAwayComeInOneChangeWhateverTheConfigAsks) {
  struct Case {
    uint32_t regen_time;
    uint32_t away;
    uint32_t lives;
  };
  constexpr uint32_t kMost = 1'000'000;
  for (const auto& [regen_time, away, lives] :
       {Case{1, 4'000'000, kMost}, Case{1, 300'000, 300'000}, Case{0, 1, kMost}, Case{7, 700, 100}}) {
    const Ref<ExtensibleConfigs> configs = test::MakeConfigs(
        Format("ConfLives lives: {{regen_time: {0}, max: {1}}}\nProtoStock life: {{}}", regen_time, kMost));
    const Ref<Stocks> stocks = New<Stocks>(configs);
    const Ref<SetClock> clock = New<SetClock>();
    const Ref<Lives> subject = New<Lives>(stocks, clock, New<Player>());
    subject->Start(configs->Get<ConfLives>("@lives"), configs->GetIdBy("@life"));
    subject->PayForStartM3();
    stocks->Add(configs->GetIdBy("@life"), -int64_t{kMost});
    int changes = 0;
    stocks->OnChange.Subscribe(NoOwner(), [&](Stock&) { ++changes; });
    clock->now += away;
    subject->Update();
    EXPECT_EQ(subject->GetAmount(), lives) << regen_time << " " << away;
    EXPECT_EQ(changes, 1) << regen_time << " " << away;
  }
}

// The save holds only the end of unlimited play. A clock set back, while the game runs or while it was away since its
// last save, leaves the time that was left at the latest moment known, shown and played, and never more; the time
// bought is kept whole.
TEST(Lives, UnlimitedPlayAfterAClockSetBackLastsWhatWasLeftAndNoMore) {
  struct Saved : Object, IM3LifeDataStorage {
    void SetLastLifeRegenTime(uint32_t time) override { regen = time; }
    uint32_t GetLastLifeRegenTime() const override { return regen; }
    void SetInfiniteLifeUntil(uint32_t stamp) override { until = stamp; }
    uint32_t GetInfiniteLifeUntil() const override { return until; }
    uint32_t GetLastSessionStamp() const override { return last_save; }

    uint32_t regen = 0, until = 0, last_save = 0;
  };
  constexpr uint32_t kDay = 86'400, kStart = 1'000'000;
  const Ref<ExtensibleConfigs> configs = test::MakeConfigs(R"(
ConfLives lives: {regen_time: 100, max: 5}
ProtoStock life: {}
ProtoInfiniteLife hour: {duration: 3600}
)");
  const struct {
    const char* what;
    uint32_t last_save;  // Of the game as it starts.
    uint32_t until;      // As it was saved.
    int32_t set_back;    // While it runs, after an hour bought, or 0.
    uint32_t left;       // Once the clock went back.
  } cases[] = {
      {"set back while it runs", 0, 0, -int32_t{kDay}, 3600 - 600},
      {"set back while it was away", kStart + kDay, kStart + kDay + 1800, 0, 1800},
      {"set back past a span that had ended", kStart + kDay, kStart + 1800, 0, 0},
      {"set back twice", kStart + kDay, kStart + kDay + 1800, -int32_t{kDay}, 3600 + 1800 - 600},
  };
  for (const auto& row : cases) {
    const Ref<Stocks> stocks = New<Stocks>(configs);
    const Ref<SetClock> clock = New<SetClock>();
    clock->now = kStart;
    const auto saved = New<Saved>();
    saved->regen = kStart;
    saved->until = row.until;
    saved->last_save = row.last_save;
    const Ref<Lives> lives = New<Lives>(stocks, clock, saved);
    lives->Start(configs->Get<ConfLives>("@lives"), configs->GetIdBy("@life"));
    if (row.set_back != 0) {
      stocks->Get("@hour")->Add(1);
      clock->now += 600;
      lives->Update();
      clock->now = static_cast<uint32_t>(int64_t{clock->now} + row.set_back);
      EXPECT_EQ(lives->GetInfiniteLifeDuration(), row.left) << row.what << ", before the lives see it";
      lives->Update();
    }
    EXPECT_EQ(lives->GetInfiniteLifeDuration(), row.left) << row.what;
    EXPECT_EQ(lives->IsInfiniteLifeActive(), row.left > 0) << row.what;
    clock->now += row.left;
    lives->Update();
    EXPECT_EQ(lives->GetInfiniteLifeDuration(), 0u) << row.what;
    clock->now += 1;
    lives->Update();
    EXPECT_FALSE(lives->IsInfiniteLifeActive()) << row.what << ": played past what was left";
  }
}

}  // namespace
}  // namespace mochi
