/*
 * Watches the session's swap and match counters and shows a random praise when a move has made
 * enough matches. PlayRoutine loops from OnEnable until OnDisable: it waits for a swap, then for a
 * calm board, compares the match counts and awaits Praise before it watches again. SetShown
 * switches the label and its glow together.
 */
#include "m3/flow/hud/combo_feedback.h"

#include "core/waits.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/particle_system.h"
#include "engine/ui/text/label.h"
#include "m3/core/session/session_assistant.h"
#include "m3/core/settings/project_parameters.h"
#include "ui/sound/audio_assistant.h"
#include "ui/text/l.h"

namespace mochi {

REGISTER_COMPONENT(ComboFeedback);

void ComboFeedback::Feedback::Describe(Description<Feedback>& d) {
  d.Field("text", &Feedback::text);
  d.Field("sound", &Feedback::audioClipName);
}

void ComboFeedback::OnCreate() {
  main = this;
  anim_ = GetComponent<ClipPlayer>();
  text_ = GetComponentInChildren<Label>(Inactive::Include);
  purrfect_glow_fx_ = GetComponentInChildren<ParticleSystem>(Inactive::Include)->object();
  SetShown(false);
}

Routine ComboFeedback::PlayRoutine() {
  constexpr float kCalmAfterCascade = 0.5f;
  const Link<SessionAssistant> session = SessionAssistant::main;
  // The swaps made so far are the baseline, so none from before the component was enabled is
  // praised.
  for (int last_swap = session->swapEvent;;) {
    SetShown(false);
    co_await WaitUntil([&] { return session->swapEvent > last_swap; });
    last_swap = session->swapEvent;
    // With 10 matches here and 13 once the board is calm, the difference is 3, which is just
    // enough.
    const int last_match_count = session->matchCount;
    co_await Utils::WaitFor([&] { return session->IsReadyForPlayerAction(); }, kCalmAfterCascade);

    const std::vector<Feedback>& feedbacks = ProjectParameters::main->feedbacks;
    // A level that is over has its own words, and a praise would be drawn under them.
    if (session->isPlaying && session->matchCount - last_match_count >= MATCHES_FOR_FEEDBACK && !feedbacks.empty()) {
      co_await Praise(Utils::GetRandom(feedbacks));
    }
  }
}

Routine ComboFeedback::Praise(Feedback feedback) {
  SetShown(true);
  text_->set_text(L::T(feedback.text));
  anim_->Play();
  AudioAssistant::TryShot(feedback.audioClipName);
  const Link<SessionAssistant> session = SessionAssistant::main;
  // Ends with the clip, or sooner if the session goes or stops playing, so the praise does not
  // outlast the level.
  co_await WaitWhile([&] { return anim_->is_playing() && session && session->isPlaying; });
  SetShown(false);
}

void ComboFeedback::SetShown(bool shown) {
  text_->owner().SetActive(shown);
  purrfect_glow_fx_->SetActive(shown);
}

}  // namespace mochi
