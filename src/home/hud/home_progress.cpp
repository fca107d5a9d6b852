/*
 * Draws the selected room's experience as a ring with a moving end piece, and as stars with a
 * countdown to the next one. Both views read the room anew as they step, so nobody has to push
 * values to them; a caller sets show_progress to let the ring catch up.
 */
#include "home/hud/home_progress.h"

#include "app/g.h"
#include "app/game.h"
#include "engine/animation/particle_system.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "home/rooms/room_level.h"

namespace mochi {
namespace {

// The end piece's angle for an empty ring. A fill of 0.25 turns it to 170 - 90 = 80 degrees.
constexpr float kStartAngle = 170;
constexpr float kTolerance = 0.005f;
constexpr float kGlideSpeed = 3;

float CurrentProgress() {
  if (const Ref<RoomLevel>& room = G::game->selected_room()) return room->xp_progress();
  Log::Error("Has no selected room to calculate home progress");
  return 0;
}

}  // namespace

REGISTER_COMPONENT(HomeProgress);
REGISTER_COMPONENT(HomeXP);

void HomeProgress::Describe(Description<HomeProgress>& d) { d.Field("show_progress", &HomeProgress::show_progress); }

void HomeProgress::OnCreate() {
  xp_progress_ = GetComponent<Image>();
  // The ring starts at the current value, with no glide.
  xp_progress_->fill_amount = CurrentProgress();
  bar_end_ = GetChild("progress_fx");
  active_glow_ = GetChild("progress_fx/glow_fx/glow_burst_fx");
  active_glow_->SetActive(false);
}

void HomeProgress::OnStep() {
  if (show_progress) Glide();
  // After Glide, so the end piece matches this step's fill.
  bar_end_->set_local_euler({0, 0, kStartAngle - 360 * xp_progress_->fill_amount});
}

void HomeProgress::Glide() {
  const float goal = CurrentProgress();
  float& fill = xp_progress_->fill_amount;
  show_progress = std::abs(fill - goal) > kTolerance;
  // Covers a share of the gap per step: from 0.2 towards 0.6 with a delta of 0.02, the share is
  // 0.06 and the fill becomes 0.224. Within the tolerance it snaps to the goal.
  fill = show_progress ? Lerp(fill, goal, Time::delta() * kGlideSpeed) : goal;
  active_glow_->SetActive(show_progress);
}

void HomeXP::OnCreate() {
  for (int i = 0; i < MAX_ROOM_STARS; ++i) {
    stars_[i] = GetChild(Format("SubstrateHomeProgress/StarOff{0}/StarOn", i + 1));
  }
  background_ = GetChild("Background");
  effects_ = {GetChild<ParticleSystem>("glow_main_fx"), GetChild<ParticleSystem>("image_alpha_fx")};
  remaining_label_ = GetChild<Label>("Background/remaining_value");
}

void HomeXP::OnEnable() {
  for (const auto& effect : effects_) effect->Stop();
}

void HomeXP::ShowBigEffect() {
  for (const auto& effect : effects_) effect->Play();
}

void HomeXP::OnStep() {
  const Ref<RoomLevel>& room = G::game->selected_room();
  if (!room || !background_->active_self()) return;
  // Widened before subtracting, so 100 - 120 gives -20 and is skipped below.
  const int64_t remaining = int64_t{room->xp_next()} - room->xp_value();
  // The text is rewritten only when the number changes.
  if (remaining > 0 && std::exchange(shown_remaining_, remaining) != remaining) {
    remaining_label_->set_text(std::to_string(remaining));
  }
}

void HomeXP::OnFixedStep() {
  const Ref<RoomLevel>& room = G::game->selected_room();
  if (!room) return Log::Error("Has no selected room");
  // Level 2 lights the stars at 0 and 1.
  for (int i = 0; i < MAX_ROOM_STARS; ++i) stars_[i]->SetActive(i < room->level());
  // With every star lit there is no next one to count down to.
  background_->SetActive(room->xp_remaining() > 0);
}

}  // namespace mochi
