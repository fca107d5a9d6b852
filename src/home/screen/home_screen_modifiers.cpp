/*
 * Puts the changes of active contests on the room screen and takes them off again. The applier has
 * each contest make its modifier, hands it the HUD, activates it and keeps it until the contest
 * reports another status or the screen is destroyed. The flea modifier hangs an object on the
 * lives view and announces its contest once.
 */
#include "home/screen/home_screen_modifiers.h"

#include "app/engine.h"
#include "app/g.h"
#include "home/hud/in_room_hud.h"
#include "m3/flow/windows/flea_contest_windows.h"
#include "quests/contests/contest.h"
#include "quests/contests/contest_manager.h"
#include "quests/contests/flea_view.h"
#include "ui/object_templates.h"
#include "ui/text/time_util.h"
#include "ui/widgets/lives_view.h"
#include "ui/window_layer.h"

namespace mochi {

REGISTER_COMPONENT(HomeScreenModifierApplier);

void HomeScreenModifierApplier::Describe(Description<HomeScreenModifierApplier>& d) {
  d.Field("in_room_hud", &HomeScreenModifierApplier::in_room_hud_).Required();
}

void HomeScreenModifierApplier::OnStart() {
  modifiers_.clear();
  const Ref<IContestManager> contests = G::engine->contest_manager;
  // Without a manager subscribed_ stays false, and OnDestroy() then leaves the manager alone.
  if (!contests) return;
  for (const Ref<IContest>& contest : contests->GetActiveContests()) Apply(contest);
  contests->on_status_change.Subscribe(this, &HomeScreenModifierApplier::OnStatusChange);
  subscribed_ = true;
}

void HomeScreenModifierApplier::OnDestroy() {
  // The list is emptied before the loop, so a Deactivate() that leads back here cannot change what
  // is being walked.
  for (const Ref<IHomeScreenModifier>& modifier : std::exchange(modifiers_, {})) modifier->Deactivate();
  if (subscribed_)
    G::engine->contest_manager->on_status_change.Unsubscribe(this, &HomeScreenModifierApplier::OnStatusChange);
}

// A second report of the same contest adds a second modifier, and each end takes one away.
void HomeScreenModifierApplier::OnStatusChange(const Ref<IContest>& contest) {
  if (contest->status() == EnumContestStatus::ACTIVE) return Apply(contest);
  const auto made =
      std::ranges::find_if(modifiers_, [&](const auto& modifier) { return modifier->IsForContest(contest); });
  if (made == modifiers_.end()) return;
  // A reference of its own keeps the modifier alive after erase() drops the one in the list.
  const Ref<IHomeScreenModifier> modifier = *made;
  modifiers_.erase(made);
  modifier->Deactivate();
}

void HomeScreenModifierApplier::Apply(const Ref<IContest>& contest) {
  const Ref<IHomeScreenModifier> modifier = contest->CreateHomeScreenModifier();
  // Must come before Activate(), which may read the HUD, as the flea modifier does.
  modifier->SetUI(in_room_hud_);
  modifier->Activate();
  modifiers_.push_back(modifier);
}

void FleaHomeScreenModifier::Activate() {
  const Ref<InRoomHUD> hud = in_room_hud_;
  const Ref<LivesView> lives_view = hud ? hud->GetLivesView() : nullptr;
  heart_flea_ = ObjectTemplates::New(heart_flea_template);
  heart_flea_->SetParent(lives_view ? lives_view->object() : nullptr, Keep::Local);
  // An end past the last stamp stands at it, rather than wrapping round to the past.
  const auto end = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{start_time_} + duration_, UINT32_MAX));
  // Without a limit the end equals the start, so whether there is a limit is passed separately.
  heart_flea_->GetComponent<FleaView>()->Setup(fleas_left_, end, duration_ != 0, duration_);

  // The flag comes in through the constructor, so a contest announced earlier gets its flea but no
  // second window.
  if (is_start_window_showed_) return;
  if (duration_ != 0) {
    const std::string duration = TimeUtil::ToFormattedString(TimeUtil::FormatTimeToParts(duration_, /*blink=*/false));
    G::windows->ShowAfter<FleaContestStartWindow>(fleas_goal_, duration);
  }
  // A contest without a limit shows no window but counts as announced all the same, and its
  // subscribers are told.
  is_start_window_showed_ = true;
  on_window_showed.Fire();
}

void FleaHomeScreenModifier::Deactivate() {
  if (heart_flea_) heart_flea_->Destroy();
  // Cleared so that a second call does nothing.
  heart_flea_ = nullptr;
}

}  // namespace mochi
