/*
 * Plays two small controllers, written as text, and checks which state is current and what reaches
 * the scene. A fixture test calls Start first, as it adds the controllers, spawns the object and
 * fills the Refs read later. Parameters are set next, then time moves by Update with an exact step
 * or by Frame::Run. Results come back through the Dial on the root, the Head child and the
 * animator.
 */
#include "engine/animation/animator.h"

#include "dial.h"
#include "engine/scene/time.h"
#include "support/frames.h"
#include "support/test_assets.h"

namespace engine {
namespace {

using test::Dial;
using test::IsNear;

// Face and Nod start at weight 0, so they add nothing until a test raises them. The "in 0"
// transitions skip the layer's fade of 0.5.
constexpr char kControllers[] = R"(
AnimatorController window:
  unscaled_time: true
  parameters: {show: bool}
  states:
    hidden: {tracks: {scale: 0}}
    show: {tracks: {scale: {0: 0, 0.2 OutBack: 1}}, next: stay}
    stay:
    hide: {tracks: {scale: {0: 1, 0.1: 0}}, next: hidden}
  transitions: [hidden -> show if show, stay -> hide if not show]

AnimatorController cat:
  parameters: {Speed: float, Pose: int 1, Jump: trigger}
  layers:
    Movement:
      fade: 0.5
      states:
        move:
          blend: Speed
          clips:
            0: {loop: true, length: 1, tracks: {level: 0}, events: {50%: Note(s)}}
            2: {loop: true, length: 3, tracks: {level: 8}, events: {50%: Note(f)}}
        jump: {tag: air, length: 2, tracks: {level: 20, "Head:rotation.x": -20}, next: move in 0}
        sit: {loop: true, length: 1}
      transitions:
        - any -> jump if Jump and Pose <= 1
        - move -> sit if Pose == 2 at 75% in 0
    Face:
      weight: 0
      mask: Head
      states: {pout: {tracks: {level: 99, "Head:position.y": 5}}}
    Nod:
      weight: 0
      additive: true
      states: {nod: {tracks: {"Head:position.y+": 10}}}
)";

class AnimatorTest : public testing::Test {
 protected:
  void Start(const std::string& controller) {
    test::AddAssets(kControllers);
    // Head rests at y 1 and 10 degrees rather than at zero, so falling back to the rest pose can
    // be told from writing zeros.
    root = test::Spawn("{Dial: {}, /Head: {position: [0, 1, 0], rotation: [10, 0, 0]}, Animator: " + controller + "}");
    animator = root->GetComponent<Animator>();
    dial = root->GetComponent<Dial>();
    head = root->Find("Head");
  }

  Ref<SceneObject> root;
  Ref<SceneObject> head;
  Ref<Animator> animator;
  Ref<Dial> dial;
};

TEST_F(AnimatorTest, AWindowShowsEveryStateEvenInLongFramesWithTimeStopped) {
  Start("window");
  Time::set_scale(0);
  Frame::Run();
  EXPECT_EQ(root->local_scale(), kZero);

  for (const auto& [played, settled] : {std::pair("show", "stay"), std::pair("hide", "hidden")}) {
    animator->SetBool("show", played == std::string("show"));
    animator->Play(played);
    // Play takes effect at the next update, not at the call.
    EXPECT_FALSE(animator->IsInState(played));
    // The frame of 0.3 is longer than either clip (0.2 and 0.1), yet the state must stay current
    // for this frame before its "next" is followed.
    Frame::Run(0.3f);
    EXPECT_TRUE(animator->IsInState(played));
    test::RunFrames(5);
    EXPECT_TRUE(animator->IsInState(settled));
    EXPECT_EQ(root->local_scale(), animator->GetBool("show") ? kOne : kZero);
  }
}

TEST_F(AnimatorTest, ATriggerLatchesAndTheSourceStaysCurrentThroughTheFade) {
  Start("cat");
  // Pose 3 fails "Pose <= 1", so the trigger stays set, and it is used up once Pose drops to 1.
  animator->SetInt("Pose", 3);
  animator->SetTrigger("Jump");
  animator->Update(0.1f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(animator->next_state().name_hash, 0);

  animator->SetInt("Pose", 1);
  animator->Update(0.1f);
  EXPECT_FALSE(animator->GetBool("Jump"));
  // The fade starts from zero after the update that took the transition, so 0.25 of 0.5 is half
  // way: level (0 + 20) / 2 = 10, and Head between its rest of 10 and -20 is -5, read back as 355.
  animator->Update(0.25f);
  EXPECT_TRUE(animator->IsInState("move"));
  EXPECT_TRUE(animator->next_state().IsTag("air"));
  EXPECT_FLOAT_EQ(dial->level, 10);
  EXPECT_THAT(head->local_euler(), IsNear(Vec3(355, 0, 0)));

  animator->Update(0.25f);
  EXPECT_EQ(animator->current_clip()->name(), "jump");
  // Jump has run for 0.5 since the fade began; 1.4 more makes 1.9, just short of its length of 2,
  // and the next 0.2 passes it.
  animator->Update(1.4f);
  EXPECT_TRUE(animator->IsInState("jump"));
  animator->Update(0.2f);
  EXPECT_TRUE(animator->IsInState("move"));
}

TEST_F(AnimatorTest, ALoopIsLeftOnlyAtItsExitTime) {
  Start("cat");
  // At Speed 0 a round lasts 1, so 0.8 is already past the first exit at 0.75. The next is at
  // 1.75: a total of 1.7 still waits, 1.8 leaves.
  animator->Update(0.8f);
  animator->SetInt("Pose", 2);
  animator->Update(0.9f);
  EXPECT_TRUE(animator->IsInState("move"));
  animator->Update(0.1f);
  EXPECT_TRUE(animator->IsInState("sit"));
}

TEST_F(AnimatorTest, BlendedClipsShareOneStrideAndOneSetOfEvents) {
  Start("cat");
  // Speed 1.5 weighs the clips 0.25 and 0.75: level 0.75 * 8 = 6, shared length 0.25 * 1 + 0.75 *
  // 3 = 2.5, and 2 / 2.5 = 0.8. Of the two events at 50%, the heavier clip's fires.
  animator->SetFloat("Speed", 1.5f);
  animator->Update(2);
  EXPECT_FLOAT_EQ(dial->level, 6);
  EXPECT_FLOAT_EQ(animator->current_state().normalized_time, 0.8f);
  EXPECT_EQ(dial->notes, "f");
}

TEST_F(AnimatorTest, LayersOverrideAndAddWithinTheirMasks) {
  Start("cat");
  animator->SetLayerWeight(animator->GetLayerIndex("Face"), 0.5f);
  animator->SetLayerWeight(animator->GetLayerIndex("Nod"), 0.1f);
  // A step of 0 still writes the pose. Face pulls y from 1 half way to 5, giving 3, and Nod adds
  // 0.1 * 10. Face's level of 99 stays out, because the Dial is outside its mask.
  animator->Update(0);
  EXPECT_THAT(head->local_position(), IsNear(Vec3(0, 4, 0)));
  EXPECT_EQ(dial->level, 0);
}

TEST_F(AnimatorTest, BonesAreRewrittenInEveryFrameButTheRootCanBeMoved) {
  Start("cat");
  for (int i = 0; i < 3; ++i) {
    Frame::Run();
    EXPECT_EQ(head->local_position(), Vec3(0, 1, 0));
    EXPECT_THAT(head->local_euler(), IsNear(Vec3(10, 0, 0)));
    // These changes to Head are gone after the next frame, although the playing state has no track
    // for it. No track drives the root's position, so its three moves add up.
    head->Move(kOne);
    head->Rotate({5, 5, 5});
    root->Move(kRight);
  }
  EXPECT_EQ(root->position(), Vec3(3, 0, 0));
}

TEST_F(AnimatorTest, DeactivationResetsAndASwapLeavesNothingBehind) {
  Start("cat");
  animator->SetInt("Pose", 2);
  // An unknown parameter and a layer index of -1 must be ignored without an exception.
  animator->SetFloat("Unknown", 2);
  animator->SetLayerWeight(-1, 1);
  animator->Play("jump");
  Frame::Run();
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_EQ(animator->GetInt("Pose"), 1);
  EXPECT_TRUE(animator->IsInState("move"));

  // No frame has run since jump wrote level 20 and turned Head to -20, so the checks below need
  // those values put back, not merely left undriven.
  animator->set_controller(Assets::Require<AnimatorController>("window"));
  animator->Play("show");
  Frame::Run();
  EXPECT_TRUE(animator->IsInState("show"));
  EXPECT_EQ(dial->level, 0);
  EXPECT_THAT(head->local_euler(), IsNear(Vec3(10, 0, 0)));
}

TEST(AnimatorController, MistakesAreRefusedWithAHint) {
  const std::pair<const char*, const char*> cases[] = {
      {"{states: {idle: ~, walk: ~}, transitions: idle -> wlak}", "walk"},
      {"{parameters: {Jump: trigger}, states: {a: ~}, transitions: a -> a if jump}", "Jump"},
      {"{states: {a: ~}, transitions: a -> a when}", "from -> to"},
      {"{states: {a: {lenght: 1}}}", "length"},
      {"{parameters: {A: number}, states: {a: ~}}", "Float"},
      {"{parameters: {A: float}}", "states"},
  };
  for (const auto& [controller, hint] : cases) {
    EXPECT_THAT([&] { test::Spawn(std::string("Animator: {controller: ") + controller + "}"); },
                testing::ThrowsMessage<Exception>(testing::HasSubstr(hint)));
  }
}

}  // namespace
}  // namespace engine
