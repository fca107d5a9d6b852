// Tracks a stroke of the pointer for as long as it keeps moving.
#pragma once

#include "core/prelude.h"
#include "engine/input/pointer_event.h"

namespace mochi {

class PetCube : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  struct Sample {
    Vec2 point;  // In the world.
    float time;
  };

  static void Describe(Description<PetCube>& d);

  void OnPointerDown(const PointerEvent& event) override { Restart(true); }
  void OnPointerUp(const PointerEvent& event) override { Restart(false); }

  const std::vector<Sample>& stroke() const { return stroke_; }

 private:
  void OnStep() override;
  void Restart(bool collect);
  void Collect();
  bool HasStalled() const;
  bool HasSlowStretch() const;

  float accuracy_ = 0.1f;  // The least distance between samples.
  std::vector<Sample> stroke_;
  bool collect_ = false;
};

}  // namespace mochi
