/*
 * Pushes states onto a room camera, lets frames run, and checks which state is current and where
 * the rig stands. The fixture puts a RestingState at the bottom of the stack, so a test can tell
 * that what was pushed above it has ended: the resting state is current again. Its count of starts
 * shows how often control came to it.
 */
#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "home/camera/camera_states.h"
#include "support/frames.h"
#include "support/test_assets.h"

namespace mochi {
namespace {

struct RestingState : InRoomCameraState {
  void Start(InRoomCamera&) override { ++starts; }
  void Update(InRoomCamera&) override {}
  int starts = 0;
};

class RoomCameraTest : public testing::Test {
 protected:
  Ref<InRoomCameraFiniteState> Follow() const { return New<FollowTransformCameraState>(rig, -1); }

  Ref<SceneObject> rig = test::Spawn("{position: [0, 4, -15], Camera: , InRoomCamera: {camera: ., x_max: 5}}");
  Ref<InRoomCamera> camera = rig->GetComponent<InRoomCamera>();
  Ref<RestingState> resting = camera->PushState(New<RestingState>());
};

TEST_F(RoomCameraTest, AStateThatEndsBelowTheTopLeavesWithTheTop) {
  const auto lower = camera->PushState(Follow());
  const auto upper = camera->PushState(Follow());
  lower->Done();
  EXPECT_EQ(camera->CurrentState(), upper);
  upper->Done();
  upper->Done();
  EXPECT_EQ(camera->CurrentState(), resting);
  // One start from the push in the fixture and one when both followers left together; the second
  // Done on upper adds none.
  EXPECT_EQ(resting->starts, 2);
}

TEST_F(RoomCameraTest, AutoDoneHoldsOneStateAtATime) {
  InRoomCameraAutoDone owner(camera);
  const auto first = owner.PushState(Follow());
  const auto second = owner.PushState(Follow());
  // Pushing second has ended first. Release lets go of second without ending it, and from then on
  // the owner refuses a push by throwing.
  owner.Release();
  EXPECT_TRUE(first->is_done());
  EXPECT_FALSE(second->is_done());
  EXPECT_ANY_THROW(owner.PushState(Follow()));
}

// An easing that never got there would move the view by a little in every frame, and the room would be drawn whole.
TEST_F(RoomCameraTest, ACameraThatFollowsAStillTargetComesToStandOnItsGoal) {
  const auto target = test::Spawn("{position: [3, 1, 0]}");
  camera->PushState(New<FollowTransformCameraState>(target, -1));
  test::RunFrames(240);
  const Vec3 stood = rig->position();
  test::RunFrames(1);
  EXPECT_EQ(rig->position(), stood);
  EXPECT_FLOAT_EQ(stood.x, 3);
}

TEST_F(RoomCameraTest, StatesEndByThemselvesWhereTheyShould) {
  test::AddAssets(R"(
AnimatorController flight:
  states:
    Idle:
    Swoop: {tracks: {position.y: {0: 4, 0.2: 6}}, next: Done}
    Done: {tracks: {position.y: 6}}
)");
  // The cases run on one camera, so where a state ends is where the next begins. The focus on x 50
  // stops at x_max, 5, and keeps the rig's own y and z, 4 and -15. Swoop moves y alone, so from
  // {1, 2, 3} it ends at {1, 6, 3}.
  const std::pair<Ref<InRoomCameraFiniteState>, Vec3> cases[] = {
      {New<FocusOnPointCameraInRoomCameraState>(Vec3(50, 9, 9), 0.1f, -1), {5, 4, -15}},
      {New<MoveCameraToPointInRoomCameraState>(Vec3(9, 8, 7), 0.5f, -1), {9, 8, 7}},
      {New<MoveCameraToPointInRoomCameraState>(Vec3(1, 2, 3), 0, -1), {1, 2, 3}},
      {New<PlayAnimationCameraState>("flight", "Swoop"), {1, 6, 3}},
  };
  for (const auto& [state, end] : cases) {
    camera->PushState(state);
    ASSERT_TRUE(test::RunUntil([&] { return camera->CurrentState() == resting; }));
    EXPECT_LT(Distance(rig->position(), end), 1e-4f);
  }
  EXPECT_EQ(camera->engine_camera()->field_of_view, 60);
}

}  // namespace
}  // namespace mochi
