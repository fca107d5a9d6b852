/*
 * Checks the RPC transport and the server clock against an HTTP listener whose reply the test
 * chooses. CallAsync queues a call, the routine started in SetUp sends it while frames run, and
 * the call's error text then tells how it ended. The listener reads the status, body and date as
 * it answers, so a test sets them before the call that they are meant for.
 */
#include "app/rpc/http_rpc.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include "app/server_clock.h"
#include "app/settings.h"
#include "core/containers/object_pools.h"
#include "data/rpc/calls.h"
#include "desktop/services/desktop_services.h"
#include "server/loopback_listener.h"
#include "server/wire.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace mochi {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;
using testing::StartsWith;

// A server that answers everything with `status`, `body` and `date`.
class CannedServerTest : public testing::Test {
 protected:
  void SetUp() override {
    Settings::SERVER_URL = listener.url();
    rpc->Init(listener.url() + "/", Time::time);
    // The sender is a routine that the clock object hosts; until it is started, queued calls are
    // not sent.
    clock->StartRoutine(rpc->Thread());
  }

  // Runs frames until the call ends and gives its error as text. A call without an error gives "()
  // ", with no verdict in the brackets and no message after them.
  static std::string Outcome(const Ref<IRpc>& call) {
    EXPECT_TRUE(test::RunUntil([&] { return call->isDone(); }));
    return call->getError().As<RpcError>()->ToString();
  }

  test::TempDir folder;
  desktop::DesktopServices services{{.data_dir = folder.path()}};
  int status = 200;
  // A good answer to RPC_GET_TIME only, since a frame carries the code of the call that it
  // answers.
  std::string body = server::Frame(RPC_GET_TIME::kCode, RPC_RSP_GET_TIME());
  std::string date;
  // Declared after the status, body and date, which its handler reads through this, so that it is
  // built after them and destroyed before them.
  server::LoopbackListener listener{0, [this](httplib::Server& http) {
                                      const auto answer = [this](const httplib::Request&, httplib::Response& response) {
                                        response.status = status;
                                        response.body = body;
                                        if (!date.empty()) response.set_header("Date", date);
                                      };
                                      http.Get("/", answer).Post("/", answer);
                                    }};
  Ref<HttpRPC> rpc = New<HttpRPC>();
  Ref<Ticklane> clock = Ticklane::Instance();
};

using HttpRpcTest = CannedServerTest;
using ServerClockTest = CannedServerTest;

TEST_F(HttpRpcTest, EveryReplyEndsItsCallAndTheSenderGoesOn) {
  int refusals = 0;
  rpc->on_server_error_cb = {NoOwner(), [&] { ++refusals; }};
  // The rows copy body while it still holds the good answer, because the loop overwrites it. The
  // first row pairs that good body with status 500, so the status must decide before the body
  // counts. The good row comes last to show that the sender still works after five failures.
  const std::tuple<int, std::string, std::string> cases[] = {
      {500, body, "(rpc: NET_ERROR;) RPC_GET_TIME, WWW error: (Finished) HTTP 500 Internal Server Error"},
      {200, "\xC1", "(meta: FAIL_READ;) RPC_GET_TIME failed to parse header:"},
      {200, "\x92\xFE\xA2no", "(srv: BAD_AUTH;) RPC_GET_TIME server error: no"},
      {200, "\x92\x03\x90", "(meta: FAIL_READ;) RPC_GET_TIME unexpected response code: 3"},
      {200, "\x92\x04\x91", "(meta: FAIL_READ;) RPC_GET_TIME failed to parse body:"},
      {200, body, "() "},
  };
  for (const auto& reply : cases) {
    std::string expected;
    std::tie(status, body, expected) = reply;
    const auto call = New<RPC_GET_TIME>();
    rpc->CallAsync(call);
    EXPECT_THAT(Outcome(call), StartsWith(expected));
  }
  // Of the five failures only BAD_AUTH, the server's own verdict, reaches the handler.
  EXPECT_EQ(refusals, 1);
}

// A refusal that the server-error handler hears is logged as an error, its verdict and the call, before the handler
// runs. That is the failure's one line, with its attempt and the server's reason after it.
TEST_F(HttpRpcTest, ARefusalForTheHandlerLogsItsVerdictAndTheCall) {
  const test::LogCapture log;
  std::vector<size_t> errors_heard;
  // Notes how many errors the log holds when the handler runs. Were the handler called before the
  // logging, the counts would be 0 and 1 instead of 1 and 2.
  rpc->on_server_error_cb = {NoOwner(), [&] { errors_heard.push_back(log.errors.size()); }};
  body = server::Frame(EnumServerError::BAD_AUTH, "who are you");
  for (int i = 0; i < 2; ++i) {
    const auto call = New<RPC_LOGIN>();
    rpc->CallAsync(call);
    EXPECT_THAT(Outcome(call), StartsWith("(srv: BAD_AUTH;) RPC_LOGIN server error: who are you"));
  }
  EXPECT_THAT(
      log.errors,
      ElementsAre(testing::EndsWith(" BAD_AUTH - RPC_LOGIN, attempt 1: RPC_LOGIN server error: who are you\n"),
                  testing::EndsWith(" BAD_AUTH - RPC_LOGIN, attempt 2: RPC_LOGIN server error: who are you\n")));
  EXPECT_THAT(errors_heard, ElementsAre(1u, 2u));
  // With no handler set, a refusal is logged as a warning; here that would be a second line for
  // the same failure.
  EXPECT_THAT(log.warnings, testing::IsEmpty());
}

// Each failed call logs one line with its attempt, counted for its class since the last call of it that did not fail,
// however the flow that made it goes on; the server's text in it is cut short. An answer that refuses what was asked,
// by its verdict or by what it lacks, is a failure too, and the call that gets through after failures says so.
TEST_F(HttpRpcTest, EveryFailedCallLogsOneLineWithItsAttempt) {
  const test::LogCapture log;
  const auto call = [this](std::string reply, Ref<IRpc> call = New<RPC_GET_TIME>()) {
    body = std::move(reply);
    rpc->CallAsync(call);
    return Outcome(call);
  };
  // The text is 10 << 20 = 10485760 bytes long, the number that the shortened warning gives.
  const std::string refusal = server::Frame(EnumServerError::BAD_AUTH, std::string(10 << 20, 'x'));
  const std::string good = server::Frame(RPC_GET_TIME::kCode, RPC_RSP_GET_TIME());
  // The call's own error text is cut as well, not just the line in the log.
  EXPECT_THAT(call(refusal), SizeIs(testing::Lt(1000u)));
  // This is attempt 2 for RPC_GET_TIME. The login after it has its own count and starts at 1, and
  // the good answer ends the run of two, so the next failure of RPC_GET_TIME is attempt 1 again.
  call("\xC1");
  call("\xC1", New<RPC_LOGIN>());
  call(good);
  call("\xC1");
  const Ref<RPC_LOGIN> no_session = New<RPC_LOGIN>();
  // An empty login answer is no error for the transport, but it brings no session, so it counts as
  // the second failed login.
  EXPECT_EQ(call(server::Frame(RPC_LOGIN::kCode, RPC_RSP_LOGIN()), no_session), "() ");
  EXPECT_FALSE(no_session->gotThrough());
  RPC_RSP_SAVE_WORLD cancelled;
  cancelled.error = EnumRpcError::CANCELLED;
  call(server::Frame(RPC_SAVE_WORLD::kCode, cancelled), New<RPC_SAVE_WORLD>());
  // The cancelled save before this is a failure, while a version conflict counts as getting
  // through, hence "after 1 failed" for RPC_SAVE_WORLD.
  RPC_RSP_SAVE_WORLD conflict;
  conflict.error = EnumRpcError::VERSION_MISMATCH;
  call(server::Frame(RPC_SAVE_WORLD::kCode, conflict), New<RPC_SAVE_WORLD>());
  EXPECT_THAT(
      log.warnings,
      ElementsAre(AllOf(HasSubstr("RPC_GET_TIME failed, attempt 1: (srv: BAD_AUTH;) RPC_GET_TIME server error: xxx"),
                        HasSubstr("... (10485760 bytes in all)"), SizeIs(testing::Lt(1000u))),
                  HasSubstr("RPC_GET_TIME failed, attempt 2: (meta: FAIL_READ;)"),
                  HasSubstr("RPC_LOGIN failed, attempt 1: (meta: FAIL_READ;)"),
                  HasSubstr("RPC_GET_TIME failed, attempt 1: (meta: FAIL_READ;)"),
                  HasSubstr("RPC_LOGIN failed, attempt 2: answered without a session"),
                  HasSubstr("RPC_SAVE_WORLD failed, attempt 1: the server cancelled it")));
  EXPECT_THAT(log.lines, testing::Contains(HasSubstr("RPC_GET_TIME got through after 2 failed")));
  EXPECT_THAT(log.lines, testing::Contains(HasSubstr("RPC_SAVE_WORLD got through after 1 failed")))
      << "A conflict is an answer that the flow goes on from";
}

// Each version that comes in is checked as the answer is read: one that cannot be the server's fails its call, so that
// no flow takes it; a verdict that takes no version leaves the version unread.
TEST_F(HttpRpcTest, AVersionThatCannotBeTheServersFailsItsCall) {
  constexpr uint32_t kAgainst = 5;
  // Pairs a push made against version 5 with the framed answer to it, so that each row of the
  // table carries both the call and its reply.
  const auto push = [](EnumRpcError verdict, uint32_t version) {
    RPC_RSP_SAVE_WORLD answer;
    answer.error = verdict;
    answer.version = version;
    return std::pair<Ref<IRpc>, std::string>{[] {
                                               const auto call = New<RPC_SAVE_WORLD>();
                                               call->req.prev_version = kAgainst;
                                               return call;
                                             }(),
                                             server::Frame(RPC_SAVE_WORLD::kCode, answer)};
  };
  // Serves each call whose answer holds one world in state; the answer's type is taken from the
  // call's rsp member.
  const auto world = []<class Call>(Ref<Call> call, EnumRpcError verdict, uint32_t version) {
    decltype(Call::rsp) answer;
    answer.error = verdict;
    answer.state.version = version;
    return std::pair<Ref<IRpc>, std::string>{call, server::Frame(Call::kCode, answer)};
  };
  // Makes one grant for each version. In {3, kTopVersion} the first is good, so the row shows that
  // a single bad one fails the whole call.
  const auto grants = [](std::vector<uint32_t> versions) {
    RPC_RSP_GET_PENDINGS answer;
    for (const uint32_t version : versions) answer.state.emplace_back().version = version;
    return std::pair<Ref<IRpc>, std::string>{New<RPC_GET_PENDINGS>(), server::Frame(RPC_GET_PENDINGS::kCode, answer)};
  };
  using enum EnumRpcError;
  constexpr std::string_view kUntrue = "(meta: FAIL_READ;) ";
  // An empty reason marks an answer that must pass. A push against 5 may be answered 6, but not 0
  // or 5, which do not come after it, nor the top version, which leaves no room for another push.
  // A world may have version 0, unlike the answer to a push. NOT_FOUND and VERSION_MISMATCH bring
  // no version to use, so theirs is not judged.
  const std::tuple<const char*, std::pair<Ref<IRpc>, std::string>, std::string_view> cases[] = {
      {"a push answered 0", push(SUCCESS, 0), "version 0 for a push against version 5, which it does not follow"},
      {"a push answered its own version", push(SUCCESS, kAgainst), "which it does not follow"},
      {"a push answered the top version", push(SUCCESS, kTopVersion), "which no push can follow"},
      {"an update asked for with version 0", push(SUCCESS_UPDATE_VERSION, 0), "which it does not follow"},
      {"a push answered the next version", push(SUCCESS, kAgainst + 1), ""},
      {"a conflict, which gives no version", push(VERSION_MISMATCH, 0), ""},
      {"a world of the top version", world(New<RPC_RESTORE_WORLD>(), SUCCESS, kTopVersion), "which no push can follow"},
      {"a world of version 0", world(New<RPC_RESTORE_WORLD>(), SUCCESS, 0), ""},
      {"no world, of the top version", world(New<RPC_RESTORE_WORLD>(), NOT_FOUND, kTopVersion), ""},
      {"another player's world of the top version", world(New<RPC_RESTORE_GAME_BY_PLR_ID>(), SUCCESS, kTopVersion),
       "which no push can follow"},
      {"grants with a world of the top version", grants({3, kTopVersion}), "which no push can follow"},
      {"grants with a world", grants({3}), ""},
  };
  for (const auto& [name, call_and_answer, why] : cases) {
    SCOPED_TRACE(name);
    const auto& [call, answer] = call_and_answer;
    body = answer;
    rpc->CallAsync(call);
    const std::string outcome = Outcome(call);
    if (why.empty()) {
      EXPECT_EQ(outcome, "() ");
    } else {
      EXPECT_THAT(outcome, AllOf(StartsWith(kUntrue), HasSubstr("answered what cannot be true"), HasSubstr(why)));
    }
  }
}

TEST_F(HttpRpcTest, CallsGoOneAtATimeAndCanBeCancelled) {
  const Ref<IRpc> calls[] = {New<RPC_GET_TIME>(), New<RPC_LOGIN>(), New<RPC_SYS_INFO>()};
  int ends = 0;
  for (const Ref<IRpc>& call : calls) rpc->CallAsync(call, {NoOwner(), [&] { ++ends; }});
  EXPECT_EQ(Outcome(calls[0]), "() ");
  // The first call has ended and left the queue while the other two still wait in it, which shows
  // that they were not sent together.
  EXPECT_FALSE(rpc->IsInQueue(typeid(RPC_GET_TIME)));
  EXPECT_TRUE(rpc->IsInQueue(typeid(RPC_LOGIN)) && rpc->IsInQueue(typeid(RPC_SYS_INFO)));

  rpc->CancelAll();
  // Queued after the cancelling, this call must still be answered: CancelAll ends the calls that
  // wait, not the sender.
  const auto later = New<RPC_GET_TIME>();
  rpc->CallAsync(later);
  EXPECT_EQ(Outcome(later), "() ");
  EXPECT_EQ(Outcome(calls[1]), "(rpc: CLIENT_CANCELLED;) ");
  EXPECT_EQ(Outcome(calls[2]), "(rpc: CLIENT_CANCELLED;) ");
  // One call was answered and two were cancelled, and the callback ran for each of the three; the
  // later call was given none.
  EXPECT_EQ(ends, 3);
}

// A flow stopped while its call waits gives the call back, and the answer still comes: it must land in that call only.
TEST_F(HttpRpcTest, APooledCallIsNotReusedWhileItsAnswerMayStillCome) {
  // Free calls that earlier tests gave back would be handed out first.
  Immortal<ObjPool>().Clear();
  Ref<RPC_GET_TIME> waiting = MetaPool::Reuse<RPC_GET_TIME>();
  rpc->CallAsync(waiting);
  // No frame has run since the call was queued, so the transport still holds it when it goes back
  // to the pool.
  MetaPool::Release(waiting, false);
  // Kept only to compare addresses; the reference itself is dropped on the next line, so that the
  // test does not keep the call in use.
  const Object* given_back = waiting.identity();
  waiting = nullptr;

  const auto next = MetaPool::Reuse<RPC_GET_TIME>();
  EXPECT_NE(next.identity(), given_back);
  rpc->CallAsync(next);
  EXPECT_EQ(Outcome(next), "() ");
  MetaPool::Release(next, false);
  // The calls go in order, so once the second has ended the first has too, and the pool may hand
  // it out again.
  const auto again = MetaPool::Reuse<RPC_GET_TIME>();
  EXPECT_EQ(again.identity(), given_back) << "The transport has let go of it by now";
  MetaPool::Release(again, false);
}

TEST_F(ServerClockTest, RunsOnInWholeSecondsFromAStampOrADateHeader) {
  // With a stepped clock the time that passes is what the test runs, not what the machine takes.
  Time::UseSteppedClock({});
  EXPECT_EQ(clock->TimeStamp(), 0);
  // Adding 10.1 seconds to 900.9 would reach 911 if the fraction of the stamp were kept; 910 shows
  // that it is dropped first.
  clock->SetServerStamp(900.9);
  test::RunSeconds(10.1f);
  EXPECT_EQ(clock->TimeStamp(), 910);

  // Each row gives the Date header, the expected error and the expected stamp. The second row
  // names the same moment as the first but ends in +0000, and is refused. Its stamp of 0 also
  // shows that a failed sync does not leave the earlier stamp in use. An empty date means that the
  // handler sets no header.
  const std::tuple<std::string, std::string, double> cases[] = {
      {"Tue, 14 Nov 2023 22:13:20 GMT", "", 1'700'000'000},
      {"Tue, 14 Nov 2023 22:13:20 +0000", "Bad date format", 0},
      {std::string(50'000, 'x'), "Bad date format", 0},
      {"", "Bad headers", 0},
  };
  for (const auto& [header, expected_error, stamp] : cases) {
    date = header;
    // Success is reported as an empty text, so only an optional can tell it from a callback that
    // has not come yet.
    std::optional<std::string> error;
    const test::LogCapture log;
    clock->StartRoutine(clock->SyncNTP({NoOwner(), [&](const std::string& text, double) { error = text; }}));
    ASSERT_TRUE(test::RunUntil([&] { return error.has_value(); }));
    EXPECT_EQ(error, expected_error);
    EXPECT_EQ(clock->TimeStamp(), stamp);
    EXPECT_THAT(log.lines, testing::Each(SizeIs(testing::Lt(1000u)))) << "The server's text is cut in the log";
    if (!expected_error.empty()) {
      EXPECT_THAT(log.warnings, ElementsAre(testing::AllOf(HasSubstr("The time from the web failed, attempt"),
                                                           HasSubstr(expected_error))));
    }
  }
}

}  // namespace
}  // namespace mochi
