/*
 * Runs the server inside the test and talks to it over real HTTP: framed MessagePack calls go to
 * /gateway, data files and log lines through plain GETs and POSTs. The fixture lays out a content
 * folder and a data folder, and a restart builds a new server over the same two, so what is still
 * there afterwards came from disk. A test usually makes a player, logs in with the key it was
 * given, and passes the session ticket to its other calls. Gifts are written straight into the
 * data folder, and logs are read from it.
 */
#include "server/stand_in.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include "app/settings.h"
#include "data/rpc/calls.h"
#include "engine/services/files.h"
#include "pack/files.h"
#include "server/data_files.h"
#include "server/wire.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_assets.h"

namespace server {
namespace {

using namespace mochi;
using enum EnumServerError;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class StandInTest : public testing::Test {
 protected:
  // Holds both credentials of a player: `player.ext_id` is the lasting key, which logs in and
  // restores the world, and `ticket` is the session's, which saves need.
  struct Session {
    RPC_RSP_CREATE_PLAYER player;
    std::string ticket;
  };

  void SetUp() override {
    pack::WriteFile(folder / "content/a.bytes", "0123456789");
    // The checksums name a.bytes alone. resources.bytes lies beside it without one, and
    // secret.bytes a level above, for the test of what must not be served.
    pack::WriteFile(folder / "content" / DataFiles::kChecksumsFile, DataFiles::Checksums({{"a.bytes", "0123456789"}}));
    pack::WriteFile(folder / "content/resources.bytes", "built in");
    pack::WriteFile(folder / "secret.bytes", "secret");
    Restart();
  }

  // emplace destroys the running server before it builds the next, so the two never hold the data
  // folder at once.
  void Restart() { stand_in.emplace(folder / "data", folder / "content"); }
  httplib::Client Http() const { return httplib::Client(stand_in->url()); }

  // A reply begins with a code. A negative one is the error, and `response` then keeps whatever it
  // held before; otherwise the rest is read into `response`. An error that a call reports in its
  // own `rsp.error` still comes back as SUCCESS here, so tests check both.
  EnumServerError Post(const std::string& body, IMetaStruct& response) const {
    const std::string reply = Http().Post("/gateway", {{Settings::RPC_VERSION_HEADER_NAME, version}}, body, "")->body;
    MsgPackDataReader reader(AsBytes(reply));
    if (const int32_t code = ReadCode(reader); code < 0) return static_cast<EnumServerError>(code);
    Require(response.read(reader));
    return SUCCESS;
  }
  EnumServerError Send(IRpc& call) const { return Post(Frame(call.getCode(), call.getRequest()), call.getResponse()); }

  std::string LogIn(const std::string& key) const {
    RPC_LOGIN login;
    login.req.ticket = key;
    EXPECT_EQ(Send(login), SUCCESS);
    return login.rsp.session_ticket;
  }

  Session NewPlayer() const {
    RPC_CREATE_PLAYER create;
    EXPECT_EQ(Send(create), SUCCESS);
    return {create.rsp, LogIn(create.rsp.ext_id)};
  }

  // `prev_version` is the version the save builds on: 0 when nothing is stored yet, 1 after the
  // first save, whose successor is then stored as version 2.
  static RPC_SAVE_WORLD Save(const std::string& ticket, uint32_t prev_version, const std::string& name) {
    RPC_SAVE_WORLD save;
    save.req.ticket = ticket;
    save.req.prev_version = prev_version;
    save.req.data.player.name = name;
    return save;
  }

  // Asks with the lasting key and not the session ticket, so it needs no login and works after a
  // restart.
  std::string StoredName(const Session& session) const {
    RPC_RESTORE_WORLD restore;
    restore.req.ticket = session.player.ext_id;
    EXPECT_EQ(Send(restore), SUCCESS);
    return restore.rsp.error == EnumRpcError::NOT_FOUND ? "none" : restore.rsp.state.world.player.name;
  }

  test::TempDir folder;
  std::optional<StandIn> stand_in;
  // Goes out as a header with each Post; a test changes it to pose as another client version.
  std::string version = Settings::VERSION;
};

TEST_F(StandInTest, ChecksVersionKeyAndTicket) {
  const Session session = NewPlayer();
  RPC_LOGIN login;
  // A session ticket is no key: it must not log anyone in.
  for (const std::string& key : {std::string(), session.ticket}) {
    login.req.ticket = key;
    EXPECT_EQ(Send(login), BAD_AUTH);
  }
  // A new login ends the session before it, so `session.ticket`, good until here, is among the
  // refused tickets below.
  LogIn(session.player.ext_id);
  for (const std::string& ticket : {std::string(), session.ticket, session.player.ext_id}) {
    RPC_SAVE_WORLD save = Save(ticket, 0, "Intruder");
    EXPECT_EQ(Send(save), BAD_SESSION_AUTH);
  }
  EXPECT_EQ(StoredName(session), "none");
  version = "0.9";
  // `login` still carries the session ticket, a bad key. That the answer is not BAD_AUTH shows
  // that the version is checked first.
  EXPECT_EQ(Send(login), VERSION_NOT_SUPPORTED);
}

TEST_F(StandInTest, AWorldSurvivesStaleCutAndFailedPushesAndARestart) {
  const Session session = NewPlayer();
  RPC_SAVE_WORLD save = Save(session.ticket, 0, "Good");
  Send(save);
  // Claims to build on version 0 although the save before it made version 1, as a second device
  // that missed that save would.
  save = Save(session.ticket, 0, "Stale");
  Send(save);
  EXPECT_EQ(save.rsp.error, EnumRpcError::VERSION_MISMATCH);

  save = Save(session.ticket, 1, "Bad");
  const std::string request = Frame(save.getCode(), save.req);
  // Half a frame, then 0xC1, the one byte MessagePack leaves unassigned, then a well-formed array
  // that is still no call the server can answer.
  for (const std::string& body :
       {request.substr(0, request.size() / 2), std::string("\xC1"), std::string("\x92\x7F\x90")}) {
    EXPECT_EQ(Post(body, save.rsp), GENERIC);
  }
  {
    // Fails the write step of file saves until the end of this block, so the same save can be sent
    // again below.
    const engine::FileFaultInjector full_disk(
        [](engine::FileStep step, auto&) { return step == engine::FileStep::Write; });
    EXPECT_EQ(Send(save), STORAGE_FAILED);
  }
  EXPECT_EQ(StoredName(session), "Good");

  // A player file that can't be read must not keep the server from starting, and its number still
  // counts as taken: the next new player is 8, not 2.
  pack::WriteFile(folder / "data/players/7.player", "damaged");
  Restart();
  EXPECT_EQ(StoredName(session), "Good");
  // Still builds on version 1, so its success as version 2 shows that neither the failed saves nor
  // the restart moved the stored version.
  EXPECT_EQ(Send(save), SUCCESS);
  EXPECT_EQ(save.rsp.version, 2u);
  EXPECT_EQ(NewPlayer().player.player_id, 8u);
}

TEST_F(StandInTest, OnlyWhoeverHoldsTheAccountCanFetchItsGame) {
  const Session owner = NewPlayer();
  const Session other = NewPlayer();
  RPC_SAVE_WORLD save = Save(owner.ticket, 0, "Owner");
  Send(save);
  RPC_SAVE_GPLUS link;
  link.req.ticket = owner.ticket;
  link.req.gplus = "account";
  Send(link);

  RPC_RESTORE_GAME_BY_PLR_ID restore;
  // Both calls now come from the other player, while `link` keeps the account's name. Knowing the
  // owner's number alone must find nothing.
  restore.req.ticket = link.req.ticket = other.ticket;
  restore.req.restore_plr_id = owner.player.player_id;
  Send(restore);
  EXPECT_EQ(restore.rsp.error, EnumRpcError::NOT_FOUND);
  // Linking the same account names the player who held it before, and from then on the restore
  // that was just refused succeeds.
  Send(link);
  EXPECT_EQ(link.rsp.old_player_id, owner.player.player_id);
  Send(restore);
  EXPECT_EQ(restore.rsp.state.world.player.name, "Owner");
}

TEST_F(StandInTest, AGrantIsConfirmedOnce) {
  // Written while the server runs, and found without a restart. Player 1 is the first one made in
  // a fresh data folder.
  pack::WriteFile(folder / "data/grants.yaml", R"([{id: 5, player: 1, stock: "@stock/money", amount: 50}])");
  RPC_APPLY_PENDING apply;
  apply.req.ticket = NewPlayer().ticket;
  apply.req.id = 5;
  for (const bool is_confirmed : {true, false}) {
    EXPECT_EQ(Send(apply), SUCCESS);
    // A second confirmation is still a good call; the refusal is in the response's own error.
    EXPECT_EQ(apply.rsp.error == 0, is_confirmed);
  }
}

// A gift written wrong is left out with a line that says which and why; the gifts around it are still given.
TEST_F(StandInTest, AGiftWrittenWrongIsLeftOutAlone) {
  // Each entry comes with a part of the line it must cause. 4294967296 is 2^32, one more than an
  // unsigned 32-bit amount can hold, and the entry with id 5 repeats that of the gift ahead of it.
  const std::pair<const char*, const char*> cases[] = {
      {R"({id: 9, player: 1, stock: "", amount: 5})", "`stock` is not a config name: it is empty"},
      {R"({id: 9, player: 1, stock: "@", amount: 5})", "\"@\" alone"},
      {R"({id: 9, player: 1, stock: "stock/money", amount: 5})", "does not begin with \"@\""},
      {R"({id: 9, player: 1, stock: [a], amount: 5})", "`stock` is not a config name"},
      {R"({id: 9, player: 1, amount: 5})", "no `stock`"},
      {R"({id: 9, player: 1, stock: "@stock/money", amount: -5})", "`amount` is not a whole number"},
      {R"({id: 9, player: 1, stock: "@stock/money", amount: 4294967296})", "`amount` is not a whole number"},
      {R"({id: 9, player: 1, stock: "@stock/money", amount: lots})", "`amount` is not a whole number"},
      {R"({id: -9, player: 1, stock: "@stock/money", amount: 5})", "`id` is not a whole number"},
      {R"({id: 9, stock: "@stock/money", amount: 5})", "no `player`"},
      {R"({id: 5, player: 1, stock: "@stock/diamonds", amount: 5})", "its id 5 is gift 1's"},
      {R"("a gift")", "not a map"},
  };
  const std::string ticket = NewPlayer().ticket;
  for (const auto& [entry, fault] : cases) {
    SCOPED_TRACE(entry);
    pack::WriteFile(folder / "data/grants.yaml",
                    std::string(R"(- {id: 5, player: 1, stock: "@stock/money", amount: 50})") + "\n- " + entry +
                        "\n- {id: 6, player: 1, stock: \"@stock/money\", amount: 60}\n");
    test::LogCapture log;
    RPC_GET_PENDINGS pendings;
    pendings.req.ticket = ticket;
    ASSERT_EQ(Send(pendings), SUCCESS);
    std::vector<uint32_t> amounts;
    for (const DataPending& grant : pendings.rsp.items) amounts.push_back(grant.amount);
    EXPECT_THAT(amounts, ElementsAre(50, 60));
    EXPECT_THAT(log.errors, ElementsAre(AllOf(HasSubstr("gift 2 (line 2) is left out"), HasSubstr(fault))));
  }
}

// What is no list of gifts gives nothing, and says so.
TEST_F(StandInTest, AFileThatIsNoListOfGiftsGivesNothing) {
  const std::string ticket = NewPlayer().ticket;
  // A map, a list that is never closed, and a bare text.
  for (const char* text : {"{id: 5, player: 1}", "[{id: 5, player: 1", "just words"}) {
    SCOPED_TRACE(text);
    pack::WriteFile(folder / "data/grants.yaml", text);
    test::LogCapture log;
    RPC_GET_PENDINGS pendings;
    pendings.req.ticket = ticket;
    ASSERT_EQ(Send(pendings), SUCCESS);
    EXPECT_THAT(pendings.rsp.items, testing::IsEmpty());
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("gives nothing")));
  }
}

TEST_F(StandInTest, ServesRangesOfTheDataFilesAndNothingElse) {
  // a.bytes has ten bytes, and both ends of a range count: 2-4 is "234". An end past the file is
  // cut to its last byte, 9, while a start at 10 has nothing to give and is answered with the size
  // alone.
  const std::tuple<const char*, int, const char*, const char*> cases[] = {
      {"bytes=2-4", 206, "bytes 2-4/10", "234"},
      {"bytes=8-1048584", 206, "bytes 8-9/10", "89"},
      {"bytes=10-20", 416, "bytes */10", ""},
  };
  for (const auto& [range, status, content_range, body] : cases) {
    const auto reply = Http().Get("/mochi/ext_config/a.bytes", {{"Range", range}});
    EXPECT_EQ(reply->status, status);
    EXPECT_EQ(reply->get_header_value("Content-Range"), content_range);
    EXPECT_EQ(reply->body, body);
  }
  for (const std::string name : {"resources.bytes", "../secret.bytes", "%2E%2E/secret.bytes"}) {
    EXPECT_EQ(Http().Get("/mochi/ext_config/" + name)->status, 404);
  }
}

// The list names the files where the game reached the server, as the game takes them from there alone; behind a front
// that speaks https, over https.
TEST_F(StandInTest, ListsItsFilesWhereTheGameReachedIt) {
  for (const char* scheme : {"http", "https"}) {
    RPC_SYS_INFO info;
    info.req.client_version = version;
    httplib::Headers headers = {{Settings::RPC_VERSION_HEADER_NAME, version}};
    // Compares as std::string, since == on two `const char*` would compare addresses.
    if (scheme == std::string("https")) headers.emplace("X-Forwarded-Proto", "https");
    const std::string reply = Http().Post("/gateway", headers, Frame(info.getCode(), info.req), "")->body;
    MsgPackDataReader reader(AsBytes(reply));
    ASSERT_EQ(ReadCode(reader), info.getCode());
    Require(info.rsp.read(reader));
    // Leaves the host and port, to which the expected scheme is put back below.
    const std::string host = stand_in->url().substr(std::string("http://").size());
    EXPECT_THAT(info.rsp.resource_files,
                ElementsAre(testing::Field(&NetResourceFile::url,
                                           fmt::format("{}://{}/mochi/ext_config/a.bytes", scheme, host))));
  }
}

// The packer's own files, each as a bad disk leaves it. A damaged one is neither listed nor served, and says why.
TEST(DataFiles, OnlyThoseThatMatchThePackersChecksumsAreHandedOut) {
  const test::TempDir folder;
  const std::vector<mochi::NetResourceFile> packed = DataFiles(test::PackedContentFolder()).List("http://a");
  std::vector<std::string> names;
  for (const mochi::NetResourceFile& file : packed) {
    names.push_back(file.path.substr(1));
    pack::WriteFile(folder / names.back(), *pack::ReadFile(test::PackedContentFolder() / names.back()));
  }
  // Also keeps the loops below from passing over an empty list.
  EXPECT_THAT(names, testing::IsSupersetOf({"configs/packed_bundle.en.bytes", "dict.en.bytes", "tql.bytes"}));
  pack::WriteFile(folder / DataFiles::kChecksumsFile,
                  *pack::ReadFile(test::PackedContentFolder() / DataFiles::kChecksumsFile));

  // One object sees every damage and repair, so it has to check the bytes on disk at each call and
  // not just once.
  const DataFiles files(folder.path());
  const std::pair<const char*, std::function<void(std::string&)>> damages[] = {
      {"a byte flipped", [](std::string& bytes) { bytes[bytes.size() / 2] ^= 0x01; }},
      {"cut", [](std::string& bytes) { bytes.pop_back(); }},
      {"appended", [](std::string& bytes) { bytes += '\0'; }},
  };
  for (const std::string& name : names) {
    const std::string intact = *pack::ReadFile(folder / name);
    for (const auto& [what, damage] : damages) {
      std::string damaged = intact;
      damage(damaged);
      pack::WriteFile(folder / name, damaged);
      const test::LogCapture log;
      EXPECT_EQ(files.List("http://a").size(), names.size() - 1) << name << ' ' << what;
      EXPECT_FALSE(files.Read(name)) << name << ' ' << what;
      const auto refusal = HasSubstr("Not serving " + name + ": it is damaged");
      // One refusal comes from List and one from Read.
      EXPECT_THAT(log.errors, ElementsAre(refusal, refusal)) << what;
    }
    // Without this the next file's count would be short by two.
    pack::WriteFile(folder / name, intact);
  }

  pack::WriteFile(folder / "stray.bytes", "not packed");
  const test::LogCapture log;
  EXPECT_EQ(files.List("http://a").size(), names.size());
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("Not serving stray.bytes: the packer wrote no checksum of it")));
}

TEST_F(StandInTest, KeepsALongCrashReportAndRefusesToShareItsPort) {
  // Far more than the 8192 bytes httplib takes of a url-encoded form by default.
  const std::string form = "stack=" + std::string(50'000, 'x');
  EXPECT_EQ(Http().Post("/mochi/cerr.php", form, "application/x-www-form-urlencoded")->status, 200);
  EXPECT_TRUE(pack::ReadFile(folder / "data/crashes.log") == form + "\n");

  const std::string url = stand_in->url();
  // The fixture's server still holds the port, and a data folder of its own keeps the second one
  // from failing over the first one's files.
  EXPECT_ANY_THROW(StandIn(folder / "other", folder / "content", std::stoi(url.substr(url.rfind(':') + 1))));
}

// A disk that takes no line of a sink is told once for the run of lines it refuses, and once when it takes them again.
TEST_F(StandInTest, ASinkOnAFullDiskSaysSoOnceAndWhenItKeepsLinesAgain) {
  const auto post = [&](const std::string& line) {
    EXPECT_EQ(Http().Post("/s/", line, "application/octet-stream")->status, 200);
  };
  const test::LogCapture log;
  {
    // Matches by file name, so every step on statistics.log fails and other files are left alone.
    const engine::FileFaultInjector full_disk(
        [](engine::FileStep, const auto& path) { return path.filename() == "statistics.log"; }, ENOSPC);
    for (int line = 0; line < 5; ++line) post("lost");
  }
  post("kept");
  post("kept too");
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("Can't keep the lines of statistics.log from now on")));
  EXPECT_THAT(log.warnings, ElementsAre(HasSubstr("statistics.log is kept again")));
  // The five refused lines are gone: they are not written later.
  EXPECT_TRUE(pack::ReadFile(folder / "data/statistics.log") == "kept\nkept too\n");
}

}  // namespace
}  // namespace server
