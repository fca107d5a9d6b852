// Calls that once read what was gone, gave results that are no numbers, or left the value stack short.
#include <gmock/gmock.h>

#include "bindings_fixture.h"
#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/scene/scene.h"
#include "pet/walking/walker.h"
#include "script/runtime/agents/node_spec.h"
#include "support/log_capture.h"

namespace script {
namespace {

using engine::Ref;
using mochi::EnumScriptState;
using tql::BHS;

constexpr const char* kMortal = "mortal";

class Mends : public Bindings {
 protected:
  // A scripted object with a walker and the cat's animator, which a script can destroy.
  Mends() {
    mortal->AddComponent<mochi::Ai>();
    mortal->AddComponent<mochi::Walker>();
    mortal->AddComponent<engine::Animator>()->set_controller(
        engine::Assets::Require<engine::AnimatorController>("cat/controller"));
    game.Step();
  }

  const Ref<engine::SceneObject> mortal = engine::SceneObject::Create(kMortal);
  const Ref<engine::SceneObject> plain = engine::SceneObject::Create("plain");
};

Node Mortal() { return Call("FindGameObject", kMortal); }
// Runs `wait` while the other branch destroys the mortal object a frame later.
Node DestroyedWhile(Node wait) {
  return Paral({std::move(wait), Seq({Call("WaitNextFrame"), Call("DestroyGameObject", kMortal), Call("suspend")})});
}

struct Case {
  std::string name;
  Nodes body;
  BHS ends;
  std::string logs = "";  // A line that the log must hold.
};

const std::vector<Case> kCases{
    // Waits on an agent's script state end once the agent is gone.
    {"WaitState",
     {Set("m", Mortal()), DestroyedWhile(Call("WaitState", EnumScriptState::OVERRIDE, "m"_v))},
     BHS::FAILURE},
    {"StateChanged", {Set("m", Mortal()), DestroyedWhile(Call("StateChanged", "m"_v))}, BHS::FAILURE},
    {"SetOverrideStateTemp",
     {Set("m", Mortal()), DestroyedWhile(Call("SetOverrideStateTemp", true, "m"_v))},
     BHS::FAILURE},
    // A move of no duration lands on its target.
    {"MoveTo at once",
     {Set("m", Call("FindGameObject", "plain")), "m"_v.Call("GameObject.MoveTo", Vec(0, 0, 0), Vec(4, 0, 3), 0),
      Call("Check", "m"_v.Get("GameObject.position").Call("Vec3.Equals", Vec(4, 0, 3)))},
     BHS::SUCCESS},
    // A missing object reads as zero and empty, and its scale cannot be set.
    {"missing object",
     {Set("m", nullptr), Set("m"_v.Get("GameObject.scale"), Vec(2, 2, 2)),
      Call("Check", "m"_v.Get("GameObject.position").Get("Vec3.len") == 0),
      Call("Check", "m"_v.Get("GameObject.scale").Get("Vec3.len") == 0),
      Call("Check", "m"_v.Get("GameObject.forward").Get("Vec3.len") == 0),
      Call("Check", "m"_v.Get("GameObject.name") == ""), Call("Check", "m"_v.Get("GameObject.path") == ""),
      Call("Check", !Call("IsGameObjectActive", "m"_v))},
     BHS::SUCCESS},
    // An animator destroyed in the middle of the wait ends it.
    {"FireAnimatorTriggerAndWaitForAnimatorState",
     {Set("m", Mortal()),
      DestroyedWhile(Call("FireAnimatorTriggerAndWaitForAnimatorState", "Jump", "jump", "Movement", "m"_v))},
     BHS::FAILURE},
    // A camera that cannot follow still gives its one result.
    {"FollowGameObjectByCameraTemp",
     {Set("mode", Call("FollowGameObjectByCameraTemp", nullptr)), Call("Check", "mode"_v == nullptr)},
     BHS::SUCCESS,
     "Unexpected null GameObject"},
    // Walking waits end when the walker is missing, or goes.
    {"WaitPetWalkAbort without a walker", {Call("WaitPetWalkAbort", Call("FindGameObject", "windows"))}, BHS::FAILURE},
    {"WaitPetWalkAbort",
     {Set("m", Mortal()),
      DestroyedWhile(Seq({Call("WalkPetTo", Vec(5, 0, 5), true, "m"_v), Call("WaitPetWalkAbort", "m"_v)}))},
     BHS::FAILURE},
    {"WaitForPetStops",
     {Set("m", Mortal()), DestroyedWhile(Seq({Call("SetPetSpeedTemp", 1, 1, "m"_v), Call("WaitForPetStops", "m"_v)}))},
     BHS::FAILURE},
    {"SetPetSpeedTemp", {Call("SetPetSpeedTemp", 2, 0, nullptr)}, BHS::SUCCESS, "Agent is null"},
    // A nil Stuff, as an empty room gives.
    {"nil Stuff",
     {Call("Check", Node(nullptr).Get("Stuff.id") == 0)},
     BHS::SUCCESS,
     "Attempt to get id from null stuff"},
    {"GetToyNearestPlayPosition",
     {SetEach({"p", "l"}, Call("GetToyNearestPlayPosition", nullptr))},
     BHS::FAILURE,
     "Attempt to get play position for null stuff"},
    {"MoveToyViewIntoPetToySpotTemp",
     {Call("MoveToyViewIntoPetToySpotTemp", nullptr)},
     BHS::SUCCESS,
     "no stuff view for null stuff"},
    {"SetPetOwnedStuff", {Call("SetPetOwnedStuff", nullptr)}, BHS::SUCCESS, "Attempt to own null stuff"},
    {"GetCatRandomJumpPoints",
     {SetEach({"a", "b", "t"}, Call("GetCatRandomJumpPoints", nullptr))},
     BHS::SUCCESS,
     "Attempt to get points with null filter"},
    {"GetCatRandomAnimationPoints",
     {SetEach({"a", "b", "t"}, Call("GetCatRandomAnimationPoints", nullptr))},
     BHS::SUCCESS,
     "Attempt to get points with null filter"},
    // Results that were declared and not given.
    {"GetPetUIState", {Call("Check", Call("GetPetUIState") == 0)}, BHS::SUCCESS},
    {"IsWindowVisible",
     {Call("Check", !Call("IsWindowVisible", "no/such/window"))},
     BHS::SUCCESS,
     "IsWindowVisible can't find no/such/window"},
};

TEST_F(Mends, EachCallEndsSoundly) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const test::LogCapture log;
    Start(c.body);
    Finish(120);
    EXPECT_EQ(status, c.ends);
    EXPECT_EQ(tql::Interpreter::instance().stack.Count(), 0);
    if (!c.logs.empty()) EXPECT_THAT(log.errors, testing::Contains(testing::HasSubstr(c.logs)));
  }
}

// A state that plays no clip has no length.
TEST_F(Mends, AStateWithoutClipsLastsNoTime) {
  const Ref<engine::Animator> animator = mortal->GetComponent<engine::Animator>();
  animator->set_controller(engine::Assets::Require<engine::AnimatorController>("kit/fade_controller"));
  animator->SetBool("show", true);
  game.Until([&] { return animator->IsInState("stay"); }, "the state without clips");
  Start({}, {[] {
          Module m{.name = "mortal"};
          m.Func("main", {Call("Check", Call("GetCurrentAnimationLength", "Base Layer") == 0)});
          return m;
        }()});
  BHS ended = BHS::RUNNING;
  mortal->GetComponent<mochi::Ai>()->Add(mochi::ScriptNamed("mortal.main"), /*run_now=*/true,
                                         {engine::NoOwner(), [&](mochi::Brain&, BHS end) { ended = end; }});
  EXPECT_EQ(ended, BHS::SUCCESS);
}

}  // namespace
}  // namespace script
