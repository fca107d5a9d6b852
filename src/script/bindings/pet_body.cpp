// The pet's body, gaze, face and thoughts.

#include "core/scene/components.h"
#include "home/screen/current_pet.h"
#include "pet/care/feed_game.h"
#include "pet/care/love_game.h"
#include "pet/model/pet.h"
#include "pet/model/thoughts.h"
#include "pet/rig/face/emotion.h"
#include "pet/rig/gaze/pet_ik.h"
#include "pet/rig/head.h"
#include "pet/view/inner_views.h"
#include "pet/view/pet_look_controller.h"
#include "pet/view/pet_view.h"
#include "script/bindings/binder.h"
#include "script/bindings/topics.h"

namespace mochi::bindings {
namespace {

// Without a pet, the call logs and still succeeds.
Outcome IfPet(std::string_view caller, const GameObject& agent, auto act) {
  if (!agent) {
    Log::Errorf("{0}: null agent", caller);
  } else if (const Ref<PetViewBase> pet = agent->GetComponent<PetViewBase>()) {
    // The result of `act` is passed on as it is because it may carry the undo of a Temp function.
    // Dropping it would leave the change in place after the block.
    return act(pet);
  } else {
    Log::Errorf("{0}: no PetViewBase in {1}", caller, agent->path());
  }
  // Both logged cases end here, with an Outcome that has nothing to undo.
  return {};
}

// Without a pet, the call fails.
Outcome WithPet(const GameObject& agent, auto act) {
  if (const Ref<PetViewBase> pet = agent->GetComponent<PetViewBase>()) return act(pet);
  return Failure("Can't find PetViewBase in object {0}", agent->path());
}

// Keeps something disabled for as long as a block lasts: the caller has already taken the capture,
// and the undo keeps it until the end and then disposes of it. The lambda is mutable because
// disposing changes its own copy.
Outcome Hold(SemaphoreCapture capture) {
  return Undo([capture]() mutable { capture.Dispose(); });
}

Outcome SetMouseLookModeTemp(EnumMouseLookMode mode, GameObject agent) {
  return WithPet(agent, [&](const Ref<PetViewBase>& pet) {
    // Read before the new mode is set, or the undo would only put the new mode back. Blocks nested
    // inside each other unwind properly: going from A to B to C, the inner end returns to B and
    // the outer one to A.
    const EnumMouseLookMode old = pet->GetMouseLookMode();
    pet->SetMouseLookMode(mode);
    return Restore(pet, [old](PetViewBase& view) { view.SetMouseLookMode(old); });
  });
}

Outcome SetPetIkTailWeightTemp(float weight, GameObject agent) {
  return IfPet("Script_SetPetIkTailWeightTemp", agent, [&](const Ref<PetViewBase>& pet) {
    // The setter returns the weight it replaced, so this one capture both applies the new weight
    // and saves the old. The undo calls the same setter with the saved value. The shadow's
    // function below works in the same way.
    return Restore(pet, [old = pet->SetTailLayerWeight(weight)](PetViewBase& view) { view.SetTailLayerWeight(old); });
  });
}

Outcome SetPetShadowVisibleTemp(bool visible, GameObject agent) {
  return IfPet("SetPetShadowVisibleTemp", agent, [&](const Ref<PetViewBase>& pet) {
    return Restore(pet,
                   [old = pet->SetShadowVisibility(visible)](PetViewBase& view) { view.SetShadowVisibility(old); });
  });
}

Outcome SetPetStatusTemp(bool walk, bool rotate, GameObject agent) {
  const Ref<PetViewBase> pet = AsComponent<PetViewBase>(agent);
  // The push returns what the matching pop needs, so the undo must hand back that very value.
  // SetPetStatus, in contrast, sets the status directly and leaves nothing to pop.
  return Restore(pet, [old = pet->PushWalkerStatus(walk, rotate)](PetViewBase& view) { view.PopWalkerState(old); });
}

Outcome SetHitsModeTemp(uint32_t mode, GameObject agent) {
  return WithPet(agent, [&](const Ref<PetViewBase>& pet) {
    // Hold does not fit here, as this capture is ended by Release and not by Dispose.
    return Undo([capture = pet->PushHitsMode(mode)]() mutable { capture.Release(); });
  });
}

void BindBody(Binder& b) {
  // WithPet needs an Outcome from its action, so the comma runs the setter and then yields an
  // empty one. Nothing is undone: the mode stays until it is set again.
  b.Function("SetMouseLookMode", {"mode", Arg::Agent()}, [](EnumMouseLookMode mode, GameObject agent) {
    return WithPet(agent, [&](auto& pet) { return pet->SetMouseLookMode(mode), Outcome(); });
  });
  b.Function("SetMouseLookModeTemp", {"mode", Arg::Agent()}, SetMouseLookModeTemp);
  b.Function("SetPetIkTailWeightTemp", {"weight", Arg::Agent()}, SetPetIkTailWeightTemp);
  b.Function("SetPetShadowVisibleTemp", {"visible", Arg::Agent()}, SetPetShadowVisibleTemp);
  b.Function("SetPetStatus", {"walk", "rotate", Arg::Agent()}, [](bool walk, bool rotate, GameObject agent) {
    AsComponent<PetViewBase>(agent)->SetWalkerStatus(walk, rotate);
  });
  b.Function("SetPetStatusTemp", {"walk", "rotate", Arg::Agent()}, SetPetStatusTemp);
  b.Function("SetHitsModeTemp", {"mode", Arg::Agent()}, SetHitsModeTemp);
}

// Each of these takes a capture that disables one part of the pet and passes it to Hold. They
// differ when there is no pet: the IK and object tracking calls log it and let the script go on,
// while the stroke and swipe calls fail.
void BindHolds(Binder& b) {
  b.Function("DisablePetIkTemp", {Arg::Agent()}, [](GameObject agent) {
    return IfPet("Script_DisablePetIkTemp", agent, [](auto& pet) { return Hold(pet->ik()->Disable()); });
  });
  b.Function("DisablePetFullBodyIkTemp", {Arg::Agent()}, [](GameObject agent) {
    return IfPet("Script_DisablePetFullBodyIkTemp", agent,
                 [](auto& pet) { return Hold(pet->ik()->DisableFullBodyIk()); });
  });
  b.Function("DisablePetLookAtIkTemp", {Arg::Agent()}, [](GameObject agent) {
    return IfPet("Script_DisablePetLookAtIkTemp", agent, [](auto& pet) { return Hold(pet->ik()->DisableLookAtIk()); });
  });
  b.Function("DisablePetPoiControllerTemp", {Arg::Agent()}, [](GameObject agent) {
    return IfPet("Script_DisablePetPoiControllerTemp", agent,
                 [](auto& pet) { return Hold(pet->look()->DisableObjectTracking()); });
  });
  b.Function("DisableStrokeTemp", {Arg::Agent()}, [](GameObject agent) {
    return WithPet(agent, [](auto& pet) { return Hold(pet->head()->DisableStroke()); });
  });
  b.Function("DisableSwipeTemp", {Arg::Agent()}, [](GameObject agent) {
    return WithPet(agent, [](auto& pet) { return Hold(pet->head()->DisableSwipe()); });
  });
}

Outcome PushPetEmotionTemp(EnumEmotion emotion, GameObject agent) {
  return IfPet("Script_PushPetEmotionTemp", agent, [&](const Ref<PetViewBase>& pet) {
    const Ref<Emotion> face = pet->emotion();
    // A pet without a face is treated like a missing pet in IfPet: it is logged and the call
    // succeeds.
    if (!face) return Log::Errorf("Script_PushPetEmotionTemp: null emotion in {0}", agent->path()), Outcome();
    // Sets the new emotion and keeps the old one in a single step. At the end the old one is
    // written back whatever the face shows by then, so a SetPetEmotion made during the block does
    // not outlast it.
    const EnumEmotion old = std::exchange(face->Name, emotion);
    return Restore(face, [old](Emotion& restored) { restored.Name = old; });
  });
}

Outcome DisablePetThoughtsTemp(GameObject agent) {
  const Ref<Thoughts> thoughts = EnsureComponent<PetViewBase>(agent)->thoughts_view()->thoughts();
  // Taken before the thoughts are silenced, so that the undo can bring back the thought that was
  // current when the block began.
  const Ref<Thought> old = thoughts->current();
  thoughts->Silence();
  return Undo([thoughts, old] { thoughts->Think(old); });
}

// Without a pet there is no answer, rather than false, so a script can tell a hidden pet from a
// missing one.
std::optional<bool> IsPetVisible(GameObject agent) {
  if (!agent) {
    Log::Error("IsPetVisible: agent is null");
    return std::nullopt;
  }
  if (const Ref<PetViewBase> pet = agent->GetComponent<PetViewBase>()) return pet->IsVisible();
  Log::Error("IsPetVisible: no PetView in " + agent->path());
  return std::nullopt;
}

void ClickOnPetThought(GameObject item) {
  if (!item) return Log::Error("ClickOnPetThought: null item");
  const Ref<PetThoughtsView> bubble = item->GetComponent<PetThoughtsView>();
  if (!bubble) return Log::Error("ClickOnPetThought: no PetThoughtsView in " + item->name());
  bubble->DebugClick();
}

// These two play the care games as a player would, for the test bot.
void TouchTheCat(GameObject item) {
  if (!item) return Log::Error("TouchTheCat: null item");
  const Ref<LoveGame> game = item->GetComponent<LoveGame>();
  if (!game) return Log::Error("TouchTheCat: no LoveGame in " + item->name());
  game->DebugTakeSomeLoveFromBot();
}

void EatPetFeed(GameObject item) {
  // Here a missing item or component goes to Error::Verify, while the two functions above log it
  // and return. The lines after each check use the pointer without testing it again.
  Error::Verify(item.is_set(), "EatPetFeed: null item");
  const Ref<FoodView> food = item->GetComponent<FoodView>();
  Error::Verify(food.is_set(), "EatPetFeed: no FoodView in {0}", item->name());
  food->DebugMoveToEatenZone();
}

void BindMind(Binder& b) {
  b.Function("SetPetEmotion", {"emotion", Arg::Agent()}, [](EnumEmotion emotion, GameObject agent) {
    // The assignment binds tighter than the comma, so the emotion is set first and the empty
    // Outcome is what is returned. Unlike PushPetEmotionTemp, this leaves no undo.
    return IfPet("SetPetEmotion", agent, [&](auto& pet) { return pet->emotion()->Name = emotion, Outcome(); });
  });
  b.Function("PushPetEmotionTemp", {"emotion", Arg::Agent()}, PushPetEmotionTemp);
  b.Function("DisablePetThoughtsTemp", {Arg::Agent()}, DisablePetThoughtsTemp);
  // Does nothing, with or without a pet; a script that calls it simply goes on.
  b.Function("ClearThoughts", {Arg::Agent()}, [](GameObject) {});
  b.Function("ClickOnPetThought", {"item"}, ClickOnPetThought);
  b.Function("TouchTheCat", {"item"}, TouchTheCat);
  b.Function("EatPetFeed", {"item"}, EatPetFeed);
  // The pet here is the current one and not the script's agent. The return type is spelled out so
  // that the binding deals in a GameObject, whatever type `object()` has.
  b.Function("GetPetView", {}, []() -> GameObject { return CurrentPet()->GetView()->object(); });
  b.Function("IsPetVisible", {Arg::Agent()}, IsPetVisible);
  // The answer is constant: scripts are told HIDDEN whatever the pet is doing.
  b.Function("GetPetUIState", {}, [] { return EnumPetUIState::HIDDEN; });
}

}  // namespace

// The three groups are private to this file, so a new one reaches scripts only if it is called
// from here.
void BindPetBody(Binder& b) {
  BindBody(b);
  BindHolds(b);
  BindMind(b);
}

}  // namespace mochi::bindings
