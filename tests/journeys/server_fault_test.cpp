// The game against a server that stalls, drops the connection or answers rubbish: at start-up, on a push, and while it
// fetches the server's world. Each fault says so in a window or a log line, the game plays on, its saved game stays
// good, and once the server is sound again the next push gets through.
#include <gmock/gmock.h>

#include <thread>

#include "app/engine.h"
#include "app/files/ext_files.h"
#include "app/g.h"
#include "app/game.h"
#include "app/rpc/rpc_manager.h"
#include "app/save/game_state.h"
#include "app/save/player.h"
#include "app/stocks/stock_util.h"
#include "config/store/configs.h"
#include "config/store/extensible_configs.h"
#include "core/platform.h"
#include "data/rpc/messages.h"
#include "drive/prepared_game.h"
#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/net_limits.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "journeys/server_moves.h"
#include "server/stand_in.h"
#include "support/journey.h"
#include "support/log_capture.h"
#include "support/server_proxy.h"

namespace mochi {
namespace {

using drive::Driver;
using test::Await;
using test::Coins;
using test::Message;
using test::PressOk;
using test::Push;
using test::ServerProxy;
using test::SetCoins;
using test::StartPush;
using test::StoredCoins;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using Fault = ServerProxy::Fault;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

enum class Moment { StartUp, Push, Fetch };

struct Case {
  Fault fault;
  Moment moment;
};

std::string Name(const testing::TestParamInfo<Case>& info) {
  constexpr const char* kFaults[] = {"Stall", "Drop", "Rubbish"};
  constexpr const char* kMoments[] = {"AtStartUp", "OnAPush", "OnFetchingAGame"};
  return std::string(kFaults[static_cast<int>(info.param.fault)]) + kMoments[static_cast<int>(info.param.moment)];
}

// What the failed call says of itself.
const char* Reason(Fault fault) { return fault == Fault::Rubbish ? "failed to parse header" : "NET_ERROR"; }

class FaultyServerJourney : public testing::TestWithParam<Case> {};

// The window of a start-up call that failed, and a start once the server answers. The run before saved 5 coins.
void AtStartUp(Driver& game, ServerProxy& proxy, Fault fault) {
  {
    const test::LogCapture log;
    proxy.Break<RPC_SYS_INFO>(fault);
    EXPECT_THAT(Message(game),
                HasSubstr("Could not sync with server. Check network connection and try again. Error code: 90"));
    EXPECT_THAT(log.warnings, Contains(AllOf(HasSubstr("RPC_SYS_INFO failed, attempt 1"), HasSubstr(Reason(fault)))));
  }
  EXPECT_EQ(StoredCoins(), 5u) << "The game of the run before";
  proxy.Mend();
  PressOk(game);
  drive::WaitForHome(game);
}

// A log line, no window, and play goes on.
void OnAPush(Driver& game, ServerProxy& proxy, Fault fault) {
  drive::WaitForHome(game);
  SetCoins(game, 5);
  proxy.Break<RPC_SAVE_WORLD>(fault);
  {
    const test::LogCapture log;
    EXPECT_FALSE(Push(game));
    proxy.Break<RPC_SAVE_WORLD>(Fault::Drop);  // Quicker than a second stall.
    EXPECT_FALSE(Push(game));
    std::vector<std::string> pushes;
    std::ranges::copy_if(log.warnings, std::back_inserter(pushes), testing::Matches(HasSubstr("RPC_SAVE_WORLD")));
    EXPECT_THAT(pushes,
                testing::ElementsAre(AllOf(HasSubstr("RPC_SAVE_WORLD failed, attempt 1"), HasSubstr(Reason(fault))),
                                     HasSubstr("RPC_SAVE_WORLD failed, attempt 2")))
        << "One line for each failed push";
  }
  EXPECT_FALSE(game.Find("InfoWindow"));
  SetCoins(game, 6);
  EXPECT_EQ(StoredCoins(), 6u);
  proxy.Mend();
  const test::LogCapture log;
  EXPECT_TRUE(Push(game));
  EXPECT_THAT(log.lines, Contains(HasSubstr("RPC_SAVE_WORLD got through after 2 failed")));
}

// A conflict, whose fetch of the server's world fails behind its retry window until the server answers.
void OnFetchingAGame(Driver& game, ServerProxy& proxy, Fault fault) {
  drive::WaitForHome(game);
  SetCoins(game, 5);
  ASSERT_TRUE(Push(game));
  SetCoins(game, 6);
  RPC_RSP_SAVE_WORLD conflict;
  conflict.error = EnumRpcError::VERSION_MISMATCH;
  proxy.Answer<RPC_SAVE_WORLD>(conflict);
  proxy.Break<RPC_RESTORE_WORLD>(fault);
  const auto status = std::make_shared<ErrorStatus>();
  const RoutineHandle push = StartPush(status);
  EXPECT_THAT(Message(game), HasSubstr("Couldn't retrieve save data(1). Check network settings and try again."));
  EXPECT_EQ(StoredCoins(), 6u) << "The local game until the server's replaces it";
  proxy.Mend();
  // As another device's later push would have made it.
  proxy.Edit<RPC_RESTORE_WORLD>([](RPC_RSP_RESTORE_WORLD& answer) { ++answer.state.version; });
  PressOk(game);
  Await(game, [&] { return !push.is_running(); }, "the conflict's end");
  drive::WaitForHome(game);
  EXPECT_EQ(Coins(), 5u) << "The server's world";
}

TEST_P(FaultyServerJourney, SaysSoPlaysOnAndPushesOnceTheServerIsSound) {
  const auto [fault, moment] = GetParam();
  test::Journey journey({.prepared = true});
  if (moment == Moment::StartUp) {
    journey.Play([](Driver& game) {
      drive::WaitForHome(game);
      SetCoins(game, 5);
    });
  }
  journey.Play([&](Driver& game) {
    ServerProxy proxy;
    switch (moment) {
      case Moment::StartUp: AtStartUp(game, proxy, fault); break;
      case Moment::Push: OnAPush(game, proxy, fault); break;
      case Moment::Fetch: OnFetchingAGame(game, proxy, fault); break;
    }
    SetCoins(game, 7);
    EXPECT_TRUE(Push(game));
    EXPECT_EQ(StoredCoins(), 7u);
  });
  journey.Play([&](Driver& game) {
    drive::WaitForHome(game);
    EXPECT_EQ(Coins(), 7u);
    EXPECT_TRUE(Push(game)) << "No conflict with the server's copy";
  });
}

std::vector<Case> EveryCase() {
  std::vector<Case> cases;
  for (const Moment moment : {Moment::StartUp, Moment::Push, Moment::Fetch}) {
    for (const Fault fault : {Fault::Stall, Fault::Drop, Fault::Rubbish}) cases.push_back({fault, moment});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(, FaultyServerJourney, testing::ValuesIn(EveryCase()), Name);

// A later start whose downloads fail, or whose list leaves a bundle out, goes on with the files of the start before,
// the bundles included, and says why in one log line.
struct LaterFault {
  const char* name;
  ServerProxy::FileListEdit edit;
  std::optional<ServerProxy::FileFault> files;
  const char* reason;
};

const LaterFault kLaterFaults[] = {
    {"ADroppedDownload",
     [](auto& files) {
       for (auto& file : files) file.crc ^= 1;
     },
     ServerProxy::FileFault::Drop, "transfer closed"},
    {"AListWithoutTheBundle",
     [](auto& files) {
       std::erase_if(files, [](const auto& file) { return file.path.ends_with(ExtensibleConfigs::BUNDLE_PATH); });
     },
     std::nullopt, "the server does not list configs/packed_bundle.en.bytes"},
};

class FaultyFilesJourney : public testing::TestWithParam<LaterFault> {};

TEST_P(FaultyFilesJourney, ALaterStartGoesOnWithTheFilesItHas) {
  test::Journey journey({.prepared = true});
  journey.Play([](Driver& game) {
    drive::WaitForHome(game);
    SetCoins(game, 5);
  });
  journey.Play([](Driver& game) {
    const LaterFault& fault = GetParam();
    ServerProxy proxy;
    proxy.EditFileList(fault.edit);
    if (fault.files) proxy.Break(*fault.files);
    const test::LogCapture log;
    drive::WaitForHome(game);
    const auto says_why = testing::Matches(AllOf(HasSubstr("Can't sync remote files: "), HasSubstr(fault.reason)));
    EXPECT_EQ(std::ranges::count_if(log.errors, says_why), 1) << testing::PrintToString(log.errors);
    EXPECT_THAT(log.exceptions, testing::IsEmpty());
    EXPECT_TRUE(ExtFiles::Exists(ExtensibleConfigs::BUNDLE_PATH));
    EXPECT_FALSE(game.Find("InfoWindow"));
    EXPECT_EQ(Coins(), 5u);
    EXPECT_EQ(StoredCoins(), 5u);
  });
}

INSTANTIATE_TEST_SUITE_P(, FaultyFilesJourney, testing::ValuesIn(kLaterFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// A first start against a server whose files or start-up calls fail, each in its own way: within the deadline the
// start waits behind a Retry window, with no exception and one log line that gives the reason; nothing is written
// outside the data folder, and no line holds the key or the ticket. Once the server is sound, Retry brings the game
// home.
struct StartFault {
  const char* name;
  // Gives what must live while the fault lasts.
  std::function<std::shared_ptr<void>(ServerProxy&)> make;
  const char* window;
  const char* reason;
};

std::shared_ptr<void> BreakFiles(ServerProxy& proxy, ServerProxy::FileFault fault) {
  proxy.Break(fault);
  return nullptr;
}

std::shared_ptr<void> BreakTheFirstCall(ServerProxy& proxy, ServerProxy::Fault fault) {
  proxy.Break<RPC_SYS_INFO>(fault);
  return nullptr;
}

std::shared_ptr<void> EditList(ServerProxy& proxy, ServerProxy::FileListEdit edit) {
  proxy.EditFileList(std::move(edit));
  return nullptr;
}

using File = ServerProxy::FileFault;
constexpr char kFiles[] = "Error code: 91";
// The built-in server shares the player's disk, and its failure is no fault of the network.
constexpr char kServerStorage[] =
    "The server could not store the game: its disk is full or failing. Free some space and try again. Error code: 100";

std::shared_ptr<void> ServerDiskFails(int error) {
  return std::make_shared<FileFaults>(engine::FileFault{
      .error = error, .from_then_on = true, .under = Platform::GetPersistentPath(server::StandIn::kFolder)});
}

// A download flooded past its size leaves its part, which the next start resumes from a sound server. The file that
// the flood began fails its checksum, and the same sync fetches it anew, so no window shows.
TEST(FloodedFileJourney, ItsPartIsFetchedAnewByTheNextStart) {
  test::Journey journey({.prepared = true});
  journey.PlayAndKill([](Driver& game) {
    ServerProxy proxy;
    // The largest first, so that the flood leaves a part of it.
    proxy.EditFileList([](auto& files) {
      std::iter_swap(files.begin(), std::ranges::max_element(files, {}, &NetResourceFile::size));
    });
    proxy.Break(ServerProxy::FileFault::Flood);
    EXPECT_THAT(Message(game), HasSubstr(kFiles));
    std::vector<std::pair<std::string, uintmax_t>> parts;
    for (const auto& entry : engine::ListFolder(Platform::GetPersistentPath(ExtFiles::DIR), engine::Depth::Whole)) {
      if (entry.path.string().ends_with('~'))
        parts.emplace_back(entry.path.filename(), engine::StatusOf(entry.path)->size);
    }
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_GT(parts[0].second, 0u) << parts[0].first;
  });
  journey.Play([](Driver& game) {
    const test::LogCapture log;
    drive::WaitForHome(game);
    EXPECT_FALSE(game.Find("InfoWindow"));
    EXPECT_THAT(log.errors, Not(Contains(HasSubstr("Can't sync remote files"))));
    EXPECT_THAT(log.lines, Contains(HasSubstr("fails its check; fetched anew")));
    EXPECT_TRUE(ExtFiles::Exists(ExtensibleConfigs::BUNDLE_PATH));
  });
}

const StartFault kStartFaults[] = {
    {"ADroppedFile", [](auto& proxy) { return BreakFiles(proxy, File::Drop); }, kFiles, "transfer closed"},
    {"RandomBytes", [](auto& proxy) { return BreakFiles(proxy, File::Rubbish); }, kFiles, "CRC32 doesn't match"},
    {"AStalledFile", [](auto& proxy) { return BreakFiles(proxy, File::Stall); }, kFiles, "timed out"},
    {"ATrickle", [](auto& proxy) { return BreakFiles(proxy, File::Trickle); }, kFiles, "timed out"},
    {"AFileWithoutEnd", [](auto& proxy) { return BreakFiles(proxy, File::Endless); }, kFiles, "longer than the"},
    // A claim buys time only while the bytes come.
    {"AnAnswerThatClaimsTheLargestBodyAndTrickles",
     [](auto& proxy) { return BreakTheFirstCall(proxy, Fault::Trickle); }, "Error code: 90",
     "RPC_SYS_INFO failed, attempt 1: (rpc: NET_ERROR;) RPC_SYS_INFO, WWW error: (TimedOut) The answer timed out"},
    {"AFileListedAsTheLargestBodyThatTrickles",
     [](auto& proxy) {
       EditList(proxy, [](auto& files) { files.at(0).size = engine::NetLimits::kLargestBody; });
       return BreakFiles(proxy, File::Trickle);
     },
     kFiles, "timed out"},
    {"APathOutsideTheFolder",
     [](auto& proxy) {
       return EditList(proxy, [](auto& files) {
         NetResourceFile evil = files.at(0);
         evil.path = "../../evil";
         files.push_back(evil);
       });
     },
     kFiles, "Bad path of a data file: '../../evil'"},
    {"ANameNoFileCanHave",
     [](auto& proxy) {
       return EditList(proxy, [](auto& files) {
         NetResourceFile& named = files.emplace_back(files.at(0));
         named.path = std::string(4000, 'n');
       });
     },
     kFiles, "it is longer than 1024 bytes"},
    {"AFileOfFourGigabytes",
     [](auto& proxy) { return EditList(proxy, [](auto& files) { files.at(0).size = UINT32_MAX; }); }, kFiles,
     "more than the 67108864 taken"},
    {"WrongSizes",
     [](auto& proxy) {
       return EditList(proxy, [](auto& files) {
         for (auto& file : files) file.size -= file.size > 0;
       });
     },
     kFiles, "lists it as"},
    {"WrongChecksums",
     [](auto& proxy) {
       return EditList(proxy, [](auto& files) {
         for (auto& file : files) file.crc ^= 1;
       });
     },
     kFiles, "CRC32 doesn't match"},
    {"ABundleLeftOutOfTheList",
     [](auto& proxy) {
       return EditList(proxy, [](auto& files) {
         std::erase_if(files, [](const auto& file) { return file.path.ends_with(ExtensibleConfigs::BUNDLE_PATH); });
       });
     },
     kFiles, "Can't sync remote files: the server does not list configs/packed_bundle.en.bytes(91), attempt 1"},
    {"NoFiles", [](auto& proxy) { return EditList(proxy, [](auto& files) { files.clear(); }); }, kFiles, "(93)"},
    {"AFullDisk",
     [](auto&) -> std::shared_ptr<void> {
       return std::make_shared<FileFaults>(engine::FileFault{
           .error = ENOSPC, .from_then_on = true, .under = Platform::GetPersistentPath(ExtFiles::DIR)});
     },
     "Could not store the game's files. Free some space on the device and try again. Error code: 92",
     "No space left on device"},
    {"AServerWithAFullDisk", [](auto&) { return ServerDiskFails(ENOSPC); }, kServerStorage,
     "STORAGE_FAILED - RPC_CREATE_PLAYER, attempt 1"},
    {"AServerOnAReadOnlyDisk", [](auto&) { return ServerDiskFails(EROFS); }, kServerStorage,
     "STORAGE_FAILED - RPC_CREATE_PLAYER, attempt 1"},
    {"AStalledCall", [](auto& proxy) { return BreakTheFirstCall(proxy, Fault::Stall); }, "Error code: 90",
     "RPC_SYS_INFO failed, attempt 1: (rpc: NET_ERROR;) RPC_SYS_INFO, WWW error: (TimedOut)"},
    {"AnAnswerOfTheWrongShape",
     [](auto& proxy) {
       proxy.Script(RPC_SYS_INFO::kCode, "\x92\x03\xA3xyz");  // [3, "xyz"]
       return nullptr;
     },
     "Error code: 90", "RPC_SYS_INFO failed, attempt 1: (meta: FAIL_READ;) RPC_SYS_INFO failed to parse body"},
    {"AnUnknownKey",
     [](auto& proxy) {
       proxy.template Refuse<RPC_LOGIN>(EnumServerError::BAD_AUTH);
       return nullptr;
     },
     "Error code: 110", "BAD_AUTH - RPC_LOGIN, attempt 1"},
};

class HostileFirstStartJourney : public testing::TestWithParam<StartFault> {};

TEST_P(HostileFirstStartJourney, WaitsBehindRetryAndSaysWhy) {
  const StartFault& fault = GetParam();
  test::Journey journey({.prepared = true});
  const std::filesystem::path data = journey.options.data_dir;
  // What the journey itself notes lies beside the data folder.
  const auto outside = [&] {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.parent_path())) {
      const auto relative = entry.path().lexically_relative(data);
      const auto beside = entry.path().lexically_relative(data.parent_path());
      if (relative.begin()->string() == ".." && beside.begin()->string() != "failures" &&
          beside.begin()->string() != "notes") {
        found.push_back(beside);
      }
    }
    std::ranges::sort(found);
    return found;
  };
  const auto before = outside();
  journey.Play([&](Driver& game) {
    ServerProxy proxy;
    const test::LogCapture log;
    std::shared_ptr<void> fault_lasts = fault.make(proxy);
    const auto started = Clock::now();
    // A refused key shows its own window first, in the same box.
    const auto says = [&] { return Message(game).find(fault.window) != std::string::npos; };
    EXPECT_NO_THROW(Await(game, says, fault.window)) << Message(game);
    EXPECT_LT(Clock::now() - started, ServerProxy::kStall) << "Within the deadline";
    // Behind the window the loading screen holds still, as its turning glow is a whole screen to draw at each frame.
    const Driver::ObjectRef glow = game.Get("glow");
    const float turned = glow->local_euler().z;
    for (int frame = 0; frame < 10; ++frame) game.Step();
    EXPECT_EQ(glow->local_euler().z, turned);
    EXPECT_THAT(log.warnings.size() + log.errors.size(), testing::Ge(1u));
    const auto reasons = [&] {
      std::vector<std::string> lines = log.warnings;
      lines.insert(lines.end(), log.errors.begin(), log.errors.end());
      return lines;
    };
    EXPECT_THAT(reasons(), Contains(HasSubstr(fault.reason)));
    EXPECT_EQ(std::ranges::count_if(reasons(), testing::Matches(HasSubstr(fault.reason))), 1) << "One line";

    fault_lasts = nullptr;
    proxy.Mend();
    PressOk(game);
    drive::WaitForHome(game);
    EXPECT_THAT(log.exceptions, testing::IsEmpty());
    const std::string key = G::engine->player->string_id, ticket = G::self->rpc->ticket();
    ASSERT_FALSE(key.empty());
    ASSERT_FALSE(ticket.empty());
    for (const std::string& line : log.lines) {
      EXPECT_THAT(line, testing::Not(testing::AnyOf(HasSubstr(key), HasSubstr(ticket))));
    }
  });
  EXPECT_EQ(outside(), before);
}

INSTANTIATE_TEST_SUITE_P(, HostileFirstStartJourney, testing::ValuesIn(kStartFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mochi
