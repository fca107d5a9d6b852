/*
 * Steers a pet's gaze by moving a single look target in every Update. The constructor hands that
 * target to the rig's PetLook, so afterwards only its position changes. ChoosePoint takes the
 * first that applies: the finger while object tracking is disabled, the subject set by SetLookTo,
 * a piece of decor, and last the main camera. Both subjects have a countdown, which runs before
 * the choice is made.
 */
#include "pet/view/pet_look_controller.h"

#include "engine/render/camera.h"
#include "home/decor/location_stuff_container.h"
#include "home/decor/stuff_view.h"
#include "home/screen/location_view.h"
#include "pet/view/pet_view.h"

namespace mochi {
namespace {

// Within this angle the pet faces the player, and then it looks away only every other time.
constexpr float kFacingCameraAngle = 70;

}  // namespace

PetLookController::PetLookController(Link<PetViewBase> pet_view) : pet_view_(std::move(pet_view)) {
  pet_view_->SetMouseLookMode(EnumMouseLookMode::HEAD_PLUS);
  const Ref<PetLook> rig = pet_view_->GetComponentInChildren<PetLook>();
  rig->target = look_target_;
  look_at_user_screen_touch_ = New<LookAtUserScreenTouch>(rig->object());
}

void PetLookController::Watched::Tick(float dt) {
  // The time runs only while there is a subject: 0.5 s with steps of 0.25 s ends on the second
  // tick.
  if (transform && (tracking_duration -= dt) <= 0) transform = nullptr;
}

void PetLookController::Update(float dt) {
  direct_target_.Tick(dt);
  random_target_.Tick(dt);
  look_target_->set_position(ChoosePoint());
}

Vec3 PetLookController::ChoosePoint() {
  if (!disable_object_tracking_.IsReleased()) return look_at_user_screen_touch_->position();
  // A direct subject out of reach is passed over but not dropped, so the gaze returns to it if it
  // can be tracked again before its time is up.
  if (CanTrack(direct_target_.transform)) return direct_target_.transform->position();
  if (!CanTrack(random_target_.transform)) {
    random_target_ = {GetLookTargetTransform(), Random::Float(TRACKING_DURATION_MIN, TRACKING_DURATION_MAX)};
  }
  return CanTrack(random_target_.transform) ? random_target_.transform->position() : LookAtMainCamera::CameraPosition();
}

bool PetLookController::CanTrack(const Ref<SceneObject>& subject) const {
  return subject && IsPetCloserThan(*subject, MAX_TARGET_DISTANCE) &&
         IsInPetView(*subject, ALLOWED_TARGET_DIRECTION_ANGLE);
}

bool PetLookController::IsPetCloserThan(const SceneObject& subject, float distance) const {
  return Distance(subject.position(), pet_view_->position()) < distance;
}

bool PetLookController::IsInPetView(const SceneObject& subject, float angle) const {
  return Angle(subject.position() - pet_view_->position(), pet_view_->owner().forward()) > angle;
}

Ref<SceneObject> PetLookController::GetLookTargetTransform() const {
  const Ref<SceneObject> candidate = FindObjectForWatch();
  const Ref<Camera> camera = Camera::main();
  if (!candidate || !camera) return nullptr;
  // The camera's forward is negated, so 0 degrees means that the pet looks straight into it. At 90
  // the candidate is taken at once, and at 30 only on half of the rolls.
  if (Angle(-camera->owner().forward(), pet_view_->owner().forward()) > kFacingCameraAngle) return candidate;
  return Random::Float() < 0.5f ? candidate : nullptr;
}

Ref<SceneObject> PetLookController::FindObjectForWatch() const {
  const Ref<LocationView> room = LocationView::Current();
  if (!room || !room->stuff()) return nullptr;
  // The container's order decides: the first piece that can be tracked wins, not the nearest.
  for (const Ref<StuffView>& decor : room->stuff()->GetAllStuffInCurrentLocation()) {
    if (CanTrack(decor->transform())) return decor->transform();
  }
  return nullptr;
}

}  // namespace mochi
