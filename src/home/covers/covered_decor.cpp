/*
 * Runs a covered decor in the room, from its saved state to its uncovering. CreateState or
 * SetState must give it a state before an unlock time can be set. That time decides whether it is
 * cleaning or done, and UncoverTo swaps it for the resulting decor through an animation. From the
 * start of the uncovering it counts as neither cleaning nor done.
 */
#include "home/covers/covered_decor.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "config/decor.h"
#include "config/store/extensible_configs.h"
#include "core/scene/animation_helpers.h"
#include "core/scene/components.h"
#include "core/scene/hierarchy.h"
#include "core/time_service.h"
#include "engine/physics/collider.h"
#include "home/covers/covered_decor_collection.h"
#include "home/decor/stuff_view.h"
#include "home/screen/location_view.h"
#include "ui/object_templates.h"
#include "ui/sound/audio_assistant.h"
#include "ui/widgets/pointer_helpers.h"

namespace mochi {
namespace {

Vec3 BoxSizeOf(const SceneObject& object) {
  const auto box = object.GetComponent<BoxCollider>();
  // An object without a box counts as 1 by 1 by 1.
  return box ? box->size : kOne;
}

}  // namespace

REGISTER_COMPONENT(CoveredDecor);

void CoveredDecor::Describe(Description<CoveredDecor>& d) {
  d.Field("covered_stuff_proto_id", &CoveredDecor::covered_stuff_proto_id).Required();
  d.Shorthand("covered_stuff_proto_id");
}

void CoveredDecor::OnCreate() { proto_ = Engine::conf().Get<ProtoCoveredDecor>(covered_stuff_proto_id); }

void CoveredDecor::OnPointerClick(const PointerEvent& event) {
  // A drag that began on the sheet is not a click.
  if (!PointerEventExtensions::HasDragged(event)) G::game->control_mode()->OnClickCoveredDecor();
}

// Takes the world position and rotation but the local scale, the same mix that SetState puts back.
// The caller has to add the result to a collection for it to be saved.
Ref<CoveredDecorState> CoveredDecor::CreateState(uint32_t location_id) {
  if (state_) Log::Error("Initializing state of covered decor that already has state");
  state_ = New<CoveredDecorState>(proto_);
  state_->position = owner().position();
  state_->rotation = owner().euler();
  state_->scale = owner().local_scale();
  state_->location_id = location_id;
  return state_;
}

void CoveredDecor::SetState(Ref<CoveredDecorState> state) {
  state_ = std::move(state);
  owner().set_position(state_->position);
  owner().set_local_scale(state_->scale);
  owner().set_euler(state_->rotation);
}

void CoveredDecor::SetUnlockTimestamp(uint32_t timestamp) { state_->unlock_timestamp = timestamp; }

// An unlock time of 0 means that no cleaning was started.
bool CoveredDecor::HasCleanUp() const { return state_ && state_->unlock_timestamp != 0 && !is_uncovering_; }

// At the very second of the unlock time the cleaning is done.
bool CoveredDecor::IsCleaning() const { return HasCleanUp() && G::engine->time->stamp() < state_->unlock_timestamp; }

bool CoveredDecor::IsCleanDone() const { return HasCleanUp() && !IsCleaning(); }

uint32_t CoveredDecor::GetSecondsToCleanDone(uint32_t timestamp) const {
  // The limit keeps the unsigned difference from wrapping: with an unlock time of 1000, a
  // timestamp of 940 gives 60 and one of 1010 gives 0.
  return IsCleaning() ? state_->unlock_timestamp - std::min(timestamp, state_->unlock_timestamp) : 0;
}

Vec3 CoveredDecor::CorrectFxScale(Vec3 covered_size, Vec3 decor_size) {
  // When the heights differ by less than 1, the decor's box sets the size. A sheet of 3 x 2 x 1
  // over a decor of 4 x 2.5 x 1 gives a width of 2 and a height of 2.5 * 0.15 = 0.375.
  const Vec3 size = std::abs(covered_size.y - decor_size.y) < 1 ? decor_size : covered_size;
  const float width = Clamp(size.x * 0.5f, 1, 2);
  return {width, size.y < 3 ? size.y * 0.15f : 1, width};
}

Ref<SceneObject> CoveredDecor::StartAnimation(const StuffView& resulting) const {
  const Ref<SceneObject> animation = ObjectTemplates::New("decor/animation/uncovering", owner().parent());
  animation->set_position(owner().position());
  GetChild(animation, "uncovered_fx")
      ->set_local_scale(CorrectFxScale(BoxSizeOf(owner()), BoxSizeOf(*resulting.raw_view)));
  // Empties the holders of what the template has in them, as the routine hangs the real sheet and
  // decor there.
  for (const char* holder : {"Covered_obj", "Uncovered_obj"})
    TransformExtensions::DestroyChildren(GetChild(animation, holder));
  EnsureComponent<Animator>(animation)->Play("uncovered_ac");
  AudioAssistant::TryShot("furniture_uncover");
  return animation;
}

void CoveredDecor::UncoverTo(Ref<StuffView> resulting, OnStartCb on_start) {
  // Hosted by the location view, because the routine switches off and destroys the sheet's own
  // object.
  LocationView::Current()->StartRoutine(UncoverRoutine(std::move(resulting), std::move(on_start)));
}

// A quest may be the host, and outlive the room. So each wait is followed by a look at whether the room is still there.
Routine CoveredDecor::UncoverRoutine(Ref<StuffView> resulting, OnStartCb on_start) {
  // A second call ends here, before it can hide the decor or call on_start again.
  if (std::exchange(is_uncovering_, true)) {
    co_return Log::Error("Attempt to uncover decor that is already uncovering. " + proto_->strid);
  }
  const Ref<SceneObject> cover = object();
  const Ref<SceneObject> decor = resulting->scene_object;
  // Remembered now, since the decor spends the animation under another parent.
  const Ref<SceneObject> decor_parent = decor->parent();
  decor->SetActive(false);
  on_start(*this);
  // Needs the sheet still in its old place: its parent and position become those of the animation.
  const Ref<SceneObject> animation = StartAnimation(*resulting);
  const auto progress = EnsureComponent<AnimationCompleteHelper>(animation);

  co_await NextFrame();
  if (!animation) co_return;
  cover->SetParent(GetChild(animation, "Covered_obj"));
  decor->SetParent(GetChild(animation, "Uncovered_obj"));
  decor->set_local_scale(kOne);

  co_await WaitUntil([&] { return !animation || progress->IsDone("ShowDecor"); });
  // The wait also ends when the animation is gone, and the decor may have gone with it.
  if (decor) decor->SetActive(true);
  co_await WaitUntil([&] { return !animation || progress->isDone; });
  if (!animation) co_return;

  // The decor must leave before the animation is destroyed, or it would be destroyed too. Its
  // saved transform then replaces the scale of 1 it had in the holder.
  decor->SetParent(decor_parent);
  resulting->RestoreTransformFromDataState();
  cover->SetActive(false);
  animation->Destroy();  // The cover goes with it.
}

}  // namespace mochi
