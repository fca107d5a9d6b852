// What the cat does while a screen or a game has it, in place of its life at home.

#include "cat_steps.h"
#include "core/event_type.h"

namespace script {
namespace {

using mochi::EnumEmotion;
using mochi::EnumEventType;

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

  // The feed window closes when this succeeds: once the last portion is eaten, and a moment to enjoy it. The events
  // are awaited from the start, as a quick player may have fed the cat before it has turned round.
  m.Func("come_to_eat", {
    Paral({
      Seq({Call("face_player"), TakePose(Pose::Sit), Call("suspend")}),
      Call("WaitForQuestEvent", EnumEventType::CAT_FEED),
      Call("WaitForQuestEvent", EnumEventType::MAX_FEED),
    }),
    TakePose(Pose::Sit),
    Call("PushPetEmotionTemp", EnumEmotion::Happy),
    Call("Wait", 1.5),
  });

  m.Func("be_stroked", {Call("face_player"), Call("DisableSwipeTemp"), TakePose(Pose::Sit), Call("suspend")});

  m.Func("pose", {TakePose(Pose::Sit), Call("PushPetEmotionTemp", EnumEmotion::Happy), Call("suspend")});
});
// clang-format on

}  // namespace
}  // namespace script
