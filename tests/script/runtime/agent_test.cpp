/*
 * Drives script agents tick by tick and compares the notes that their scripts leave. The fixture
 * loads a module whose functions note, sleep, call a hook or throw; the tests run them through a
 * ScriptedAi, which frames drive, or through an agent that they tick themselves. Notes gather
 * until TakeNotes is called, so their order is part of what is checked. A temporary note reads
 * "+a" as it begins and "-a" as its scope ends; an end callback adds a name and the final status.
 */
#include "script/runtime/agents/script_pool.h"
#include "script/runtime/agents/scripted_ai.h"
#include "script/runtime/calls/func_ctx.h"
#include "script_fixture.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace script {
namespace {

using namespace mochi;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

ConfScript Named(const std::string& function) { return ScriptNamed("cat." + function); }

class Agents : public ScriptTest {
 protected:
  Agents() {
    // Sleep(0) waits until the next tick, so each pass of the loop is one tick: two ticks of a
    // leave "+a a a".
    for (const char* name : {"a", "b"}) {
      cat.Func(name, {Call("NoteTemp", name), Forever({Note(name), Call("Sleep", 0)})});
    }
    cat.Func("brief", {Note("brief")});
    cat.Func("waits", {Call("Sleep", 1000)});
    cat.Func("hook", {Call("Hook")});
    cat.Func("hook_and_wait", {Call("Hook"), Call("suspend")});
    // The throw comes inside a sum in a parallel branch, with the 1 already worked out and a
    // sibling asleep. With n = 1 it waits a tick first, so the error rises from a later Tick, not
    // from Add.
    cat.Func("inner", {"n"},
             {Paral({Call("Sleep", 9), Note(1 + Eval({Call("Sleep", "n"_v), Call("Note", Eval({Call("Throw")}))}))})});
    cat.Func("breaks", {Call("inner", 1)});
    Load({cat});
  }

  Module cat{.name = "cat"};
};

TEST_F(Agents, TheNewestRegistrationRunsAndTheOlderOneRestartsAfterIt) {
  const auto scripted = SceneObject::Create("cat")->AddComponent<ScriptedAi>();
  AiScriptCapture a = scripted->Run(Named("a"), "base");
  test::RunFrames(2);
  EXPECT_EQ(TakeNotes(), "+a a a");

  AiScriptCapture b = scripted->Run(Named("b"), "game");
  test::RunFrames(1);
  EXPECT_EQ(TakeNotes(), "-a +b b");
  EXPECT_EQ(scripted->running(), "game");

  b.Dispose();
  b.Dispose();
  test::RunFrames(1);
  EXPECT_EQ(TakeNotes(), "-b +a a");

  b = scripted->Run(Named("b"), "game");
  test::RunFrames(1);
  // a is already stopped, so this adds no note; it only keeps a from coming back once b goes.
  // Switching the component off ends b without another frame.
  a.Dispose();
  scripted->set_enabled(false);
  EXPECT_EQ(TakeNotes(), "-a +b b -b");
  scripted->set_enabled(true);
  b.Dispose();
  EXPECT_EQ(scripted->running(), "");
  EXPECT_TRUE(scripted->ai->brain->empty());
  EXPECT_TRUE(StacksAreEmpty());
}

// A screen that closes before its script is over stops it on purpose, and so does an agent switched off; a newer
// screen's script that pushes it aside is logged, as two screens should not both be working on the cat.
TEST_F(Agents, ASuccessActionRunsAtOnceAndOnlyAScriptPushedAsideIsLogged) {
  test::LogCapture log;
  const auto scripted = SceneObject::Create("cat")->AddComponent<ScriptedAi>();
  int successes = 0;
  const Callback<> count(NoOwner(), [&] { ++successes; });
  scripted->Run(Named("brief"), count, "brief");
  EXPECT_EQ(successes, 1);
  scripted->Run(Named("waits"), count, "waits").Dispose();
  EXPECT_EQ(successes, 2);
  // Not disposed: this script ends with the switch off, unlogged, and is there again after the
  // switch on for the newer one to push aside.
  const AiScriptCapture waits = scripted->Run(Named("waits"), count, "waits");
  scripted->set_enabled(false);
  scripted->set_enabled(true);
  EXPECT_THAT(log.errors, IsEmpty());

  scripted->Run(Named("a"), "newer");
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("behavior completed with status RUNNING")));
}

TEST_F(Agents, AnErrorCarriesItsScriptStackAndFreezesOnlyItsOwnAgent) {
  const auto healthy = NewAgent();
  healthy->Init(Named("a"));
  const auto broken = NewAgent();
  // Over many rounds, anything that an error left on the shared stacks would add up and show in
  // the final check.
  for (int round = 0; round < 150; ++round) {
    broken->Add(Named("breaks"), /*run_now=*/true);
    healthy->Tick();
    try {
      broken->Tick();
      FAIL();
    } catch (const Exception& error) {
      ASSERT_THAT(error.what(),
                  testing::ContainsRegex(R"(^boom .\?; tql : [0-9]+\(\) in [0-9]+\(cat\)@[1-9][0-9]+ > ;)"));
    }
    // After its error the agent lets ticks pass without throwing again, until HardReset. The throw
    // has not left it as the current agent either.
    EXPECT_NO_THROW(broken->Tick());
    EXPECT_THROW(Brain::curr_agent(), Exception);
    broken->HardReset();
    ASSERT_TRUE(broken->brain->empty());
    ASSERT_THAT(TakeNotes(), testing::EndsWith("a"));
  }
  healthy->Stop();
  EXPECT_TRUE(StacksAreEmpty());
}

// A script that goes on without waiting is stopped at its budget of steps: the loop pass or the call of a script
// function that goes past fails, as a step that fails does, so the script's own fallbacks go on, and so do the agent's
// other scripts. The budget is the script's own, and each tick brings a fresh one.
TEST_F(Agents, AScriptThatNeverWaitsIsStoppedAndTheRestPlaysOn) {
  const test::LogCapture log;
  const int64_t budget = std::exchange(tql::Interpreter::steps_without_waiting, 1000);
  // The budget is shared by all scripts, so it must be put back even when an assertion leaves the
  // test early.
  const ScopeExit restore([&] { tql::Interpreter::steps_without_waiting = budget; });
  Module m{.name = "cat"};
  m.Func("spin", {Set("i", 0), While(true, {Set("i", "i"_v + 1)})});
  m.Func("step", {"i"}, {Return("i"_v + 1)});
  m.Func("spin_calling", {Set("i", 0), While(true, {Set("i", Call("step", "i"_v)), Call("Sleep", 0)})});
  // A call with n makes 2^(n+1) - 1 calls, itself included: 511 for 8. Together with the 900
  // passes of patient's loop that exceeds 1000, so patient ends well only because its Sleep brings
  // a fresh budget.
  m.Func("twice", {"n"}, {If("n"_v > 0, {Call("twice", "n"_v - 1), Call("twice", "n"_v - 1)})});
  m.Func("patient",
         {Set("i", 0), While("i"_v < 900, {Set("i", "i"_v + 1)}), Sleep(), Call("twice", 8), Note("patient")});
  // In each tick spin uses up the budget, so the later calls of script functions fail too. The
  // last stands outside a Try and ends the pass; Forever begins again in the next tick, hence one
  // "on" a tick.
  m.Func("live", {Forever({
                     Try({Call("spin")}),
                     Note("on"),
                     Try({Call("spin_calling")}),
                     Try({Call("twice", 20)}),
                     Note(Call("step", 1)),
                 })});
  m.Func("a", {Forever({Note("a"), Sleep(0)})});
  Load({m});
  const auto agent = NewAgent();
  agent->Add(Named("live"), /*run_now=*/false, NoteEnd("live"));
  agent->Add(Named("a"), /*run_now=*/false, NoteEnd("a"));
  agent->Add(Named("patient"), /*run_now=*/false, NoteEnd("patient"));
  for (int tick = 0; tick < 3; ++tick) agent->Tick();
  // After the budget is spent a bound function still runs, and a script function fails.
  EXPECT_EQ(TakeNotes(), "on a on a patient patient:SUCCESS on a");
  EXPECT_THAT(log.errors,
              testing::AllOf(testing::SizeIs(3), testing::Each(HasSubstr("The script cat.live went 1000 steps without "
                                                                         "waiting, and was stopped in cat.spin"))));
  agent->Stop();
  EXPECT_TRUE(StacksAreEmpty());
}

TEST_F(Agents, ScriptsThatDieWithTheirAgentLeaveNothingBehind) {
  for (int i = 0; i < 100; ++i) {
    const auto agent = NewAgent();
    // Destroying the object must not call the end callback, whereas Stop calls it with the
    // script's status.
    agent->Add(Named("waits"), /*run_now=*/true, NoteEnd("never"));
    agent->object()->Destroy();
    test::RunFrames(1);
  }
  EXPECT_EQ(TakeNotes(), "");
  EXPECT_TRUE(StacksAreEmpty());
}

TEST_F(Agents, OrderOfTicksAndCallbacks) {
  const auto agent = NewAgent();
  agent->Add(Named("brief"), false, NoteEnd("1"));
  agent->Add(Named("a"), false, NoteEnd("2"));
  agent->Add(Named("b"), false, NoteEnd("3"), {}, /*tag=*/5);
  agent->Tick();
  // brief ends during the pass, and a, which stood next, gets no tick in it, while b does. The
  // "2:NONE" below confirms that a never began.
  EXPECT_EQ(TakeNotes(), "brief 1:SUCCESS +b b");

  agent->RemoveByTag(0);
  agent->AddUnique(Named("waits"), false, NoteEnd("4"));
  // Adding the same function as unique ends the earlier one, which reports NONE as it had not
  // begun; a script that has begun reports RUNNING.
  agent->AddUnique(Named("waits"), true, NoteEnd("5"));
  agent->RemoveByTag(5);
  // Stop ends the rest from the newest to the oldest: 5 before 2.
  agent->Stop();
  EXPECT_EQ(TakeNotes(), "4:NONE -b 3:RUNNING 5:RUNNING 2:NONE");
}

TEST_F(Agents, AScriptThatStopsItselfGoesAfterThePassAndTakesNoOtherAlong) {
  const auto agent = NewAgent();
  // The hook runs in the middle of the agent's own Tick. The nested Tick leaves no note, and the
  // Stop reports the script's end just once.
  hook = [&] {
    EXPECT_EQ(Brain::curr_agent(), agent->object());
    agent->Tick();
    agent->Stop();
  };
  agent->Add(Named("hook_and_wait"), false, NoteEnd("self"));
  agent->Tick();
  EXPECT_EQ(TakeNotes(), "self:RUNNING");

  // The second script gets the record that the first one had put up for removal.
  agent->Add(Named("hook"), /*run_now=*/true);
  agent->Add(Named("a"), false, NoteEnd("a"));
  agent->Tick();
  EXPECT_EQ(TakeNotes(), "+a a");
  agent->Stop();
}

TEST_F(Agents, References) {
  test::LogCapture log;
  const auto agent = NewAgent();
  agent->Add(ConfScript(), true, NoteEnd("empty"));
  agent->Add(Named("missing"), true, NoteEnd("missing"));
  EXPECT_EQ(TakeNotes(), "empty:SUCCESS missing:FAILURE");
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("Could not load tql func: ")));

  // The same function added twice at once gets two records. After a Stop the first is handed out
  // again, so its pointer may then stand for another run.
  const auto first = agent->Add(Named("waits"), true);
  EXPECT_NE(agent->Add(Named("waits"), true), first);
  agent->Stop();
  EXPECT_EQ(agent->Add(Named("waits")), first);
  agent->Stop();

  // A reference can hold a live context instead of a name. Two scripts share this one, and its
  // count must read kPooled once both are stopped.
  const auto live = tql::FuncCtx::New(tql::Interpreter::instance().symbols->resolve("cat.a").As<tql::FuncSymbol>());
  for (int i = 0; i < 2; ++i) agent->Add(ConfScript{.fct = {live}}, true);
  agent->Stop();
  EXPECT_EQ(TakeNotes(), "+a a +a a -a -a");
  EXPECT_EQ(live->refs(), tql::kPooled);

  EXPECT_THAT([&] { agent->Add(ScriptNamed("dog.bark"), true); }, ThrowsText("Could not load module: "));
}

TEST_F(Agents, RunningScriptsSurviveAReloadAndNewOnesUseTheNewCode) {
  const auto agent = NewAgent();
  agent->Add(Named("brief"), true);
  agent->Add(Named("a"), true);
  Module newer{.name = "cat"};
  newer.Func("brief", {Note("newer")});
  // The new module has no function a, yet the running script goes on with its old code.
  Load({newer});
  agent->Tick();
  agent->Add(Named("brief"), true);
  agent->Stop();
  EXPECT_EQ(TakeNotes(), "brief +a a a newer -a");
}

TEST_F(Agents, ARestarterStartsItsScriptFromTheSecondEnabling) {
  const auto restarter = NewAgent()->object()->AddComponent<AiRestarter>();
  restarter->script = "cat.brief";
  test::RunFrames(2);
  EXPECT_EQ(TakeNotes(), "");
  restarter->set_enabled(false);
  restarter->set_enabled(true);
  test::RunFrames(1);
  EXPECT_EQ(TakeNotes(), "brief");
}

TEST_F(Agents, Snapshots) {
  const auto agent = NewAgent();
  agent->brain->snap_shooter = std::make_unique<BrainSnapShooter>(agent->brain);
  IBrainSnapShooter& shooter = *agent->brain->snap_shooter;
  agent->Init(Named("waits"));
  test::RunFrames(2);
  EXPECT_TRUE(shooter.snapshots().empty());

  shooter.set_take_snapshots(SNP_TAKE);
  test::RunFrames(101);
  // At most 100 are kept: of the 101 taken, the one with id 1 is dropped, so the first left has id
  // 2.
  ASSERT_EQ(shooter.snapshots().size(), 100u);
  EXPECT_EQ(shooter.snapshots().front()->id, 2);
  EXPECT_THAT(shooter.snapshots().back()->node->children.at(0)->name, testing::StartsWith("ScriptNode "));

  shooter.set_take_snapshots(SNP_NOPE);
  shooter.set_take_snapshots(SNP_UNIQ | SNP_CMPT);
  test::RunFrames(5);
  // The waiting script looks alike in all five frames, so they share one snapshot. Its id goes on
  // counting, 101 + 5 = 106, while its frame stays that of the first of the five.
  ASSERT_EQ(shooter.snapshots().size(), 1u);
  const BrainSnapshot& idle = *shooter.snapshots().front();
  EXPECT_EQ(idle.id, 106);
  EXPECT_EQ(idle.frame, Time::frame_count() - 4);
  EXPECT_THAT(idle.node->children.at(0)->message, testing::StartsWith("cat.waits:"));
  agent->Stop();
}

}  // namespace
}  // namespace script
