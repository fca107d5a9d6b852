/*
 * Carries one toy between its place in the room and a spot on the pet's rig. SetupToy only names
 * the toy, AttachToy saves its parent and pose and moves it into the spot, and DetachToy puts it
 * back. Whether it is attached is read from its parent alone, so repeating either call changes
 * nothing.
 */
#include "pet/view/pet_toy_controller.h"

#include "home/decor/stuff_view.h"

namespace mochi {

REGISTER_COMPONENT(ToyPlayPositionCorrector);
REGISTER_COMPONENT(PetToyController);

void ToyPlayPositionCorrector::Describe(Description<ToyPlayPositionCorrector>& d) {
  d.Field("offset", &ToyPlayPositionCorrector::offset);
  d.Shorthand("offset");
}

void PetToyController::Describe(Description<PetToyController>& d) {
  d.Field("toy_spot", &PetToyController::toy_spot_).Required();
  d.Method("AttachToy", &PetToyController::AttachToy);
  d.Method("DetachToy", &PetToyController::DetachToy);
}

void PetToyController::SetupToy(const Ref<StuffView>& toy) {
  // The old toy goes back first, since backup_ has room for one toy only.
  DetachToy();
  toy_ = toy;
}

void PetToyController::ReleaseToy(const Ref<StuffView>& toy) {
  if (toy == toy_) SetupToy(nullptr);
}

void PetToyController::AttachToy() {
  if (!IsAlive(toy_)) return;
  SceneObject& toy = *toy_->transform();
  if (toy.parent() == toy_spot_)
    return Log::Info("Ignoring AttachToy event because the toy is already attached to spot");
  // Has to be saved before SetParent changes it. The check above keeps a second event from saving
  // the spot itself as the way back.
  backup_ = {toy.parent(), toy.position(), toy.rotation(), toy.local_scale()};
  const Ref<ToyPlayPositionCorrector> corrector = toy_->raw_view->GetComponent<ToyPlayPositionCorrector>();
  toy.SetParent(toy_spot_, Keep::Local);
  toy.set_local_position(corrector ? corrector->offset : kZero);
  toy.set_local_rotation(Quat());
}

void PetToyController::DetachToy() {
  if (!IsAlive(toy_) || toy_->transform()->parent() != toy_spot_) return;
  SceneObject& toy = *toy_->transform();
  // Its room may be gone by now, and must not leave it behind.
  if (!backup_.parent) return toy.Destroy();
  // The parent comes first, because the saved scale is local to it.
  toy.SetParent(backup_.parent);
  toy.set_position(backup_.position);
  toy.set_rotation(backup_.rotation);
  toy.set_local_scale(backup_.localScale);
}

}  // namespace mochi
