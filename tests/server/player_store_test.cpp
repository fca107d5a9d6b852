#include "server/player_store.h"

#include <gmock/gmock.h>

#include "app/settings.h"
#include "data/rpc/calls.h"
#include "engine/services/files.h"
#include "pack/files.h"
#include "server/gateway.h"
#include "server/wire.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace server {
namespace {

using namespace mochi;
using enum EnumServerError;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
namespace fs = std::filesystem;

constexpr int kDiskErrors[] = {ENOSPC, EDQUOT, EIO, EROFS};

// The server as the game meets it, restarted at will on the same folder.
class PlayerStoreTest : public testing::Test {
 protected:
  void Restart() { gateway.emplace(folder.path(), DataFiles(folder / "content")); }

  EnumServerError Send(IRpc& call) {
    const std::string reply = gateway->Answer(Frame(call.getCode(), call.getRequest()), {.version = Settings::VERSION});
    MsgPackDataReader reader(AsBytes(reply));
    if (const int32_t code = ReadCode(reader); code < 0) return static_cast<EnumServerError>(code);
    Require(call.getResponse().read(reader));
    return SUCCESS;
  }

  std::string LogIn() {
    RPC_LOGIN login;
    login.req.ticket = key;
    EXPECT_EQ(Send(login), SUCCESS);
    return login.rsp.session_ticket;
  }

  // Answers the verdict, or the server error as a negative number.
  int Push(const std::string& ticket, uint32_t prev_version, const std::string& name) {
    RPC_SAVE_WORLD save;
    save.req.ticket = ticket;
    save.req.prev_version = prev_version;
    save.req.data.player.name = name;
    if (const EnumServerError error = Send(save); error != SUCCESS) return static_cast<int>(error);
    if (save.rsp.error == EnumRpcError::SUCCESS) version = save.rsp.version;
    return static_cast<int>(save.rsp.error);
  }

  // Answers the verdict, or the server error as a negative number; `holder` gets the player that holds the account.
  int Link(const std::string& ticket, bool force, uint32_t* holder = nullptr) {
    RPC_SAVE_GPLUS link;
    link.req.ticket = ticket;
    link.req.gplus = "account-1";
    link.req.force = force;
    if (const EnumServerError error = Send(link); error != SUCCESS) return static_cast<int>(error);
    if (holder) *holder = link.rsp.old_player_id;
    return static_cast<int>(link.rsp.error);
  }

  // "none" when the server holds no world of the player.
  std::string StoredName() {
    RPC_RESTORE_WORLD restore;
    restore.req.ticket = key;
    if (Send(restore) != SUCCESS) return "unknown";
    return restore.rsp.error == EnumRpcError::NOT_FOUND ? "none" : restore.rsp.state.world.player.name;
  }

  // A player with two pushes behind it: "First", then "Second".
  std::string NewPlayerWithTwoWorlds() {
    Restart();
    RPC_CREATE_PLAYER create;
    EXPECT_EQ(Send(create), SUCCESS);
    key = create.rsp.ext_id;
    const std::string ticket = LogIn();
    EXPECT_EQ(Push(ticket, 0, "First"), 0);
    EXPECT_EQ(Push(ticket, version, "Second"), 0);
    return ticket;
  }

  fs::path File(std::string_view name) const { return folder / Gateway::kPlayersFolder / name; }

  test::TempDir folder;
  std::optional<Gateway> gateway;
  std::string key;
  uint32_t version = 0;
};

void CutInHalf(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }

void FlipAByteOfTheName(const fs::path& file) {
  std::string bytes = engine::ReadWholeFile(file);
  bytes[bytes.rfind("Second")] = 's';
  pack::WriteFile(file, bytes);
}

void Empty(const fs::path& file) { pack::WriteFile(file, ""); }

TEST_F(PlayerStoreTest, ADamagedFileGivesWayToTheCopyBeforeItAndIsKeptAside) {
  for (const auto damage : {CutInHalf, FlipAByteOfTheName, Empty}) {
    NewPlayerWithTwoWorlds();
    const std::string damaged = engine::ReadWholeFile(File("1.player"));
    damage(File("1.player"));
    {
      const test::LogCapture log;
      Restart();
      EXPECT_THAT(log.errors, Contains(HasSubstr("1.player is damaged")));
    }
    // The game logs in, and its push, which names the version that the server lost, is taken.
    const std::string ticket = LogIn();
    EXPECT_EQ(StoredName(), "First");
    EXPECT_EQ(Push(ticket, version, "Third"), 0);
    EXPECT_EQ(version, 3u);
    EXPECT_EQ(Push(ticket, 1, "Stale"), static_cast<int>(EnumRpcError::VERSION_MISMATCH));
    Restart();
    EXPECT_EQ(StoredName(), "Third");
    EXPECT_TRUE(fs::exists(File("1.player.damaged-1")));
    fs::remove_all(folder / Gateway::kPlayersFolder);
  }
}

// A copy that the disk fails to read may be sound: the player is left alone, with its files as they are, and is there
// again at the next start that reads them.
TEST_F(PlayerStoreTest, APlayerWhoseFileCannotBeReadIsLeftAloneUntilItCan) {
  NewPlayerWithTwoWorlds();
  for (const char* failing : {"1.player", "1.player.previous"}) {
    SCOPED_TRACE(failing);
    if (failing != std::string_view("1.player")) CutInHalf(File("1.player"));
    {
      const engine::FileFaults fault({.error = EIO, .steps = {engine::FileStep::Read}, .under = File(failing)});
      const test::LogCapture log;
      Restart();
      EXPECT_TRUE(fault.fired());
      EXPECT_THAT(log.errors, Contains(AllOf(HasSubstr("Can't read player 1"), HasSubstr(failing))));
      EXPECT_EQ(StoredName(), "unknown");
    }
    EXPECT_TRUE(fs::exists(File(failing)));
  }
  Restart();
  EXPECT_EQ(StoredName(), "First") << "The previous copy, as the file was cut short";
}

// A folder of players that cannot be listed ends the start, as a store that knew none of them would give their ids
// again; the next start that lists it has them all.
TEST_F(PlayerStoreTest, AFolderOfPlayersThatCannotBeListedEndsTheStart) {
  NewPlayerWithTwoWorlds();
  {
    const engine::FileFaults fault({.steps = {engine::FileStep::List}, .under = folder.path()});
    EXPECT_THAT([&] { Restart(); }, testing::ThrowsMessage<std::system_error>(HasSubstr(Gateway::kPlayersFolder)));
    EXPECT_TRUE(fault.fired());
  }
  Restart();
  EXPECT_EQ(StoredName(), "Second");
}

TEST_F(PlayerStoreTest, APlayerWithNoCopyLeftComesBackToTheGameThatHoldsItsKey) {
  const std::string former_ticket = NewPlayerWithTwoWorlds();
  CutInHalf(File("1.player"));
  CutInHalf(File("1.player.previous"));
  {
    const test::LogCapture log;
    Restart();
    EXPECT_THAT(log.errors, Contains(HasSubstr("No copy of player 1 can be read")));
  }
  RPC_LOGIN stranger;
  stranger.req.ticket = std::string(key.size(), '0');
  EXPECT_EQ(Send(stranger), BAD_AUTH);
  EXPECT_EQ(Push(former_ticket, version, "Intruder"), static_cast<int>(BAD_SESSION_AUTH));

  const std::string ticket = LogIn();
  EXPECT_EQ(StoredName(), "none");
  EXPECT_EQ(Push(ticket, version, "Kept by the game"), 0);
  EXPECT_EQ(version, 3u) << "a version that was never given out";
  Restart();
  EXPECT_EQ(StoredName(), "Kept by the game");
  RPC_CREATE_PLAYER create;
  Send(create);
  EXPECT_EQ(create.rsp.player_id, 2u);
}

TEST_F(PlayerStoreTest, AFileOfTheOlderFormIsAGoodCopy) {
  NewPlayerWithTwoWorlds();
  // The older form is the record alone, without the line of its checksum, and no key beside it.
  const std::string bytes = engine::ReadWholeFile(File("1.player"));
  pack::WriteFile(File("1.player"), bytes.substr(bytes.find('\n') + 1));
  fs::remove(File("1.player.previous"));
  fs::remove(File("1.key"));
  Restart();
  EXPECT_EQ(StoredName(), "Second");
  EXPECT_TRUE(fs::exists(File("1.key")));
}

// A push fails at each step of its writes, once or with the disk staying full: the server answers that its storage
// failed, the file is wholly the old world or wholly the new, and the server starts again with what the file holds.
TEST_F(PlayerStoreTest, APushThatFailsAtAnyStepLosesNothingButItself) {
  const int steps = [&] {
    const std::string ticket = NewPlayerWithTwoWorlds();
    const engine::FileFaults count({.nth = 0});
    Push(ticket, version, "Third");
    return count.steps();
  }();
  ASSERT_EQ(steps, 10) << "the copy before, then the file, each opened, written, synced, renamed and its folder synced";

  for (const int error : kDiskErrors) {
    for (const bool from_then_on : {false, true}) {
      for (int nth = 1; nth <= steps; ++nth) {
        SCOPED_TRACE(testing::Message() << "error " << error << ", step " << nth << (from_then_on ? " on" : ""));
        fs::remove_all(folder / Gateway::kPlayersFolder);
        std::string ticket = NewPlayerWithTwoWorlds();
        const uint32_t old_version = version;
        const test::LogCapture log;
        std::string stored;
        {
          const engine::FileFaults fault({.nth = nth, .error = error, .from_then_on = from_then_on});
          EXPECT_EQ(Push(ticket, old_version, "Third"), static_cast<int>(STORAGE_FAILED));
          EXPECT_TRUE(fault.fired());
          EXPECT_EQ(StoredName(), "Second") << "the running server holds what it answered";
          // The last step syncs the folder after the new file stands.
          stored = nth == steps ? "Third" : "Second";
          Restart();
          EXPECT_EQ(StoredName(), stored);
          if (from_then_on) {
            RPC_LOGIN login;
            login.req.ticket = key;
            EXPECT_EQ(Send(login), STORAGE_FAILED);
          }
        }
        ticket = LogIn();
        EXPECT_EQ(Push(ticket, old_version + (stored == "Third"), "Fourth"), 0);
        Restart();
        EXPECT_EQ(StoredName(), "Fourth");
        EXPECT_FALSE(fs::exists(File("1.player.damaged-1")));
      }
    }
  }
}

// Player 2 takes the account from player 1, and that fails at each step of the two writes, once or with the disk
// staying full. The account never ends with both; a single failure leaves it with player 1, in the running server and
// on the disk; and once the disk takes writes again, player 2 gets it by asking again.
TEST_F(PlayerStoreTest, ALinkThatFailsAtAnyStepLeavesTheAccountWithOnePlayer) {
  std::string taker;
  const auto set_up = [&] {
    fs::remove_all(folder / Gateway::kPlayersFolder);
    EXPECT_EQ(Link(NewPlayerWithTwoWorlds(), false), 0);
    taker = NewPlayerWithTwoWorlds();
  };
  // 1 or 2 for the player that holds the account, 0 for neither and 3 for both.
  const auto holders_on_disk = [&] {
    const PlayerStore store(folder / Gateway::kPlayersFolder);
    return (store.FindById(1)->account == "account-1") | (store.FindById(2)->account == "account-1") << 1;
  };
  const int steps = [&] {
    set_up();
    const engine::FileFaults count({.nth = 0});
    EXPECT_EQ(Link(taker, true), 0);
    return count.steps();
  }();
  ASSERT_EQ(steps, 20) << "player 1's two files, then player 2's";
  ASSERT_EQ(holders_on_disk(), 2);

  for (const bool from_then_on : {false, true}) {
    for (int nth = 1; nth <= steps; ++nth) {
      SCOPED_TRACE(testing::Message() << "step " << nth << (from_then_on ? " on" : ""));
      set_up();
      const test::LogCapture log;
      {
        const engine::FileFaults fault({.nth = nth, .error = ENOSPC, .from_then_on = from_then_on});
        EXPECT_EQ(Link(taker, true), static_cast<int>(STORAGE_FAILED));
        EXPECT_TRUE(fault.fired());
        uint32_t holder = 0;
        const int asked_again = Link(taker, false, &holder);
        if (from_then_on) {
          EXPECT_NE(asked_again, 0) << "player 2 holds an account that it was told it did not get";
        } else {
          EXPECT_EQ(asked_again, static_cast<int>(RPC_RSP_SAVE_GPLUS::kAccountIsTaken));
          EXPECT_EQ(holder, 1u);
        }
      }
      if (!from_then_on) EXPECT_EQ(holders_on_disk(), 1);
      EXPECT_NE(holders_on_disk(), 3);
      EXPECT_EQ(Link(taker, true), 0);
      EXPECT_EQ(holders_on_disk(), 2);
    }
  }
}

}  // namespace
}  // namespace server
