/*
 * Runs coroutines on Host components and compares a text trace of what ran in which frame. Say,
 * Guarding, After, Throw and ActThenGoOn are small routines that the tests nest and start; they
 * write through Note, and '~' before a word marks the moment a routine's locals are destroyed.
 * Literal frame numbers count from frame 0 with the trace empty. StartRoutine runs a routine up to
 * its first wait, and stepping frames carries it on from there.
 */
#include "core/prelude.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Each word is followed by the frame it was noted in.
std::string trace;
void Note(const std::string& word) {
  trace += fmt::format("{}{}@{}", trace.empty() ? "" : " ", word, Time::frame_count());
}

struct Host : Component {
  std::function<void()> on_step;
  std::string name = "a name too long for the small-string buffer";

  void OnStep() override {
    // Emptied before the call, so the action runs once, even if it sets another.
    if (on_step) std::exchange(on_step, nullptr)();
  }
  Routine SayNameLater() {
    co_await WaitFrames(3);
    Note(name.substr(0, 6));
  }
};

Ref<Host> NewHost() { return SceneObject::Create("host")->AddComponent<Host>(); }

// Takes the word by value because the routine outlives the caller's argument; a reference would
// dangle after the first wait. Waiting for 0 frames does not suspend.
Routine Say(std::string word, int frames = 0) {
  co_await WaitFrames(frames);
  Note(word);
}

Routine Guarding(std::string word, Routine inner) {
  // Runs when the routine ends by itself, by an exception or by being stopped at the wait below.
  const ScopeExit guard([&] { Note('~' + word); });
  co_await std::move(inner);
  Note(word);
}

template <class Awaited>
Routine After(Awaited awaited, std::string word) {
  try {
    co_await std::move(awaited);
    Note(word);
  } catch (const Exception& exception) {
    Note(std::string("caught-") + exception.what());
  }
}

Routine Throw() {
  co_await NextFrame();
  throw Exception("boom");
}

Routine ActThenGoOn(std::function<void()> act) {
  // Lives in the routine's frame and is read after act may have ended the routine, so the frame
  // must last until the next real wait. The four letters from index 2 are "text".
  const std::string local = "a text that lives in the routine's frame";
  co_await NextFrame();
  act();
  co_await Say(local.substr(2, 4));
  co_await NextFrame();
  Note("never");
}

TEST(Routine, RunsOnlyOnceStartedAndNestsAtNoCost) {
  Routine routine = Guarding("outer", Guarding("inner", Say("leaf")));
  const Routine never_started = Say("never");
  EXPECT_EQ(trace, "");
  // Nothing in the chain waits, so it is over before StartRoutine returns.
  EXPECT_FALSE(NewHost()->StartRoutine(std::move(routine)).is_running());
  EXPECT_EQ(trace, "leaf@0 inner@0 ~inner@0 outer@0 ~outer@0");
}

TEST(Routine, ResumesInStartOrderAndNeverLaterInTheSameFrame) {
  const auto a = NewHost(), b = NewHost();
  b->StartRoutine(Say("first", 2));
  // Starts in the middle of frame 1. Its one-frame wait ends in frame 2, behind the routine that
  // was started earlier.
  a->on_step = [&] { a->StartRoutine(Say("second", 1)); };
  test::RunFrames(3);
  EXPECT_EQ(trace, "first@2 second@2");
}

TEST(Routine, WaitsForSecondsAndConditions) {
  const auto host = NewHost();
  Time::set_scale(0.5f);
  // At half speed 0.5 scaled seconds take a whole real second, 60 frames, against 30 unscaled.
  // Waiting 0 seconds still costs a frame, while a condition that already holds costs none.
  host->StartRoutine(After(WaitSeconds(0.5f), "scaled"));
  host->StartRoutine(After(WaitSeconds(0.5f, TimeMode::Unscaled), "unscaled"));
  host->StartRoutine(After(WaitSeconds(0), "zero"));
  host->StartRoutine(After(WaitUntil([] { return true; }), "true"));
  host->StartRoutine(After(WaitWhile([] { return Time::frame_count() < 5; }), "later"));
  test::RunSeconds(2);
  EXPECT_EQ(trace, "true@0 zero@1 later@5 unscaled@30 scaled@60");
}

TEST(Routine, JoinsAStartedRoutineHoweverItEnds) {
  const auto host = NewHost();
  const RoutineHandle ending = host->StartRoutine(Say("done", 2)), stopped = host->StartRoutine(Say("never", 9));
  host->StartRoutine(After(ending, "joined"));
  host->StartRoutine(After(stopped, "let-go"));
  host->StartRoutine(After(host->StartRoutine(Throw()), "never"));
  test::RunFrames(2);
  // Whoever joined a stopped routine goes on in the next frame, without an exception. Stopping one
  // that has finished changes nothing, and joining it doesn't wait.
  stopped.Stop();
  ending.Stop();
  host->StartRoutine(After(ending, "late"));
  test::RunFrames(10);
  EXPECT_EQ(trace, "caught-boom@1 done@2 joined@2 late@2 let-go@3");
}

TEST(Routine, AnExceptionPassesToTheParentOrToTheLog) {
  test::LogCapture log;
  const auto host = NewHost();
  // The exception destroys middle's locals on its way out and is caught by After, so it stays out
  // of the log.
  host->StartRoutine(After(Guarding("middle", Throw()), "never"));
  // A condition that throws does so at the co_await of the routine that waits on it, here in frame
  // 2.
  host->StartRoutine(
      After(WaitUntil([] { return Time::frame_count() > 1 ? throw Exception("test") : false; }), "never"));
  // With no parent to catch it, this one ends up in the log.
  host->StartRoutine(Throw());
  test::RunFrames(3);
  EXPECT_EQ(trace, "~middle@1 caught-boom@1 caught-test@2");
  EXPECT_THAT(log.exceptions, ElementsAre("boom"));
}

using Ending = void (*)(const Ref<Host>&, const RoutineHandle&);
const Ending kEndings[] = {
    [](const Ref<Host>&, const RoutineHandle& handle) { handle.Stop(); },
    [](const Ref<Host>& host, const RoutineHandle&) { host->StopAllRoutines(); },
    [](const Ref<Host>& host, const RoutineHandle&) { host->DestroyComponentNow(); },
    [](const Ref<Host>& host, const RoutineHandle&) { host->object()->DestroyNow(); },
    [](const Ref<Host>& host, const RoutineHandle&) {
      host->object()->SetActive(false);
      host->object()->SetActive(true);
    },
};

TEST(Routine, StoppingUnwindsFromTheInsideForGood) {
  for (const Ending end : kEndings) {
    trace.clear();
    const auto host = NewHost();
    // Inner's guard runs before outer's, in the frame of the stop itself. Stepping on adds nothing
    // to the trace, not even after the object is switched back on.
    end(host, host->StartRoutine(Guarding("outer", Guarding("inner", Say("never", 1)))));
    const int64_t frame = Time::frame_count();
    test::RunFrames(2);
    EXPECT_EQ(trace, fmt::format("~inner@{0} ~outer@{0}", frame));
  }
  EXPECT_EQ(Task::CountLive(), 0u);
}

TEST(Routine, OneThatEndsItselfRunsOnToItsNextWait) {
  for (const Ending end : kEndings) {
    trace.clear();
    const auto host = NewHost();
    // Declared apart from its assignment, because the action refers to it and uses it a frame
    // later.
    RoutineHandle handle;
    handle = host->StartRoutine(Guarding("outer", ActThenGoOn([&] { end(host, handle); })));
    test::RunFrames(3);
    // The action runs in the first of the three frames, hence the - 2. "text" is noted after the
    // end was asked for, and the routine unwinds at the wait that follows.
    EXPECT_EQ(trace, fmt::format("text@{0} ~outer@{0}", Time::frame_count() - 2));
  }
}

TEST(Routine, MayStopAllOfItsHostsAndStartAnother) {
  const auto host = NewHost();
  host->StartRoutine(ActThenGoOn([&] {
    // Stops this routine too and the one due after it, but not the one started next.
    host->StopAllRoutines();
    host->StartRoutine(Say("next", 1));
  }));
  host->StartRoutine(Say("never", 1));
  test::RunFrames(3);
  EXPECT_EQ(trace, "text@1 next@2");
}

TEST(Routine, AMethodPinsItsObjectWhileItWaitsOnAnotherHost) {
  // The routine belongs to the other host, so destroying the owner does not stop it, and name must
  // still be readable in frame 3. Once it has finished, nothing holds the owner any more.
  const Link<Host> owner = NewHost();
  NewHost()->StartRoutine(owner->SayNameLater());
  owner->object()->DestroyNow();
  test::RunFrames(3);
  EXPECT_EQ(trace, "a name@3");
  EXPECT_FALSE(Ref(owner).is_set());
}

TEST(Routine, NeedsAnActiveHostButNotAnEnabledOne) {
  test::LogCapture log;
  const auto disabled = NewHost(), inactive = NewHost();
  disabled->StartRoutine(Say("kept", 1));
  disabled->set_enabled(false);
  inactive->object()->SetActive(false);
  // Refused with a logged error and no exception; the routine doesn't run even up to its first
  // wait.
  inactive->StartRoutine(Say("never"));
  test::RunFrames(1);
  EXPECT_EQ(trace, "kept@1");
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("inactive")));
}

TEST(Event, AHandlerMayDestroyItsOwnComponentInMidFire) {
  Event<> event;
  const Link<Host> host = NewHost();
  event.Subscribe(host, [self = host.get()] {
    // The component is destroyed here but stays allocated until the handler returns, so name can
    // still be read. The second handler has the same owner and is skipped, and the event ends up
    // empty.
    self->object()->DestroyNow();
    Note(self->name.substr(0, 6));
  });
  event.Subscribe(host, [] { Note("never"); });
  event.Fire();
  EXPECT_EQ(trace, "a name@0");
  EXPECT_TRUE(event.empty());
}

}  // namespace
}  // namespace engine
