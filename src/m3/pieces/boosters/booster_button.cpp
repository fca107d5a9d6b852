/*
 * Ties a button to one booster by its item id, and turns a press into a use or a purchase. On
 * creation the id is passed to the counters and masks below the button, and the booster's config
 * decides whether it is open or locked. A press starts the booster through the shake component if
 * there is one, and otherwise through a booster object with its own page. The list only switches
 * whole buttons on or off by the level's kind of limit.
 */
#include "m3/pieces/boosters/booster_button.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "config/store/extensible_configs.h"
#include "core/containers/collections.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/label.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/hud/item_counter.h"
#include "m3/flow/hud/ui_assistant.h"
#include "m3/flow/levels/condition.h"
#include "m3/flow/levels/match_three_hooks.h"
#include "m3/flow/start/match_three_starter.h"
#include "m3/pieces/boosters/booster_shake.h"
#include "m3/pieces/cells/slot.h"
#include "ui/widgets/switchable_sprite.h"

namespace mochi {
namespace {

// Hidden views are included, so that they are already right when something shows them. The id goes
// in before the refresh, which would otherwise draw for the old one.
template <class ItemView>
void BindItemViews(const SceneObject& root, const std::string& item_id) {
  for (const Ref<ItemView>& view : root.GetComponentsInChildren<ItemView>(Inactive::Include)) {
    view->itemID = item_id;
    view->Refresh();
  }
}

}  // namespace

REGISTER_COMPONENT(BoosterButton);
REGISTER_COMPONENT(BoosterList);

void BoosterButton::Describe(Description<BoosterButton>& d) {
  d.Field("boosterItemId", &BoosterButton::boosterItemId);
  d.Field("limitationMask", &BoosterButton::limitationMask);
}

void BoosterButton::OnCreate() {
  button_ = GetComponent<Button>();
  button_->on_click.Subscribe(this, &BoosterButton::OnClick);
  // Must come before the icon and the enable view below, as both read from it.
  proto_booster_ = Engine::conf().Get<ProtoBooster>(boosterItemId);
  BindItemViews<ItemCounter>(owner(), boosterItemId);
  BindItemViews<ItemMask>(owner(), boosterItemId);
  SetChildIcon("CounterBR/icon", proto_booster_->icon);
  UpdateEnableView();
}

bool BoosterButton::IsBoosterEnabled() const { return Condition::Check(proto_booster_->condition); }

void BoosterButton::UpdateEnableView() {
  const bool usable = IsBoosterEnabled();
  button_->set_interactable(usable);
  GetChild("CounterBR/lock")->SetActive(!usable);
  // This label is optional, unlike the other children here, which are used without a test.
  if (const Ref<Label> opens_at = GetChild<Label>("CounterBR/opens_at"))
    ShowOpeningLevel(*opens_at, proto_booster_->condition);
  GetChild<SwitchableSprite>("CounterBR/icon")->Enable(usable);
  GetChild("CounterBR/buttons")->SetActive(usable);
}

void BoosterButton::OnClick() {
  const Ref<SessionAssistant> session = SessionAssistant::main;
  if (session->goals->IsReached()) return;
  // Sent before the readiness test, so presses on a board that is still moving are counted too.
  Analytics::SendM3Event(Analytics::FormatEventString(proto_booster_->name), "clicked");
  if (!session->IsReadyForPlayerAction()) return;
  // Set before the start, as a shake reads it to know what to report.
  boosterSelectedId = boosterItemId;
  if (MatchThreeHooks::GetItemAmount(boosterItemId) != 0) return StartBooster();
  // The callback is this same method, so after a purchase the goals, the board and the stock are
  // all tested afresh.
  MatchThreeHooks::BuyBooster(boosterItemId, {this, &BoosterButton::OnClick});
}

void BoosterButton::StartBooster() {
  if (const auto shake = GetComponent<BoosterShake>()) return shake->BoosterActivate();
  UIAssistant::main->ShowPage("Booster");
  // It goes with the board, as the clock can run out while it waits for a tap.
  MatchThreeHooks::InstantiateBooster(boosterItemId)->SetParent(Slot::folder);
  UpdateBoosterPanel();
}

void BoosterButton::UpdateBoosterPanel() const {
  const auto level = MatchThreeStarter::root->GetComponent<MatchThreeStarter>();
  level->SetChildText("UI/Container/Booster/TopBar/Description", proto_booster_->description());
  level->SetChildIcon("UI/Container/Booster/TopBar/background/image", proto_booster_->icon);
}

void BoosterList::Refresh() {
  if (!LevelProfile::main) return;
  // Inactive buttons must be searched as well, or one that was hidden for an earlier level could
  // not come back.
  for (const auto& button : owner().GetComponentsInChildren<BoosterButton>(Inactive::Include))
    button->owner().SetActive(Contains(button->limitationMask, LevelProfile::main->limitation));
}

}  // namespace mochi
