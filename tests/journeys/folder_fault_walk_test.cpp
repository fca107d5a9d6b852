// A first start and a later one, with each folder that they make failing in turn as a full, read-only or broken disk
// fails it, once or from then on: the start neither crashes nor hangs, tells the player in their language what to
// do, and logs the reason once; once the disk is sound the next start goes on with nothing lost.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstring>
#include <optional>

#include "app/files/ext_files.h"
#include "app/game.h"
#include "app/stocks/stock_util.h"
#include "desktop/launch/start_failure.h"
#include "drive/prepared_game.h"
#include "engine/services/files.h"
#include "support/journey.h"
#include "support/log_capture.h"

namespace mochi {
namespace {

namespace fs = std::filesystem;
using drive::Driver;
using testing::HasSubstr;

enum class Start { First, Later };

struct Case {
  Start start;
  int error;
  bool from_then_on;
  const char* language;
};

// What the player is told to do, in the box of a game that cannot start and in the game's own windows.
struct Advice {
  const char* box;
  const char* window;
};

Advice AdviceIn(std::string_view language) {
  if (language == "ru") return {"Проверьте, что на диске есть место", "Освободите место"};
  return {"Check that the disk has room", "Free some space"};
}

std::vector<Case> EveryCase() {
  std::vector<Case> cases;
  for (const Start start : {Start::First, Start::Later}) {
    for (const int error : {ENOSPC, EROFS, EIO}) {
      for (const bool from_then_on : {false, true})
        cases.push_back({start, error, from_then_on, from_then_on ? "ru" : "en"});
    }
  }
  return cases;
}

std::string Name(const testing::TestParamInfo<Case>& info) {
  return fmt::format("{}Start_{}_{}", info.param.start == Start::First ? "First" : "Later",
                     strerrorname_np(info.param.error), info.param.from_then_on ? "FromThenOn" : "Once");
}

uint32_t Coins() { return StockUtil::GetAmount("@stock/money"); }

void SetCoins(Driver& game, uint32_t amount) {
  StockUtil::SetStock("@stock/money", amount);
  game.Step();
}

constexpr char kBox[] = "InfoWindow/panel/content/description";

// Until the game is at home or says something in its box; gives what it says.
std::string HomeOrMessage(Driver& game) {
  game.Until([&] { return game.Find(kBox) || Game::IsHome(); }, "the home or a message");
  return game.Find(kBox) ? game.Text(kBox) : "";
}

void PressOk(Driver& game) {
  const Driver::ObjectRef box = game.Get("InfoWindow");
  game.Tap("InfoWindow/panel/content/btn_ok");
  game.Until([&] { return !box; }, "the box to close");
}

class FolderFaultWalk : public testing::TestWithParam<Case> {
 protected:
  // A game that has been played once, and whose cache and downloaded files have since been cleared away.
  void PlayedBefore(test::Journey& journey) {
    journey.Play([&](Driver& game) {
      drive::WaitForHome(game);
      SetCoins(game, 5);
    });
    journey.Remember("coins", "5");
    for (const fs::path gone : {"cache", ExtFiles::DIR}) fs::remove_all(journey.options.data_dir / gone);
  }

  // Up to the start that is walked.
  void Begin(test::Journey& journey) {
    if (GetParam().start == Start::Later) return PlayedBefore(journey);
    journey.Remember("coins", "");  // A game that cannot start has none yet.
  }
};

TEST_P(FolderFaultWalk, EveryFolderThatAStartMakesMayFail) {
  const Case& when = GetParam();
  const Advice advice = AdviceIn(when.language);
  const std::string reason = strerror(when.error);
  int folders = 0;
  {
    test::Journey journey({.language = when.language, .prepared = true});
    Begin(journey);
    const engine::FileFaults count(
        {.nth = 0, .steps = {engine::FileStep::MakeFolder}, .under = journey.options.data_dir});
    journey.Play([&](Driver& game) {
      drive::WaitForHome(game);
      journey.Remember("folders", std::to_string(count.steps()));
    });
    folders = std::stoi(journey.Recall("folders"));
  }
  ASSERT_GE(folders, when.start == Start::First ? 6 : 3) << "The data and cache folders, the server's, the downloads'";

  for (int nth = 1; nth <= folders; ++nth) {
    test::Journey journey({.language = when.language, .prepared = true});
    Begin(journey);
    // Made before the run, whose process starts with its own copy of each, so that the start meets the fault.
    std::optional<engine::FileFaults> fault;
    fault.emplace(engine::FileFault{.nth = nth,
                                    .error = when.error,
                                    .from_then_on = when.from_then_on,
                                    .steps = {engine::FileStep::MakeFolder},
                                    .under = journey.options.data_dir});
    std::optional<test::LogCapture> log;
    log.emplace();
    const auto one_line_of_the_reason = [&] {
      const fs::path folder = fault->failed_at();
      std::vector<std::string> lines = log->warnings;
      lines.insert(lines.end(), log->errors.begin(), log->errors.end());
      EXPECT_EQ(std::ranges::count_if(lines,
                                      [&](const std::string& line) {
                                        return line.find(folder.string()) != std::string::npos &&
                                               line.find(reason) != std::string::npos;
                                      }),
                1)
          << testing::PrintToString(lines);
    };
    journey.Play(
        [&](Driver& game) {
          std::string message = HomeOrMessage(game);
          SCOPED_TRACE(fmt::format("the start goes on past folder {}, {}", nth, fault->failed_at().string()));
          EXPECT_TRUE(fault->fired());
          EXPECT_THAT(message, HasSubstr(advice.window));
          one_line_of_the_reason();
          if (when.from_then_on && !message.empty()) {
            PressOk(game);
            EXPECT_THAT(HomeOrMessage(game), HasSubstr(advice.window)) << "Retried on a disk that still fails";
          }
          if (when.from_then_on) fault.reset();  // The player frees some space.
          while (!message.empty()) {
            PressOk(game);
            message = HomeOrMessage(game);
          }
          drive::WaitForHome(game);
          EXPECT_THAT(log->exceptions, testing::IsEmpty());
          SetCoins(game, Coins() + 1);
          journey.Remember("coins", std::to_string(Coins()));
        },
        [&](const std::exception& refused) {
          SCOPED_TRACE(fmt::format("the start stops at folder {}, {}", nth, fault->failed_at().string()));
          EXPECT_TRUE(fault->fired());
          const desktop::StartFailure box = desktop::DescribeStartFailure(refused, when.language);
          EXPECT_THAT(box.text, HasSubstr(advice.box));
          const std::string folder = fault->failed_at().string();
          EXPECT_THAT(box.text, HasSubstr(folder + ": " + reason));
          EXPECT_EQ(box.text.find(folder), box.text.rfind(folder)) << "Named once: " << box.text;
          EXPECT_THAT(log->exceptions, testing::IsEmpty());
        });
    log.reset();
    fault.reset();
    if (testing::Test::HasFailure()) break;
    journey.Play([&](Driver& game) {
      SCOPED_TRACE(fmt::format("the start after a fault at folder {}", nth));
      drive::WaitForHome(game);
      EXPECT_FALSE(game.Find("InfoWindow"));
      EXPECT_FALSE(game.Find("WorldRecoverWindow"));
      const std::string coins = journey.Recall("coins");
      if (!coins.empty()) EXPECT_EQ(Coins(), std::stoul(coins)) << "Nothing lost";
    });
  }
}

INSTANTIATE_TEST_SUITE_P(, FolderFaultWalk, testing::ValuesIn(EveryCase()), Name);

}  // namespace
}  // namespace mochi
