// Effects that last to the end of the block that holds their call, and the override handshake between scripts.
#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "bindings_fixture.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/scene.h"
#include "home/camera/in_room_camera.h"
#include "home/screen/in_room_screen.h"
#include "pet/model/pet.h"
#include "pet/model/thoughts.h"
#include "pet/rig/face/emotion.h"
#include "pet/rig/gaze/pet_ik.h"
#include "pet/rig/head.h"
#include "pet/view/inner_views.h"
#include "pet/view/pet_look_controller.h"
#include "pet/view/pet_toy_controller.h"
#include "pet/view/pet_view.h"
#include "pet/walking/walker.h"
#include "pet/wishes/pet_interests.h"
#include "quests/tutorial/tutorial.h"
#include "script/runtime/agents/node_spec.h"
#include "support/log_capture.h"
#include "ui/screens/screen_manager.h"

namespace script {
namespace {

using engine::Ref;
using mochi::EnumScriptState;
using mochi::Tutorial;
using tql::BHS;

// The fixture creates its object under this name and the script calls look it up by the same name,
// so both must use this one constant.
constexpr const char* kTarget = "temp_effect_target";

// Gives State() a text for the camera's current state: the short name of its type, or "-" when
// there is none. Two states of the same type read alike, whatever they aim at.
std::string CameraKind(const Ref<mochi::InRoomCameraState>& camera) {
  if (!camera) return "-";
  // The handle is dereferenced first because typeid applied to the Ref would name the handle's
  // type, whichever state it holds.
  const mochi::InRoomCameraState& state = *camera;
  return engine::ShortTypeName(typeid(state));
}

class TempEffects : public Bindings {
 protected:
  const Ref<engine::SceneObject> target = engine::SceneObject::Create(kTarget);

  // Everything that a Temp function may change, as one text.
  std::string State() const {
    // Adjacent flags print as a run of digits: "ik 110" means that IK and look-at are on and
    // full-body IK is off.
    const auto flag = [](bool on) { return on ? '1' : '0'; };
    const Ref<mochi::PetViewConfiguration> parts = cat->GetComponent<mochi::PetViewConfiguration>();
    const Ref<mochi::InRoomCameraState> camera = mochi::InRoomScreen::Current()->GetMainCamera()->CurrentState();
    const Ref<mochi::PetStuffInterest> interest = cat->GetComponent<mochi::PetInterests>()->stuff();
    // An effect can be tested here only if it changes some part of this text, so a new Temp call
    // may need a new field. The thought and the toy are compared by address: another object in
    // their place counts as a change even if it looks the same. The child counts show what is
    // added to or taken from the target and the windows canvas.
    return ::fmt::format(
        "state {} emotion {} look {} hits {} tail {} shadow {} | walk {}{} speed {} | ik {}{}{} tracking {} stroke {} "
        "swipe {} | thought {} toy {} interest {} | camera {} | tutorial {}{}{}{}{}{} | target {}{}{} | label {} "
        "curtain {}",
        mochi::EnumName(ai->state()), mochi::EnumName(cat->emotion()->Name), mochi::EnumName(cat->GetMouseLookMode()),
        cat->hits_mode(), cat->tail_layer_weight(), flag(parts->shadow->active_self()),
        flag(cat->walker()->walk_enabled), flag(cat->walker()->rotation_enabled),
        flag(cat->walker()->speed_overridden()), flag(cat->ik()->enabled()), flag(cat->ik()->look_at_enabled()),
        flag(cat->ik()->full_body_enabled()), flag(cat->look()->tracks_objects()), flag(cat->head()->stroke()),
        flag(cat->head()->swipe_enabled()), static_cast<const void*>(cat->thoughts_view()->thoughts()->current().get()),
        static_cast<const void*>(parts->toy_controller->toy().get()),
        interest ? mochi::EnumName(interest->under_action) : "-", CameraKind(camera),
        flag(Tutorial::food_game_tutorial), flag(Tutorial::charge_booster_tutorial),
        flag(Tutorial::can_be_windows_closed_by_background), flag(Tutorial::block_decor_editor),
        flag(Tutorial::hide_food_game_button), flag(Tutorial::block_thoughts_on_click_pet), flag(target->active_self()),
        target->child_count(), flag(target->GetComponent<engine::ClipPlayer>().is_set()),
        engine::Scene::Find("windows/canvas")->child_count(),
        flag(mochi::G::engine->screen_manager->have_switch_screen()));
  }
};

// This returns a node, not an object. The table below is built before any fixture exists, so the
// target can only be found by name once a script runs.
Node Target() { return Call("FindGameObject", kTarget); }

// Each is undone however its block ends.
const std::vector<std::pair<std::string, Node>> kTempCalls{
    {"SetOverrideStateTemp", Call("SetOverrideStateTemp", true)},
    {"StartScriptTemp",
     Call("StartScriptTemp", Lambda({}, {}, {Call("PushPetEmotionTemp", mochi::EnumEmotion::Angry), Call("suspend")}))},
    {"MoveToyViewIntoPetToySpotTemp", Call("MoveToyViewIntoPetToySpotTemp", Call("SomeDecor"))},
    {"SetStuffInterestUnderActionTemp",
     Call("SetStuffInterestUnderActionTemp", Call("GetPetDesiredStuff"), mochi::EnumPetAction::PLAY_TOY)},
    {"ShowSkipByTapLabelTemp", Call("ShowSkipByTapLabelTemp")},
    {"SetPetSpeedTemp", Call("SetPetSpeedTemp", 2, 0)},
    {"SetHitsModeTemp", Call("SetHitsModeTemp", 0)},
    {"SetMouseLookModeTemp", Call("SetMouseLookModeTemp", mochi::EnumMouseLookMode::EYES_ONLY)},
    {"DisableStrokeTemp", Call("DisableStrokeTemp")},
    {"DisableSwipeTemp", Call("DisableSwipeTemp")},
    {"DisablePetThoughtsTemp", Call("DisablePetThoughtsTemp")},
    {"ActivateFoodGameTutorialTemp", Call("ActivateFoodGameTutorialTemp")},
    {"ActivateChargeBoosterTutorialTemp", Call("ActivateChargeBoosterTutorialTemp")},
    {"ActivateWindowsTutorialModeTemp", Call("ActivateWindowsTutorialModeTemp")},
    {"ActivateDecorEditorTutorialTemp", Call("ActivateDecorEditorTutorialTemp")},
    {"HideFoodGameButtonTemp", Call("HideFoodGameButtonTemp")},
    {"BlockThoughtsOnClickPetTemp", Call("BlockThoughtsOnClickPetTemp")},
    {"MoveCameraToPointTemp", Call("MoveCameraToPointTemp", Vec(1, 2, 3), 1, 30)},
    {"FocusCameraOnPointTemp", Call("FocusCameraOnPointTemp", Vec(1, 2, 3))},
    {"FollowGameObjectByCameraTemp", Discard(Call("FollowGameObjectByCameraTemp"))},
    {"PlayInRoomCameraAnimationTemp", Call("PlayInRoomCameraAnimationTemp", "kit/window_controller", "show")},
    {"ShakeUIElementTemp", Call("ShakeUIElementTemp", "", Target())},
    {"HighlightUIElementTemp", Call("HighlightUIElementTemp", "", Target())},
    {"SetPetStatusTemp", Call("SetPetStatusTemp", false, false)},
    {"HideGameObjectTemp", Call("HideGameObjectTemp", kTarget)},
    {"ShowLoadingScreenTemp", Call("ShowLoadingScreenTemp")},
    {"PushPetEmotionTemp", Call("PushPetEmotionTemp", mochi::EnumEmotion::Angry)},
    {"DisablePetIkTemp", Call("DisablePetIkTemp")},
    {"DisablePetFullBodyIkTemp", Call("DisablePetFullBodyIkTemp")},
    {"DisablePetLookAtIkTemp", Call("DisablePetLookAtIkTemp")},
    {"DisablePetPoiControllerTemp", Call("DisablePetPoiControllerTemp")},
    {"SetPetIkTailWeightTemp", Call("SetPetIkTailWeightTemp", 0.5)},
    {"SetPetShadowVisibleTemp", Call("SetPetShadowVisibleTemp", false)},
};

// Some effects show and go over a few frames.
bool Within(drive::Driver& game, const std::function<bool()>& condition) {
  // The condition is tested before each step, so one that already holds costs no frame. It is
  // tested again on return, so a change made by the 120th step still counts.
  for (int frame = 0; frame < 120 && !condition(); ++frame) game.Step();
  return condition();
}

// Each call runs three times, once for each way its block can end: "nop" for success, "fail" for
// failure and "suspend" for a script removed from outside while it still runs. The rounds share
// one game, so each takes its own starting text to compare with.
TEST_F(TempEffects, EachIsUndoneWhenItsBlockEndsFailsOrIsRemoved) {
  const test::LogCapture log;
  for (const auto& [name, call] : kTempCalls) {
    for (const std::string ending : {"nop", "fail", "suspend"}) {
      SCOPED_TRACE(name + " then " + ending);
      // What the last round left running is cleared, and two frames pass before the state is
      // recorded. A text taken while something was still changing could not be matched at the end.
      ai->HardReset();
      game.Step(2);
      const std::string before = State();
      // The call's block stays open, whether the call waits or not, until the other branch ends.
      go_on = false;
      // The first branch never ends by itself, so the second decides how the block ends. The flag
      // must be false before this starts, since the round before left it true and the block could
      // end before its effect was seen.
      Start({Paral({Seq({call, Call("suspend")}), Seq({Call("WaitGoOn"), Call(ending)})})});
      // Without this check, a call that does nothing would pass the comparison at the end.
      EXPECT_TRUE(Within(game, [&] { return State() != before; })) << before;
      go_on = true;
      // The waiting branch needs a frame to notice the flag and run the ending before the status
      // is read.
      game.Step();
      if (ending == "suspend") {
        EXPECT_EQ(status, BHS::RUNNING);
        // With "suspend" neither branch ends, so only this removal can undo the effect.
        ai->Stop();
      } else {
        EXPECT_EQ(status, ending == "nop" ? BHS::SUCCESS : BHS::FAILURE);
      }
      // Undoing may also take some frames, so the old text is waited for. On failure both texts
      // are printed, and the field that differs names what was not restored.
      EXPECT_TRUE(Within(game, [&] { return State() == before; })) << State() << "\n" << before;
    }
  }
}

TEST_F(TempEffects, TheirOwnObjectGoneTheyRestoreNothing) {
  const test::LogCapture log;
  const Ref<engine::SceneObject> canvas = engine::Scene::Find("windows/canvas");
  // The label comes last among the calls, and the test relies on that when it takes the canvas's
  // last child for it.
  Start({Call("HighlightUIElementTemp", "", Target()), Call("HideGameObjectTemp", kTarget),
         Call("ShowSkipByTapLabelTemp"), Call("suspend")});
  // If the script had ended early, the last child of the canvas might be something other than the
  // label, so the test stops here.
  ASSERT_EQ(status, BHS::RUNNING);
  target->DestroyNow();                                    // With the glow on it.
  canvas->child(canvas->child_count() - 1)->DestroyNow();  // The label.
  // Stopping the script runs the undo steps while the objects they would restore are already gone.
  // An exception may reach the caller or end up in the log, so both are checked.
  EXPECT_NO_THROW(ai->Stop());
  EXPECT_THAT(log.exceptions, testing::IsEmpty());
}

// The cat's own life answers a request to take it over, and gets it back when the other script's block ends.
TEST_F(TempEffects, OneScriptTakesTheCatOverFromAnother) {
  // The second script needs an agent of its own, since the one on the cat runs the script that is
  // to be interrupted.
  const Ref<mochi::Ai> other = engine::SceneObject::Create("director")->AddComponent<mochi::Ai>();
  Start({Call("suspend")}, {[] {
          Module m{.name = "director"};
          // The request is made first, then a frame is left for the cat's script to answer, and
          // only then is the state asked for. The override lasts until the end of main, so it is
          // still held at that question.
          m.Func("main", {Call("SetOverrideStateTemp", false, Call("GetPetView")), Call("WaitNextFrame"),
                          Call("StateIs", EnumScriptState::OVERRIDE, Call("GetPetView"))});
          return m;
        }()});
  // Start was needed to load the director module. Its suspended body is cleared here so that the
  // cat's own script can run in its place.
  ai->HardReset();
  ai->Add(mochi::ScriptNamed("cat.live"));
  BHS directed = BHS::RUNNING;
  // With run_now the request is made inside Add, so the next check sees it still unanswered,
  // before any frame has passed.
  other->Add(mochi::ScriptNamed("director.main"), /*run_now=*/true,
             {engine::NoOwner(), [&](mochi::Brain&, BHS end) { directed = end; }});
  EXPECT_EQ(ai->state(), EnumScriptState::TO_OVERRIDE_HARD);
  game.Until([&] { return directed != BHS::RUNNING; }, "the director's script");
  EXPECT_EQ(directed, BHS::SUCCESS);
  EXPECT_EQ(ai->state(), EnumScriptState::NORMAL);
  // Given back, the cat goes on with its own life.
  game.Step(30);
  // A state back at NORMAL does not show that anything runs, so the brain must also hold a script
  // again.
  EXPECT_FALSE(ai->brain->empty());
}

}  // namespace
}  // namespace script
