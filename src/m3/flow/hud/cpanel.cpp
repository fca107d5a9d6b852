/*
 * Shows and hides a panel by posing it from a clip frame by frame. SetVisible picks the clip and
 * either jumps to its end or starts PlayRoutine, which keeps the panel counted in the shared
 * uiAnimation until it ends.
 */
#include "m3/flow/hud/cpanel.h"

#include "engine/animation/clip_player.h"

namespace mochi {

REGISTER_COMPONENT(CPanel);

void CPanel::Describe(Description<CPanel>& d) {
  d.Field("show", &CPanel::show_);
  d.Field("hide", &CPanel::hide_);
}

void CPanel::OnCreate() {
  uiAnimation = 0;
  anim_ = GetComponent<ClipPlayer>();
}

void CPanel::set_isPlaying(bool playing) {
  // Only a change is counted, so setting the same value twice cannot count one panel twice.
  if (std::exchange(is_playing_, playing) != playing) uiAnimation += playing ? 1 : -1;
}

void CPanel::SetVisible(bool visible, bool immediate) {
  if (owner().active_self() == visible) return;
  const std::string& clip = visible ? show_ : hide_;
  // A panel with a hide clip stays active for now, as the clip has to be seen; PlayRoutine
  // switches it off at the end.
  if (visible || clip.empty()) owner().SetActive(visible);
  if (clip.empty()) return;
  immediate ? Sample(clip, LengthOf(clip)) : Play(clip);
}

void CPanel::PlayClip(const std::string& clip) {
  if (!is_playing_) Play(clip);
}

Routine CPanel::PlayRoutine(std::string clip) {
  set_isPlaying(true);
  // Even a level that goes in mid-clip must not leave the next one waiting for its panels.
  const ScopeExit stop([this] { set_isPlaying(false); });
  for (float time = 0; time < LengthOf(clip);) {
    // A long frame counts as max_delta at most, so a hitch does not skip the clip.
    time += std::min(Time::unscaled_delta(), Time::max_delta());
    Sample(clip, std::min(time, LengthOf(clip)));
    co_await NextFrame();
  }
  if (clip == hide_) owner().SetActive(false);
}

float CPanel::LengthOf(std::string_view clip) const { return anim_->state(clip)->length(); }

void CPanel::Sample(std::string_view clip, float time) {
  const Ref<ClipState> state = anim_->state(clip);
  state->enabled = true;
  state->time = time;
  anim_->Sample();
  state->enabled = false;
}

}  // namespace mochi
