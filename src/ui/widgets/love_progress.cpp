/*
 * Maps a progress to the ring's fill, the trail's alpha and the angle of the end marker, and picks
 * between an active and a calm glow. The fill kept in love_slider_ doubles as the memory of the
 * last progress, against which growth is judged. The wait timer reuses the same path with a full
 * ring and no effect.
 */
#include "ui/widgets/love_progress.h"

#include "engine/animation/particle_system.h"
#include "engine/ui/graphics/image.h"
#include "ui/widgets/time_part_view.h"

namespace mochi {
namespace {

constexpr float kFullFill = 0.97f;
constexpr float kParticleStartAngle = 170;
constexpr float kProgressTrailCoefficient = 3;

}  // namespace

REGISTER_COMPONENT(LoveProgress);

void LoveProgress::Describe(Description<LoveProgress>& d) {
  d.Field("love_slider", &LoveProgress::love_slider_).Required();
  d.Field("progress_trail", &LoveProgress::progress_trail_).Required();
  d.Field("progress_bar_end", &LoveProgress::progress_bar_end_).Required();
  d.Field("glow_main_fx", &LoveProgress::glow_main_fx_).Required();
  d.Field("image_alpha_fx", &LoveProgress::image_alpha_fx_).Required();
  d.Field("active_glow", &LoveProgress::active_glow_).Required();
  d.Field("calm_glow", &LoveProgress::calm_glow_).Required();
  d.Field("time_field", &LoveProgress::time_field_).Required();
}

void LoveProgress::OnCreate() {
  active_glow_->SetActive(false);
  calm_glow_->SetActive(false);
}

void LoveProgress::OnEnable() {
  glow_main_fx_->Stop();
  image_alpha_fx_->Stop();
}

void LoveProgress::UpdateProgressView(float progress, float control_point, bool play_effect) {
  const float fill = Lerp(0.0f, kFullFill, progress);
  // The exchange writes the new fill and returns the old one. An unchanged or falling progress
  // therefore counts as no growth, and brings back the calm glow.
  const bool grew = fill > std::exchange(love_slider_->fill_amount, fill);
  progress_trail_->color.a =
      control_point > 0 ? Clamp01(fill / control_point - kProgressTrailCoefficient * control_point) : 1;
  // The angle falls as the ring fills: 170 when empty, -10 at a fill of 0.5.
  progress_bar_end_->set_local_euler({0, 0, kParticleStartAngle - 360 * fill});

  const bool active = grew && play_effect;
  active_glow_->SetActive(active);
  calm_glow_->SetActive(!active);
  if (!active) return;
  for (const Link<ParticleSystem>& effect : {glow_main_fx_, image_alpha_fx_}) {
    // Playing effects are left alone, so that frequent updates do not restart them.
    if (!effect->is_playing()) effect->Play();
  }
}

void LoveProgress::UpdateWaitTimer(uint32_t remaining_seconds, float control_point) {
  // Hours come with seconds, so that hours and minutes never read as minutes and seconds.
  time_field_->SetTime(TimeUtil::FormatTimeToParts(remaining_seconds, /*blink=*/true),
                       /*show_seconds_with_hours=*/true);
  UpdateProgressView(1, control_point, /*play_effect=*/false);
}

void LoveProgress::SetCompleteState(bool complete) { time_field_->object()->SetActive(complete); }

}  // namespace mochi
