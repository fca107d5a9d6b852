// Lets the pet pick a toy up: a clip's event moves the toy to a spot on the rig, and later it is put back.
#pragma once

#include "core/prelude.h"

namespace mochi {

class StuffView;

// On a toy's model: where the toy sits in the spot.
class ToyPlayPositionCorrector : public Component {
 public:
  static void Describe(Description<ToyPlayPositionCorrector>& d);

  Vec3 offset = kZero;
};

class PetToyController : public Component {
 public:
  static void Describe(Description<PetToyController>& d);

  Ref<StuffView> toy() const { return toy_; }
  Vec3 spot_position() const { return toy_spot_->position(); }

  void SetupToy(const Ref<StuffView>& toy);
  // Does nothing for another toy than its own.
  void ReleaseToy(const Ref<StuffView>& toy);
  void AttachToy();
  void DetachToy();

 private:
  struct Backup {
    Link<SceneObject> parent;
    Vec3 position;
    Quat rotation;
    Vec3 localScale;
  };

  Link<SceneObject> toy_spot_;
  Ref<StuffView> toy_;
  Backup backup_;
};

}  // namespace mochi
