/*
 * Connects the buttons of the buy and place panels to whoever runs design mode. OnStart turns
 * clicks and held rotate buttons into the panel's events, and OnStep asks the owner's predicates
 * and enables the buttons to match. The panels decide nothing themselves: the owner subscribes to
 * the events, sets the predicates and calls UpdatePrice. The buy panel can also shake its buy
 * button.
 */
#include "home/design/room_design_panels.h"

#include "app/engine.h"
#include "app/g.h"
#include "config/game_settings.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/label.h"
#include "ui/widgets/buttons.h"

namespace mochi {
namespace {

// Tested before the call, because calling an empty std::function throws.
bool Ask(const Predicate& predicate) { return predicate && predicate(); }

// The rotate buttons fire in each fixed step while held, and only while they may be pressed.
void ConnectTurns(View& panel, const Ref<Button>& left, const Ref<Button>& right, Event<>& on_left, Event<>& on_right) {
  // The events are captured by reference, so they must live as long as the panel; both callers
  // pass members of that same panel.
  ButtonExtensions::OnHoldDown(left, {&panel, [&on_left] { on_left.Fire(); }});
  ButtonExtensions::OnHoldDown(right, {&panel, [&on_right] { on_right.Fire(); }});
}

}  // namespace

REGISTER_COMPONENT(RoomDesignBuyPanel);
REGISTER_COMPONENT(RoomDesignPlacePanel);

void RoomDesignBuyPanel::Describe(Description<RoomDesignBuyPanel>& d) {
  using Self = RoomDesignBuyPanel;
  d.Field("btn_back", &Self::btn_back).Required();
  d.Field("btn_buy", &Self::btn_buy).Required();
  d.Field("btn_turn_left", &Self::btn_turn_left).Required();
  d.Field("btn_turn_right", &Self::btn_turn_right).Required();
  d.Field("price_field", &Self::price_field).Required();
  d.Field("disabled_price_field", &Self::disabled_price_field).Required();
  d.Field("gold_icon", &Self::gold_icon).Required();
  d.Field("diamond_icon", &Self::diamond_icon).Required();
  // The one field that is not required: without it AnimateAcceptButton ends at once.
  d.Field("shake_animation", &Self::shake_animation);
}

void RoomDesignBuyPanel::OnStart() {
  btn_back->on_click.Subscribe(this, [this] { OnBack.Fire(); });
  btn_buy->on_click.Subscribe(this, [this] { OnBuy.Fire(); });
  ConnectTurns(*this, btn_turn_left, btn_turn_right, OnRotateLeft, OnRotateRight);
}

void RoomDesignBuyPanel::OnStep() {
  // Asked anew in each step, so the owner need not report when the answer changes.
  btn_buy->set_interactable(Ask(CanBuy));
  const bool can_rotate = Ask(CanRotate);
  btn_turn_left->set_interactable(can_rotate);
  btn_turn_right->set_interactable(can_rotate);
}

void RoomDesignBuyPanel::UpdatePrice(const ConfPrice& price) {
  // Exactly one icon is active: a price in anything but the money item shows the diamond.
  const bool in_money = price.proto_id == G::engine->settings->money;
  gold_icon->SetActive(in_money);
  diamond_icon->SetActive(!in_money);
  price_field->set_text(Format("{0}", price.amount));
  // Both labels get the same amount, so the price reads alike whichever is visible.
  disabled_price_field->set_text(Format("{0}", price.amount));
}

// Returns at once while the shake plays on. A caller that needs to know when it ends can await
// AnimateAcceptButton.
void RoomDesignBuyPanel::ShakeButtonBuy() { StartRoutine(AnimateAcceptButton()); }

Routine RoomDesignBuyPanel::AnimateAcceptButton() {
  if (!shake_animation) co_return;
  // A copy, because the next line changes the wrap mode and would otherwise alter the clip held in
  // the field.
  const Ref<AnimationClip> clip = New<AnimationClip>(*shake_animation);
  clip->wrap_mode = WrapMode::Once;
  // The player stays on the button, so later shakes reuse it.
  const Ref<ClipPlayer> player = btn_buy->owner().GetOrAddComponent<ClipPlayer>();
  player->AddClip(clip, clip->name());
  player->default_clip = clip;
  player->Play(clip->name());
  // The player is checked too, so the wait also ends if it goes away in the middle of the shake.
  co_await WaitWhile([player] { return player && player->is_playing(); });
}

void RoomDesignPlacePanel::Describe(Description<RoomDesignPlacePanel>& d) {
  using Self = RoomDesignPlacePanel;
  d.Field("btn_back", &Self::btn_back).Required();
  d.Field("btn_sell", &Self::btn_sell).Required();
  d.Field("btn_turn_left", &Self::btn_turn_left).Required();
  d.Field("btn_turn_right", &Self::btn_turn_right).Required();
}

void RoomDesignPlacePanel::OnStart() {
  btn_back->on_click.Subscribe(this, [this] { OnBack.Fire(); });
  btn_sell->on_click.Subscribe(this, [this] { OnSale.Fire(); });
  ConnectTurns(*this, btn_turn_left, btn_turn_right, OnRotateLeft, OnRotateRight);
}

void RoomDesignPlacePanel::OnStep() {
  // Polled as in the buy panel, with one answer shared by both rotate buttons.
  btn_sell->set_interactable(Ask(CanSale));
  const bool can_rotate = Ask(CanRotate);
  btn_turn_left->set_interactable(can_rotate);
  btn_turn_right->set_interactable(can_rotate);
}

}  // namespace mochi
