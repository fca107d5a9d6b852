/*
 * Each button shows one booster and lets the player equip it for the next level. SetBoosterId has
 * to come first, since clicks, equipping and redrawing all read the prototype it loads. Equipping
 * writes the booster's id into a static bag shared by all the buttons, and Generate later turns
 * that bag into objects and spends the items. UpdateView derives the whole look from three things:
 * the unlock condition, the equipped flag and the amount in stock.
 */
#include "m3/pieces/boosters/su_booster_button.h"

#include "app/engine.h"
#include "app/g.h"
#include "config/store/extensible_configs.h"
#include "core/containers/collections.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/label.h"
#include "m3/flow/levels/condition.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/levels/match_three_hooks.h"
#include "ui/ui.h"
#include "ui/widgets/switchable_sprite.h"

namespace mochi {

REGISTER_COMPONENT(SUBoosterButton);

void SUBoosterButton::Describe(Description<SUBoosterButton>& d) {
  d.Field("button", &SUBoosterButton::button).Required();
  d.Field("unselected_notification", &SUBoosterButton::unselected_notification_).Required();
  d.Field("selected_notification", &SUBoosterButton::selected_notification_).Required();
  d.Field("equiped_mark", &SUBoosterButton::equiped_mark_).Required();
  d.Field("selected_amount", &SUBoosterButton::selected_amount_).Required();
  d.Field("bg", &SUBoosterButton::bg_).Required();
  d.Field("unselected_bg", &SUBoosterButton::unselected_bg_).Required();
  d.Field("hard_level_bg", &SUBoosterButton::hard_level_bg_).Required();
  d.Field("hard_level_unselected_bg", &SUBoosterButton::hard_level_unselected_bg_).Required();
  d.Field("icon", &SUBoosterButton::icon_).Required();
  d.Field("lock_icon", &SUBoosterButton::lock_icon_).Required();
  d.Field("opens_at", &SUBoosterButton::opens_at_);
}

void SUBoosterButton::Generate(const Ref<SceneObject>& parent) {
  // The bag is emptied before the first booster is made, so code that runs during the loop already
  // sees it empty.
  for (const std::string& id : std::exchange(bag_, {})) {
    MatchThreeHooks::InstantiateBooster(id)->SetParent(parent);
    MatchThreeHooks::BoosterUsed(id);
  }
}

void SUBoosterButton::OnCreate() { button->on_click.Subscribe(this, &SUBoosterButton::OnClick); }

void SUBoosterButton::SetBoosterId(std::string_view booster_item_id) {
  proto_ = Engine::conf().Get<ProtoBooster>(booster_item_id);
  UI::SetIcon(icon_->image(), MatchThreeHooks::GetBoosterIcon(booster_item_id));
  UpdateView();
}

void SUBoosterButton::OnClick() {
  if (MatchThreeHooks::GetItemAmount(proto_->strid) != 0) return set_equiped(!equiped_);
  // The purchase gets this same method as its callback. Once the stock has gone from 0 to 1, that
  // second call takes the branch above and equips the booster.
  MatchThreeHooks::BuyBooster(proto_->strid, {this, &SUBoosterButton::OnClick});
}

void SUBoosterButton::set_equiped(bool equiped) {
  // Stores the new state and stops if it equals the old one, so a repeated call touches neither
  // the view nor the bag.
  if (std::exchange(equiped_, equiped) == equiped) return;
  UpdateView();
  if (!equiped) std::erase(bag_, proto_->strid);
  // Another button for the same booster may have added the id already; the test keeps it in the
  // bag once, so Generate spends one item.
  if (equiped && !Contains(bag_, proto_->strid)) bag_.push_back(proto_->strid);
}

void SUBoosterButton::UpdateView() {
  const bool is_open = Condition::Check(proto_->condition);
  // A booster can be equipped while still locked; it then stays in the bag but is drawn as locked
  // and unlit.
  const bool is_lit = is_open && equiped_;
  const int amount = MatchThreeHooks::GetItemAmount(proto_->strid);
  // For an open booster with 3 in stock, the badge shows 3, or the mark once it is equipped. With
  // none in stock and not equipped, the purchase notification appears instead.
  const bool shows_amount = is_open && !equiped_ && amount > 0;

  button->set_interactable(is_open);
  lock_icon_->SetActive(!is_open);
  // The only link that Describe does not require, so it may be empty.
  if (const Ref<Label> opens_at = opens_at_) ShowOpeningLevel(*opens_at, proto_->condition);
  icon_->Enable(is_lit);
  ShowBackground(is_lit, is_open && G::engine->m3->IsLevelHard());
  selected_notification_->SetActive(is_lit || shows_amount);
  unselected_notification_->SetActive(is_open && !is_lit && !shows_amount);
  equiped_mark_->SetActive(is_lit);
  selected_amount_->SetActive(shows_amount);
  UIExtensions::SetText(selected_amount_, amount);
}

void SUBoosterButton::ShowBackground(bool is_lit, bool is_hard_level) {
  bg_->SetActive(is_lit && !is_hard_level);
  unselected_bg_->SetActive(!is_lit && !is_hard_level);
  hard_level_bg_->SetActive(is_lit && is_hard_level);
  hard_level_unselected_bg_->SetActive(!is_lit && is_hard_level);
}

}  // namespace mochi
