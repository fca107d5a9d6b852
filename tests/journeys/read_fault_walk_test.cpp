// A later start with each read of the game's own files failing in turn, as a broken disk fails it, or cut short, as
// a file that the disk lost the end of: the start neither crashes nor logs an exception, and goes on, says why it
// waits, or ends with a box that names the file; once the disk reads again the next start goes home, and when no file
// was cut short, with nothing lost.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <optional>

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

uint32_t Coins() { return StockUtil::GetAmount("@stock/money"); }

constexpr char kBox[] = "InfoWindow/panel/content/description";

// Until the game is at home or says something in its box; gives what it says.
std::string HomeOrMessage(Driver& game) {
  game.Until([&] { return game.Find(kBox) || Game::IsHome(); }, "the home or a message");
  return game.Find(kBox) ? game.Text(kBox) : "";
}

// Presses the boxes that the start shows, which may ask again for as long as the fault lasts, and gives the last.
std::string PressedThrough(Driver& game, int presses) {
  std::string message = HomeOrMessage(game);
  for (int press = 0; press < presses && !message.empty(); ++press) {
    const Driver::ObjectRef box = game.Get("InfoWindow");
    game.Tap("InfoWindow/panel/content/btn_ok");
    game.Until([&] { return !box; }, "the box to close");
    message = HomeOrMessage(game);
  }
  return message;
}

struct Kind {
  const char* name;
  bool cut_short;
};

class ReadFaultWalk : public testing::TestWithParam<Kind> {};

TEST_P(ReadFaultWalk, EveryReadOfALaterStartMayFail) {
  const bool cut_short = GetParam().cut_short;
  test::Journey journey({.prepared = true});
  journey.Play([&](Driver& game) {
    drive::WaitForHome(game);
    StockUtil::SetStock("@stock/money", 5);
    game.Step();
  });
  const auto chosen = [&](int nth) {
    return engine::FileFault{
        .nth = nth, .steps = {engine::FileStep::Read}, .under = journey.options.data_dir, .cut_short = cut_short};
  };
  {
    const engine::FileFaults count(chosen(0));
    journey.Play([&](Driver& game) {
      drive::WaitForHome(game);
      journey.Remember("reads", std::to_string(count.steps()));
    });
  }
  const int reads = std::stoi(journey.Recall("reads"));
  ASSERT_GE(reads, 3) << "The preferences, the login's key, the downloaded files";

  // The reads that a start makes before home may vary with the clock of the machine (a call that takes too long is
  // made again), so the walk goes on until a start reaches home with fewer reads than the fault waits for.
  for (int nth = 1;; ++nth) {
    ASSERT_LE(nth, 2 * reads) << "Each start makes about as many reads as the first";
    {
      // Made before the run, whose process starts with its own copy, so that the start meets the fault.
      const engine::FileFaults fault(chosen(nth));
      std::optional<test::LogCapture> log(std::in_place);
      journey.Remember("fired", "yes");
      journey.Play(
          [&](Driver& game) {
            SCOPED_TRACE(fmt::format("the start goes on past read {}, {}", nth, fault.failed_at().string()));
            // A server that cannot read the player asks for a retry until it can, which is at its next start.
            PressedThrough(game, 3);
            if (!fault.fired()) journey.Remember("fired", "no");
            EXPECT_THAT(log->exceptions, testing::IsEmpty());
          },
          [&](const std::exception& refused) {
            SCOPED_TRACE(fmt::format("the start stops at read {}, {}", nth, fault.failed_at().string()));
            EXPECT_FALSE(cut_short) << "A file cut short is damaged, and no reason to stop";
            EXPECT_THAT(desktop::DescribeStartFailure(refused, "en").text, HasSubstr(fault.failed_at().string()));
            EXPECT_THAT(log->exceptions, testing::IsEmpty());
          });
    }
    if (testing::Test::HasFailure()) break;
    if (journey.Recall("fired") == "no") {
      if (nth > reads) break;
      continue;
    }
    journey.Play([&](Driver& game) {
      SCOPED_TRACE(fmt::format("the start after a fault at read {}", nth));
      EXPECT_EQ(PressedThrough(game, 3), "");
      if (!cut_short) EXPECT_EQ(Coins(), 5u) << "Nothing lost";
    });
  }
}

INSTANTIATE_TEST_SUITE_P(, ReadFaultWalk, testing::Values(Kind{"EIO", false}, Kind{"CutShort", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mochi
