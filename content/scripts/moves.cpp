// What the cat's body can do, whatever it has in mind.

#include "cat_steps.h"

namespace script {
namespace {

using enum mochi::EnumScriptState;

// Of the clip cat/jump.
constexpr double kCrouch = 0.25;
constexpr double kFlight = 0.55;
constexpr double kLanding = 0.3;

constexpr double kLongestClip = 5;

// clang-format off
const ScriptModule kMoves("moves", [](Module& m) {
  // A one-shot, whose state has its trigger's name.
  m.Func("perform", {"trigger"}, {
    TakePose(Pose::Stand),
    Paral({
      Seq({
        Call("FireAnimatorTriggerAndWaitForAnimatorState", "trigger"_v, "trigger"_v),
        Call("WaitAnimatorState", "move"),
      }),
      Call("WaitState", TO_OVERRIDE_HARD),
      Call("Wait", kLongestClip),
    }),
  });

  // Decor stands about the floor behind the walking area. The cat keeps to the area, and leaves it only straight in
  // towards the place that it is going to, so that it never cuts across the decor on its way.
  m.Func("walk", {"place"}, {
    Call("WaitPetWalksTo", Call("ClampPositionToWalkingArea", Here())),
    Call("WaitPetWalksTo", Call("ClampPositionToWalkingArea", "place"_v)),
  });

  m.Func("approach", {"place", "target"}, {
    TakePose(Pose::Stand),
    Call("walk", "place"_v),
    Call("walk_and_face", "place"_v, "target"_v),
  });

  m.Func("walk_and_face", {"place", "target"}, {
    TakePose(Pose::Stand),
    Set("look", "target"_v.Call("Vec3.Sub", "place"_v)),
    Set("look"_v.Get("Vec3.y"), 0),
    Call("WaitPetWalksAndLooksTo", "place"_v, "look"_v),
    Call("WaitForPetStops"),
  });

  m.Func("leap", {"target"}, {
    Call("StopPetWalk"),
    Call("walk_and_face", Here(), "target"_v),
    Call("SetPetStatusTemp", false, false),
    Call("SetAnimTrigger", "Jump"),
    Call("Wait", kCrouch),
    Call("MoveGameObjectTo", Call("self"), kFlight, "target"_v),
    Call("Wait", kFlight + kLanding),
    Call("StopPetWalk"),
  });

  // A script can be cut short anywhere, so each that runs in the room begins by getting the cat on its feet, on the floor.
  m.Func("settle", {
    TakePose(Pose::Stand),
    Call("StopPetWalk"),
    Call("ReleasePetStuffOwnership", Call("GetPetOwnedStuff")),
    If(Here().Get("Vec3.y") > 0.6, {
      Set("floor", Call("ClampPositionToWalkingArea", Here())),
      Set("floor"_v.Get("Vec3.y"), 0),
      Call("leap", "floor"_v),
    }),
  });

  // Lets whoever asks for the cat have it, and waits until it is given back.
  m.Func("give_way", {
    If(!Call("CheckState", NORMAL), {
      TakePose(Pose::Stand),
      Call("StopPetWalk"),
      UntilSuccess({
        Call("StateSet", OVERRIDE, TO_OVERRIDE_SOFT),
        Call("StateSet", OVERRIDE, TO_OVERRIDE_HARD),
        Call("StateIs", NORMAL),
      }),
    }),
  });
});
// clang-format on

}  // namespace
}  // namespace script
