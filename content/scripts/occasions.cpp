// What the cat does while a screen or a game has it, in place of its life at home.

#include "cat_steps.h"

namespace script {
namespace {

using mochi::EnumEmotion;

// clang-format off
const ScriptModule kOccasions("occasions", [](Module& m) {
  m.Func("face_player", {Call("moves.settle"), Call("RotatePetLookAtCamera"), Call("WaitForPetStops")});

  m.Func("wait_for_a_home", {
    Forever({
      TakePose(Pose::Sit),
      Pause(4, 9),
      Perform(Array({"Meow", "Wash", "Joy"})[Call("random_range", 0, 3)]),
    }),
  });

  m.Func("try_on_clothes", {Call("face_player"), Call("DisableSwipeTemp"), Call("suspend")});

  m.Func("watch_decorating", {
    Call("moves.settle"),
    Forever({Call("moves.give_way"), TakePose(Pose::Sit)}),
  });

  // The food comes when this has succeeded.
  m.Func("come_to_eat", {Call("face_player"), TakePose(Pose::Sit)});

  m.Func("be_stroked", {Call("face_player"), Call("DisableSwipeTemp"), TakePose(Pose::Sit), Call("suspend")});

  m.Func("pose", {TakePose(Pose::Sit), Call("PushPetEmotionTemp", EnumEmotion::Happy), Call("suspend")});
});
// clang-format on

}  // namespace
}  // namespace script
