#include "pet/view/pet_toy_controller.h"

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

}  // namespace mochi
