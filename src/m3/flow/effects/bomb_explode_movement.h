// The spark that carries a combo's charge from the board to the rainbow meter.
#pragma once

#include "core/scene/animation_transition.h"
#include "ui/view.h"

namespace engine {
class Label;
class ParticleSystem;
class TextStyle;
}  // namespace engine

namespace mochi {

class BombExplodeMovement : public View {
 public:
  static inline Vec3 rainbow_position = kZero;  // The meter keeps it.

  static void Describe(Description<BombExplodeMovement>& d);

  // From two bombs on it first shows their count.
  void SetupViewFromBombsCount(int bomb_combo_count, bool is_hard_level);

  Event<> on_movement_end;

 private:
  void OnStart() override;
  Routine Fly();

  AnimationTransition spawn_transition_;
  AnimationTransition fly_away_transition_;
  Link<Label> text_field_;
  Link<ParticleSystem> main_particle_system_;  // Its duration is the effect's life, and must cover the flight.
  Link<ParticleSystem> glow_fx_;
  Ref<TextStyle> hard_level_text_material_;
  bool need_to_show_spawn_ = false;
};

}  // namespace mochi
