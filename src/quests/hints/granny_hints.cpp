/*
 * Drives two speech bubbles through one animator contract: a flag asks them in or out, and the
 * state reached tells when the move is over. The quest bubble runs once, from Stay to Leave, and
 * destroys itself at the end. The tutorial bubble is reused: Show resets its state and restarts
 * its timer, and the end of reading is reported through is_timeout, while hiding is left to a call
 * of Close.
 */
#include "quests/hints/granny_hints.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/label.h"
#include "quests/hints/loadable_image.h"
#include "ui/screens/screen_manager.h"
#include "ui/widgets/pointer_helpers.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

constexpr Vec2 GRANNY_ICON_POS{-94, 18};
constexpr Vec2 ALICE_ICON_POS{-78, 45};

// Show picks the row by the numeric value of the message type, so a value of 4 or more fails its
// check, and a reordered enum would show the wrong speaker.
struct Portrait {
  std::string_view sprite;
  Vec2 position;
};

// In the order of EnumMessageType.
constexpr Portrait kPortraits[] = {
    {"sprites/hint_icons/icon_granny", GRANNY_ICON_POS},
    {"sprites/hint_icons/icon_granny_with_mochi", GRANNY_ICON_POS},
    {"sprites/hint_icons/icon_alice", ALICE_ICON_POS},
    {"sprites/hint_icons/icon_joe", GRANNY_ICON_POS},
};

}  // namespace

REGISTER_COMPONENT(QuestGrannyHint);
REGISTER_COMPONENT(TutorialGrannyHint);

void GrannyHint::Describe(Description<GrannyHint>& d) {
  d.Field("label", &GrannyHint::label).Required();
  d.Field("icon", &GrannyHint::icon).Required();
}

bool GrannyHint::IsHidden() const { return GetComponent<Animator>()->IsInState("hidden"); }

bool GrannyHint::IsSettled() const { return GetComponent<Animator>()->IsInState("stay"); }

void GrannyHint::SetShown(bool show) { GetComponent<Animator>()->SetBool("show", show); }

void QuestGrannyHint::Describe(Description<QuestGrannyHint>& d) {
  d.Extends<GrannyHint>();
  d.Field("paw_counter", &QuestGrannyHint::paw_counter_).Required();
  d.Field("paw_icon", &QuestGrannyHint::paw_icon_).Required();
  d.Field("pf_get_paw", &QuestGrannyHint::pf_get_paw_).Required();
  d.Field("duration_sec", &QuestGrannyHint::duration_sec_);
  d.Method("AllowToSkip", &QuestGrannyHint::AllowToSkip);
  d.Method("ClickHandler", &QuestGrannyHint::ClickHandler);
}

void QuestGrannyHint::SetText(std::string text) { label->set_text(std::move(text)); }

void QuestGrannyHint::SetIcon(std::string_view path) { icon->SetSprite(path); }

void QuestGrannyHint::ShowCount(uint32_t paws) { paw_counter_->set_text(Format("x{0}", paws)); }

Routine QuestGrannyHint::Stay() {
  if (G::windows->HasAnyVisible()) {
    co_await WaitWhile([] { return G::windows->HasAnyVisible(); });
    // The wait may have outlasted the room. The bubble then leaves without having been shown.
    if (!Game::IsHome() || G::engine->screen_manager->have_switch_screen()) co_return Close();
  }
  // With 4 paws in progress mode the label reads x5 here, and x4 once the paw's clip has ended.
  ShowCount(progress_mode_ ? paws_ + 1 : paws_);
  // From here on OnStep closes the bubble when a window opens; before, a visible window merely
  // delays it.
  is_shown_ = true;
  // Close may have been called during the wait above. Raising the flag again would keep Leave
  // waiting for the hidden state.
  SetShown(!is_closing_);
  co_await WaitUntil([this] { return IsSettled(); });
  if (progress_mode_) {
    const auto paw = Instantiate(pf_get_paw_, paw_icon_)->GetComponent<ClipPlayer>();
    paw->Play();
    co_await WaitWhile([paw] { return paw && paw->is_playing(); });
    ShowCount(paws_);
  }
  co_await WaitSeconds(duration_sec_);
  Close();
}

void QuestGrannyHint::OnStep() {
  if ((allow_to_skip_ && InputUtils::IsTapped()) || (is_shown_ && G::windows->HasAnyVisible())) Close();
}

void QuestGrannyHint::ClickHandler() {
  if (allow_to_skip_) Close();
}

void QuestGrannyHint::Close() {
  // A tap, a window and the end of Stay can all ask for this. The flag lets the first start Leave,
  // so on_destroy is not fired twice.
  if (!std::exchange(is_closing_, true)) StartRoutine(Leave());
}

Routine QuestGrannyHint::Leave() {
  SetShown(false);
  co_await WaitUntil([this] { return IsHidden(); });
  owner().Destroy();
  on_destroy.Fire();
}

void TutorialGrannyHint::Show(std::string message, float duration, EnumMessageType message_type) {
  const auto speaker = static_cast<size_t>(message_type);
  Error::Verify(speaker < std::size(kPortraits), "message_type is out of range: {0}", EnumName(message_type));
  // Otherwise the timer of the message before could mark this one as read.
  previous_timeout_.Stop();
  is_timeout = false;
  is_closing_ = false;
  label->set_text(std::move(message));
  icon->SetSprite(kPortraits[speaker].sprite);
  RectTransform::Of(icon->owner()).set_anchored_position(kPortraits[speaker].position);
  if (duration > 0) previous_timeout_ = StartRoutine(TimeOut(duration));
  SetShown(true);
}

Routine TutorialGrannyHint::TimeOut(float duration) {
  // Reading time counts from the moment the bubble has settled, so the move in does not shorten
  // it.
  co_await WaitUntil([this] { return IsSettled(); });
  co_await WaitSeconds(duration);
  is_timeout = true;
}

void TutorialGrannyHint::OnStep() {
  // A tap while the bubble is still moving does not count as reading.
  if (!InputUtils::IsTapped() || !IsSettled()) return;
  is_timeout = true;
  previous_timeout_.Stop();
}

}  // namespace mochi
