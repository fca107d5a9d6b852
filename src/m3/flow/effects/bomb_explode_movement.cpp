/*
 * Flies a spark to the rainbow meter, preceded by a growing "x2"-style label when several bombs
 * were combined. SetupViewFromBombsCount has to run before OnStart, because Fly reads the choice
 * it made. OnStart sets the object's lifetime and starts the flight side by side.
 */
#include "m3/flow/effects/bomb_explode_movement.h"

#include "engine/animation/particle_system.h"
#include "engine/ui/text/label.h"
#include "m3/flow/hud/charged_booster_view.h"
#include "ui/sound/audio_assistant.h"

namespace mochi {

REGISTER_COMPONENT(BombExplodeMovement);

void BombExplodeMovement::Describe(Description<BombExplodeMovement>& d) {
  d.Field("spawn_transition", &BombExplodeMovement::spawn_transition_);
  d.Field("fly_away_transition", &BombExplodeMovement::fly_away_transition_);
  d.Field("text_field", &BombExplodeMovement::text_field_).Required();
  d.Field("main_particle_system", &BombExplodeMovement::main_particle_system_).Required();
  d.Field("glow_fx", &BombExplodeMovement::glow_fx_).Required();
  d.Field("hard_level_text_material", &BombExplodeMovement::hard_level_text_material_);
}

void BombExplodeMovement::SetupViewFromBombsCount(int bomb_combo_count, bool is_hard_level) {
  need_to_show_spawn_ = bomb_combo_count > 1;
  text_field_->set_enabled(need_to_show_spawn_);
  if (!need_to_show_spawn_) {
    glow_fx_->start_size = 1;
    return;
  }
  text_field_->set_text(Format("x{0}", bomb_combo_count));
  if (is_hard_level) text_field_->style = hard_level_text_material_;
}

void BombExplodeMovement::OnStart() {
  // This time runs alongside Fly, so it must cover the spawn, the flight and the closing 0.15
  // seconds.
  owner().DestroyAfter(main_particle_system_->duration);
  StartRoutine(Fly());
}

Routine BombExplodeMovement::Fly() {
  if (need_to_show_spawn_) {
    // Rises from half a unit to one unit above the start while growing from 0 to 1.5.
    co_await spawn_transition_.Play(object(), position() + kUp * 0.5f, position() + kUp, kZero, Vec3(1.5f));
  }
  AudioAssistant::TryShot("BombExplodePoints");
  // Starts from the current place and scale, so it joins on smoothly with or without the spawn
  // step.
  co_await fly_away_transition_.Play(object(), position(), Vec2(rainbow_position), owner().local_scale(), kOne);

  text_field_->owner().SetActive(false);
  ChargedBoosterView::PlayAnimation("LoadChargedBooster", true);
  co_await WaitSeconds(0.15f);
  on_movement_end.Fire();
}

}  // namespace mochi
