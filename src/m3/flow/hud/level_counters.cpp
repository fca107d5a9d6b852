/*
 * Writes the level's number once, and keeps the moves or the seconds left up to date. At the start
 * each panel compares the limit's type with its own kind, and fills its labels or disables itself.
 * After that it asks the limitation on each step and writes only when the value has changed. Both
 * panels need SessionAssistant::main while they run.
 */
#include "m3/flow/hud/level_counters.h"

#include "engine/animation/clip_player.h"
#include "engine/ui/text/label.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/goals/session_limitation.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/session/session_assistant.h"
#include "ui/text/time_util.h"
#include "ui/ui.h"

namespace mochi {
namespace {

const SessionLimitation& Limitation() { return *SessionAssistant::main->limitation; }

// Only the victory bonus makes a counter pulse, as it spends what is left.
void PulseAfterWin(ClipPlayer& pulse) {
  if (SessionAssistant::main->goals->IsReached()) pulse.Play();
}

}  // namespace

REGISTER_COMPONENT(LevelLabelView);
REGISTER_COMPONENT(MovesPanel);
REGISTER_COMPONENT(TimePanel);

void LevelLabelView::OnStart() {
  if (LevelProfile::main) UIExtensions::SetText(object(), LevelProfile::main->level);
}

void MovesPanel::Describe(Description<MovesPanel>& d) {
  d.Field("pulse_anim", &MovesPanel::pulse_anim_).Required();
  d.Field("moves_field", &MovesPanel::moves_field_).Required();
}

void MovesPanel::OnStart() { Limitation().Type() == EnumLevelLimitation::Moves ? UpdateLabel() : Disable(); }

void MovesPanel::UpdateLabel() {
  const int moves = Limitation().LeftMoves();
  // The shown value starts at -1, so a first count of 0 is written too.
  if (std::exchange(shown_value_, moves) == moves) return;
  PulseAfterWin(*pulse_anim_);
  moves_field_->set_text(std::to_string(moves));
}

void TimePanel::Describe(Description<TimePanel>& d) {
  d.Field("minutes_field", &TimePanel::minutes_field_).Required();
  d.Field("seconds_field", &TimePanel::seconds_field_).Required();
  d.Field("pulse_anim", &TimePanel::pulse_anim_).Required();
}

void TimePanel::OnStart() { Limitation().Type() == EnumLevelLimitation::Time ? UpdateLabel() : Disable(); }

void TimePanel::UpdateLabel() {
  // While hidden the panel keeps its old shown_time_, so the first update after its return catches
  // up.
  if (!owner().active_in_scene()) return;
  // Rounded up, so 0.2 seconds left still reads as 1, and 0 appears only when the time is out.
  const int seconds = std::max(CeilToInt(Limitation().LeftTime()), 0);
  if (seconds == shown_time_) return;
  PulseAfterWin(*pulse_anim_);
  ShowTime(seconds);
}

void TimePanel::ShowTime(int seconds) {
  // Stored here and not in UpdateLabel, so a time set by a direct call also counts as shown.
  shown_time_ = seconds;
  const TimeParts parts = TimeUtil::FormatTimeToParts(seconds, false);
  minutes_field_->set_text(parts.formatted_minutes());
  seconds_field_->set_text(parts.formatted_seconds());
}

}  // namespace mochi
