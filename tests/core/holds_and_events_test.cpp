/*
 * Checks the counting, subscription, timing and threading helpers, mainly by recording callbacks
 * in order and comparing the record. Captures stand for holds that end once, however often they
 * are released. The routine tests run frames until the routine is over, while the thread pool test
 * steers one real worker with latches.
 */
#include <latch>
#include <thread>

#include "core/disposable.h"
#include "core/event_manager.h"
#include "core/routine_timer.h"
#include "core/semaphore.h"
#include "core/thread_pool.h"
#include "desktop/services/curl_http.h"
#include "engine/services/service.h"
#include "support/frames.h"

namespace mochi {
namespace {

using namespace testing;

TEST(Semaphore, CallsBackOnTheFirstAndTheLastHold) {
  std::string calls;
  Semaphore semaphore(0, {NoOwner(), [&] { calls += '+'; }}, {NoOwner(), [&] { calls += '-'; }});
  SemaphoreCapture first(semaphore);
  DisposableCollection rest{{SemaphoreCapture(semaphore), SemaphoreCapture(semaphore)}};
  // The count falls from 3 to 1 here. The second call must do nothing, or it would take the hold
  // of the first capture and report the last release too early.
  rest.Dispose();
  rest.Dispose();
  EXPECT_EQ(calls, "+");
  first.Dispose();
  first.Dispose();
  EXPECT_EQ(calls, "+-");
  EXPECT_THROW(semaphore.Release(), Exception);
}

TEST(UintValue, HoldsMayBeReleasedOutOfOrder) {
  std::vector<uint32_t> changes;
  UintValue value(0, {NoOwner(), [&](uint32_t now) { changes.push_back(now); }});
  UintValue::Capture a = value.Push(5), b = value.Push(7), same = value.Push(7);
  // Releasing 5 leaves 7 in force, one 7 covers for the other, and the repeated release of a is
  // ignored. The last release brings back the initial 0.
  for (UintValue::Capture* capture : {&a, &same, &a, &b}) capture->Release();
  EXPECT_THAT(changes, ElementsAre(5, 7, 0));
}

TEST(EventManager, ServesOneTypeOrAll) {
  struct Listener : Object {
    void Hear(EnumEventType type) { heard.push_back(type); }
    std::vector<EnumEventType> heard;
  };
  using enum EnumEventType;
  const auto hub = New<EventManager>();
  const auto listener = New<Listener>();
  hub->Subscribe({listener, &Listener::Hear});
  hub->Subscribe(GET_PAWS, {listener, &Listener::Hear});
  hub->FireEvent(GET_PAWS);
  // Only the subscription to every type is dropped. The first event was heard through both, M3_WIN
  // is heard through neither, and the last through the one for GET_PAWS: three in all.
  hub->Unsubscribe({listener, &Listener::Hear});
  hub->FireEvent(M3_WIN);
  hub->FireEvent(GET_PAWS);
  EXPECT_THAT(listener->heard, ElementsAre(GET_PAWS, GET_PAWS, GET_PAWS));
  EXPECT_THROW(hub->FireEvent(EnumEventType{0}), Exception);
}

Routine Sleep(float seconds) { co_await WaitSeconds(seconds); }

TEST(RoutineTimer, ReportsASlowRoutineWithoutStoppingIt) {
  // Each case is limit, duration and expected calls. With a limit of 0 nothing is reported on the
  // way, yet the routine still counts as slow at its end.
  const std::tuple<float, float, const char*> kCases[] = {{1, 0.5f, "quick"}, {0.2f, 0.5f, "!slow"}, {0, 0.1f, "slow"}};
  for (const auto& [limit, duration, expected] : kCases) {
    std::string calls;
    const auto timer = New<RoutineTimer>(limit);
    timer->OnTimeLimitReached = {NoOwner(), [&] { calls += '!'; }};
    timer->OnInvocationComplete = {NoOwner(), [&](bool slow) { calls += slow ? "slow" : "quick"; }};
    timer->InvokeAndForget(Sleep(duration));
    test::RunSeconds(2);
    EXPECT_EQ(calls, expected);
  }
}

TEST(ThreadPool, MergesTheNewestFirst) {
  static std::string merged;
  static std::latch last_has_begun(1), may_end(1);
  struct Named : ThreadTask {
    explicit Named(char name) : name(name) {}
    void Exec() override {
      // With a single worker, z starting means that a, b and c are done. It then blocks, so the
      // merge finds exactly those three finished.
      if (name != 'z') return;
      last_has_begun.count_down();
      may_end.wait();
    }
    void Merge() override { merged += name; }
    char name;
  };
  ThreadPoolHelper::Init(1);
  for (const char name : {'a', 'b', 'c', 'z'}) ThreadPoolHelper::Queue(std::make_unique<Named>(name));
  last_has_begun.wait();
  ThreadPoolHelper::Merge();
  may_end.count_down();
  EXPECT_EQ(merged, "cba");
}

// Taken by value because a coroutine keeps its parameters in its own frame, while the caller's
// temporaries are gone once it has suspended.
Routine AwaitTransfer(std::string url, std::shared_ptr<std::string> error) {
  const auto transfer = Service<Http>().Send({.url = url, .timeout = 5});
  co_await WaitUntil([&] { return transfer->is_done(); });
  *error = transfer->response().has_answer() ? "an answer" : transfer->response().error;
}

TEST(RoutineTimer, ARoutineThatAwaitsAFailedTransferEndsWithItsReason) {
  Provide<Http>(std::make_unique<desktop::CurlHttp>(/*wait_for_loopback=*/true));
  const auto error = std::make_shared<std::string>();
  const RoutineHandle transfer = ObjectTimer::Get()->StartRoutine(AwaitTransfer("http://127.0.0.1:1/file", error));
  ASSERT_TRUE(test::RunUntil([&] { return !transfer.is_running(); }));
  EXPECT_THAT(*error, AllOf(Not(IsEmpty()), Not("an answer")));
}

}  // namespace
}  // namespace mochi
