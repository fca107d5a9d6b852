/*
 * Collects charge from blasts and turns it into booster objects. Each blast adds to a pending sum
 * and may count towards a combo. CompleteCombo has to be called again and again, since it is what
 * notices that the blasts have stopped and launches the effect. When the effect lands, the pending
 * sum and any combo bonus go to the meter, which pays out a booster for each full load.
 */
#include "m3/pieces/boosters/charged_booster.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "core/scene/components.h"
#include "m3/core/field/field.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/session/session_assistant.h"
#include "m3/core/settings/config.h"
#include "m3/flow/content/content_assistant.h"
#include "m3/flow/effects/bomb_explode_movement.h"
#include "m3/flow/hud/charged_booster_view.h"
#include "m3/flow/levels/match_three_hooks.h"
#include "m3/pieces/cells/slot.h"
#include "quests/tutorial/tutorial_manager.h"

namespace mochi {
namespace {

constexpr double COMBO_TIMEOUT = 0.5;

const ProtoMatchThreeSettings& Settings() { return Config::instance().settings(); }

Ref<BombExplodeMovement> InstantiateBombExplodeFx(const Slot& slot) {
  const Ref<SceneObject> effect = ContentAssistant::main->GetRawItem("Effects/BombCombo");
  effect->SetParent(Slot::folder);
  effect->set_position(slot.position());
  return EnsureComponent<BombExplodeMovement>(effect);
}

// Without a tutorial manager nothing is held back, and a test session ignores the tutorial.
bool IsHeldBackByTutorial() {
  const Ref<TutorialManager>& tutorial = G::engine->tutorial_manager;
  return tutorial && tutorial->is_m3_rainbow_disabled() && !SessionAssistant::main->isTesting;
}

}  // namespace

ChargedBooster::ChargedBooster()
    : bomb_combo_charge_(ToInt(Settings().bomb_combo_charge)),
      required_rainbow_charge_(std::max(ToInt(Settings().required_rainbow_charge), 1)),
      max_bomb_charge_(ToInt(Settings().max_bomb_charge)) {}

void ChargedBooster::OnExplode(int charge, int2 last_bomb_pos, std::string_view source_chip_type) {
  if (SessionAssistant::main->goals->IsReached() || IsHeldBackByTutorial()) return;
  CountCombo(source_chip_type);
  // Any blast that gets here can set the place, even one whose type doesn't count for combos.
  // Later blasts leave it alone, so the effect starts from the first.
  if (first_bomb_position_in_combo_ == int2::Null) first_bomb_position_in_combo_ = last_bomb_pos;
  // Only the charge is withheld after the meter's own rainbow. The combo above is still counted
  // and shown.
  if (SessionAssistant::main->swapEvent != dont_charge_until_swap_count_) added_charge_ += charge;
}

// Types outside the configured list neither raise the count nor put off the end of the combo,
// though their charge is still added.
void ChargedBooster::CountCombo(std::string_view chip_type) {
  if (std::ranges::count(Settings().bomb_combo_chargers, chip_type) == 0) return;
  exploded_bomb_timestamp_ = Time::precise_time();
  ++exploded_bomb_count_;
}

void ChargedBooster::CompleteCombo(bool is_hard_level, bool force) {
  if (exploded_bomb_count_ == 0) return;
  // Measured from the last counted bomb: with bombs at 10 and 10.25 seconds, the combo closes from
  // 10.75 on.
  if (!force && Time::precise_time() - exploded_bomb_timestamp_ < COMBO_TIMEOUT) return;
  HandleExplosionCombo(is_hard_level);
  // The count stays until the effect lands, so this method gets past its first test meanwhile. The
  // cleared place shows that there is nothing new to launch.
  first_bomb_position_in_combo_ = int2::Null;
}

void ChargedBooster::HandleExplosionCombo(bool is_hard_level) {
  const Ref<Slot> slot = SessionAssistant::main->field->GetSlot(first_bomb_position_in_combo_);
  if (!slot) return;
  const Ref<BombExplodeMovement> effect = InstantiateBombExplodeFx(*slot);
  effect->SetupViewFromBombsCount(exploded_bomb_count_, is_hard_level);
  effect->on_movement_end.Subscribe(this, &ChargedBooster::CheckCharge);
}

// With nothing to credit, the bombs are counted again in the next combo.
void ChargedBooster::CheckCharge() {
  if (added_charge_ == 0) return;
  // Two bombs of 3 with a combo bonus of 5 give 3 + 3 + 5 = 11, while a single bomb gives just its
  // 3. The count must be cleared after this, as IsCombo reads it.
  AddChargeValue(added_charge_ + (IsCombo() ? bomb_combo_charge_ : 0));
  added_charge_ = 0;
  exploded_bomb_count_ = 0;
}

void ChargedBooster::AddChargeValue(int value) {
  // The cap applies before anything is paid out, so charge above it is lost. With a cap of 30 and
  // 10 to a booster, 8 + 15 = 23 brings two boosters and leaves 3. Once play has stopped, the
  // charge just stays.
  current_charge_ = Clamp(current_charge_ + value, 0, max_bomb_charge_);
  while (current_charge_ >= required_rainbow_charge_ && SessionAssistant::main->isPlaying) ApplyChargedBooster();
}

void ChargedBooster::ApplyChargedBooster() {
  // Paid first, which is also what brings the caller's loop to its end.
  current_charge_ -= required_rainbow_charge_;
  ChargedBoosterView::isFullCharge = true;
  const auto id = MatchThreeHooks::GetChargedBoosterId();
  MatchThreeHooks::BoosterUsed(id);
  const Ref<SceneObject> booster = MatchThreeHooks::InstantiateBooster(id);
  // Or it would outlive a level that ends before its flight does.
  booster->SetParent(Slot::folder);
  // Boosters without this interface are made all the same, but are neither told nor counted as a
  // spawn.
  if (const auto target = booster->GetComponent<IChargedBoosterTarget>()) {
    Analytics::SendM3Event("booster_charge", "spawn");
    target->SpawnedByChargedBooster();
  }
}

// Stores the current swap number, so charging resumes by itself when that number changes.
void ChargedBooster::OnActivateChargedBooster() { dont_charge_until_swap_count_ = SessionAssistant::main->swapEvent; }

// Goes through OnExplode, so reached goals, the tutorial or a held-back swap still block it.
// Calling CheckCharge directly skips the effect, and credits whatever was pending as well.
void ChargedBooster::FullCharge() {
  OnExplode(required_rainbow_charge_, int2::Null, "");
  CheckCharge();
}

}  // namespace mochi
