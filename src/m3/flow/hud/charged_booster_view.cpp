/*
 * Moves a bar towards the booster's charge and lets other code play the meter's clips through
 * static methods. OnStart finds the parts and keeps the clip player and the particles in static
 * links, so those methods act on the meter that started last. OnStep publishes the meter's
 * position for the bomb effect, then takes one smoothed step towards the charge, or towards full
 * while isFullCharge is set.
 */
#include "m3/flow/hud/charged_booster_view.h"

#include "core/values.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/particle_system.h"
#include "engine/ui/graphics/image.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/effects/bomb_explode_movement.h"
#include "m3/pieces/boosters/charged_booster.h"

namespace mochi {

REGISTER_COMPONENT(ChargedBoosterView);

void ChargedBoosterView::Describe(Description<ChargedBoosterView>& d) {
  d.Field("pf_locked_rainbow", &ChargedBoosterView::pf_locked_rainbow_).Required();
  d.Field("rainbow_icon", &ChargedBoosterView::rainbow_icon_).Required();
}

void ChargedBoosterView::PlayAnimation(std::string_view clip, bool reset_particles) {
  if (!main_animation_ || main_animation_->IsPlaying("SpawnChargedBooster")) return;
  main_animation_->Stop();
  if (reset_particles) ResetParticleSystem();
  main_animation_->Play(clip);
}

void ChargedBoosterView::ResetParticleSystem() {
  if (!rainbow_load_fx_) return;
  rainbow_load_fx_->owner().SetActive(false);
  rainbow_load_fx_->Clear();
}

// With 0.1 seconds the rate is 0.3. A fill of 0.8 and a progress of 0.2 give 0.86, and so on up to
// about 1; the next step then starts from 0 and gives 0.06, from where the first branch takes
// over.
float ChargedBoosterView::NextFill(float fill, float progress, float seconds) {
  const float rate = seconds * PROGRESS_INV_SMOOTHNESS;
  if (fill <= progress) return Lerp(fill, progress, rate);
  return NumberExtensions::IsAboutEqual(fill, 1, 0.01f) ? Lerp(0, progress, rate) : Lerp(fill, 1, rate);
}

void ChargedBoosterView::Lock() {
  rainbow_icon_->SetActive(false);
  AddChildTemplate(pf_locked_rainbow_);
}

void ChargedBoosterView::OnEnable() { BombExplodeMovement::rainbow_position = position(); }

void ChargedBoosterView::OnStart() {
  isFullCharge = false;  // The last level may have ended before its rainbow took off.
  progress_bar_ = GetChild<Image>("circle");
  main_animation_ = GetComponent<ClipPlayer>();
  rainbow_load_fx_ = GetChild<ParticleSystem>("rainbow_load_fx");
}

void ChargedBoosterView::OnStep() {
  // The meter slides in with its panel, and follows the camera and the window.
  BombExplodeMovement::rainbow_position = position();

  const Ref<ChargedBooster> booster = SessionAssistant::main->charged_booster;
  // A charge of 5 out of 20 gives 0.25. While isFullCharge is set the charge is not read, so
  // spending it does not pull the bar away from full.
  const float progress = isFullCharge ? 1 : InverseLerp(0, booster->GetRequiredCharge(), booster->GetCurrentCharge());
  progress_bar_->fill_amount = NextFill(progress_bar_->fill_amount, progress, Time::delta());
}

}  // namespace mochi
