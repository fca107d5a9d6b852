// The cat's life at home. Its desires choose what it does next; a tap on the floor or an override cuts that short.
//
// It always has a spot on the floor in mind, which every activity gets as `spot`. A tap puts another in its place, and
// that is how the cat knows that it is being called.

#include "cat_steps.h"

namespace script {
namespace {

using mochi::EnumEmotion;
using mochi::EnumScriptState;
using enum mochi::EnumPetAction;

Node ReadSpot(const char* into) { return SetEach({into, "mandatory"}, Call("GetWalkingAreaDesiredPoint")); }
Node IsSameSpot() { return "now"_v.Call("Vec3.Equals", "spot"_v); }

// Fails as soon as the cat is wanted elsewhere.
Node UnlessDistracted(Nodes steps) { return Paral({Seq(std::move(steps)), Call("distraction", "spot"_v)}); }
Node Approach(Node place, Node target) { return UnlessDistracted({Call("moves.approach", place, target)}); }

// clang-format off
const ScriptModule kCat("cat", [](Module& m) {
  m.Func("live", {
    Call("moves.settle"),
    Call("Wait", 1),
    Call("GetPetDesiredStuff"),  // Asking gives it a seat to think about.
    Set("called", false),
    Forever({
      Call("moves.give_way"),
      ReadSpot("spot"),
      Try({If("called"_v, {Call("come", "spot"_v)}).Else({Call("follow_desire", "spot"_v)})}),
      ReadSpot("now"),
      Set("called", !IsSameSpot()),
      If(!"called"_v, {Call("SatisfyPetFloorInterest")}),
    }),
  });

  m.Func("distraction", {"spot"}, {
    UntilFailure({Call("StateIs", EnumScriptState::NORMAL), ReadSpot("now"), Call("Check", IsSameSpot())}),
    Call("fail"),
  });

  m.Func("follow_desire", {"spot"}, {
    Set("action", Call("GetPetDesiredAction")),
    Try({
      If("action"_v == FLOOR_MOVEMENT, {Call("stroll", "spot"_v)})
      .ElseIf("action"_v == INTERESTING_STUFF, {Call("ChooseRandomStuffAsInterest")})
      .ElseIf("action"_v == NONE, {Call("Wait", 1)})
      .Else({Call("visit_decor", "action"_v, "spot"_v)}),
    }),
    Call("OnPetActionDone", "action"_v),
  });

  m.Func("come", {"spot"}, {
    TakePose(Pose::Stand),
    Call("PushPetEmotionTemp", EnumEmotion::Happy),
    UnlessDistracted({Call("moves.walk", "spot"_v), Call("RotatePetLookAtCamera"), Call("WaitForPetStops")}),
    Perform("Meow"),
    UnlessDistracted({TakePose(Pose::Sit), Pause(3, 5)}),
  });

  m.Func("stroll", {"spot"}, {
    TakePose(Pose::Stand),
    UnlessDistracted({Call("moves.walk", "spot"_v), Call("RotatePetLookAtCamera"), Call("WaitForPetStops")}),
    If(Chance(0.4), {Call("rest", "spot"_v)})
    .ElseIf(Chance(0.5), {Perform(Array({"Wash", "Sniff", "Stretch", "Meow"})[Call("random_range", 0, 4)])})
    .Else({UnlessDistracted({Pause(1, 2)})}),
  });

  m.Func("rest", {"spot"}, {
    UnlessDistracted({TakePose(Pose::Sit), Pause(2, 4)}),
    If(Chance(0.6), {UnlessDistracted({TakePose(Pose::Lie), Pause(3, 5)}), If(Chance(0.4), {Call("nap", "spot"_v)})}),
    TakePose(Pose::Stand),
    Call("Wait", 0.4),
  });

  m.Func("nap", {"spot"}, {
    UnlessDistracted({
      Call("DisablePetLookAtIkTemp"),
      Call("PushPetEmotionTemp", EnumEmotion::Slippy),
      TakePose(Pose::Sleep),
      Pause(6, 10),
    }),
    Perform("Stretch"),
  });

  // However the visit ends, the interest ends with it: quests wait for that.
  m.Func("visit_decor", {"action", "spot"}, {
    Set("stuff", Call("GetPetDesiredStuff")),
    Try({
      Call("SetStuffInterestUnderActionTemp", "stuff"_v, "action"_v),
      If("action"_v == DECOR_ENJOY, {Call("enjoy", "stuff"_v, "spot"_v)})
      .ElseIf("action"_v == DECOR_OWN, {Call("perch", "stuff"_v, "spot"_v)})
      .ElseIf("action"_v == PLAY_TOY, {Call("play", "stuff"_v, "spot"_v)})
      .Else({Call("inspect", "stuff"_v, "spot"_v)}),
    }),
    Call("SatisfyPetStuffInterest", "stuff"_v),
    Call("Wait", 0.2),
  });

  m.Func("perch", {"stuff", "spot"}, {
    SetEach({"floor", "seat", "trigger"}, Call("GetStuffJumpOnPoints", "stuff"_v)),
    Approach("floor"_v, "seat"_v),
    Call("SetPetOwnedStuff", "stuff"_v),
    Call("DisablePetPoiControllerTemp"),  // Or it would crane round to see its own seat.
    Call("moves.leap", "seat"_v),
    Try({
      UnlessDistracted({Call("RotatePetLookAtCamera"), Call("WaitForPetStops")}),
      Perform("trigger"_v),
      Call("rest", "spot"_v),
    }),
    Call("moves.leap", "floor"_v),
    Call("ReleasePetStuffOwnership", "stuff"_v),
  });

  m.Func("inspect", {"stuff", "spot"}, {
    SetEach({"place", "focus", "trigger"}, Call("GetStuffInteractPoints", "stuff"_v)),
    Approach("place"_v, "focus"_v),
    Perform("trigger"_v),
  });

  m.Func("play", {"stuff", "spot"}, {
    SetEach({"place", "look"}, Call("GetToyNearestPlayPosition", "stuff"_v)),
    Approach("place"_v, "place"_v.Call("Vec3.Add", "look"_v)),
    Call("PushPetEmotionTemp", EnumEmotion::Happy),
    Call("MoveToyViewIntoPetToySpotTemp", "stuff"_v),
    Perform(Call("GetRandomPlayToyAnimationTrigger", "stuff"_v)),
    UnlessDistracted({Pause(0.3, 0.8)}),
    Perform(Call("GetRandomPlayToyAnimationTrigger", "stuff"_v)),
  });

  // Something new has been put in the room.
  m.Func("enjoy", {"stuff", "spot"}, {
    Call("PushPetEmotionTemp", EnumEmotion::Happy),
    Perform("Joy"),
    If("stuff"_v.Call("Stuff.IsToy"), {Call("play", "stuff"_v, "spot"_v)})
    .ElseIf(Call("HasStuffInteractPoints", "stuff"_v), {Call("inspect", "stuff"_v, "spot"_v)})
    .ElseIf(Call("HasStuffJumpOnPoints", "stuff"_v), {Call("perch", "stuff"_v, "spot"_v)}),
  });
});
// clang-format on

}  // namespace
}  // namespace script
