/*
 * Draws one decor card of the store and passes taps to its click handler. Setup binds the card to
 * a decor and builds its purchase lock, which the drawing methods read, so it must come first.
 * DrawLock and DrawNovelty can be called again whenever the room or the novelties change. The card
 * decides nothing about buying: that is left to the handler.
 */
#include "economy/decor_store/decor_store_item.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/stocks/stock_util.h"
#include "config/decor.h"
#include "config/game_settings.h"
#include "config/stocks.h"
#include "core/scene/animation_helpers.h"
#include "economy/shop/shop.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "home/decor/placement_layer.h"
#include "ui/text/l.h"
#include "ui/ui.h"

namespace mochi {

REGISTER_COMPONENT(DecorStoreItem);

void DecorStoreItem::Describe(Description<DecorStoreItem>& d) {
  using Self = DecorStoreItem;
  d.Field("icon", &Self::icon).Required();
  d.Field("tf_lock", &Self::tf_lock).Required();
  d.Field("tf_cost", &Self::tf_cost).Required();
  d.Field("button", &Self::button).Required();
  d.Field("icon_coin", &Self::icon_coin).Required();
  d.Field("icon_diamond", &Self::icon_diamond).Required();
  d.Field("notification", &Self::notification).Required();
  d.Field("locked_item_bg", &Self::locked_item_bg).Required();
  d.Field("price", &Self::price).Required();
}

void DecorStoreItem::Setup(const ConfRef<ProtoUpgrade>& decor, const Ref<Component>& click_handler) {
  click_handler_ = click_handler;
  proto = decor;
  // No slash, so that the name can end a path.
  const std::string_view strid = proto->strid;
  // "room/sofa" gives "item_sofa". Without a slash rfind returns npos, and adding 1 wraps it to 0,
  // which keeps the whole name.
  owner().set_name(Format("item_{0}", strid.substr(strid.rfind('/') + 1)));
  // Needed before DrawLock and DrawNovelty, as IsLocked dereferences it.
  purchase_lock.emplace(proto->block, proto->id);
  button->on_click.Subscribe(this, &DecorStoreItem::OnTap);
  StockUtil::DrawIcon(icon, proto->id);
  DrawLock();
  DrawNovelty();
  tf_cost->GetComponent<Label>()->set_text(Format("{0}", proto->price.amount));
  const bool in_money = proto->price.proto_id == G::engine->settings->money;
  const bool in_diamonds = proto->price.proto_id == G::engine->settings->diamonds;
  icon_coin->SetActive(in_money);
  icon_diamond->SetActive(in_diamonds);
  if (!in_money && !in_diamonds) Log::Errorf("Invalid price in {0}", proto->strid);
}

void DecorStoreItem::DrawLock() {
  const bool locked = IsLocked();
  tf_lock->SetActive(locked);
  locked_item_bg->SetActive(locked);
  // The price and the lock text take turns: a locked card shows no price.
  price->SetActive(!locked);
  ImageExtensions::LockStoreItem(icon, locked);
  if (locked) tf_lock->GetComponent<Label>()->set_text(LockText());
}

bool DecorStoreItem::RoomTakesIt() const {
  const ConfRef<ProtoStuff> stuff = proto.As<ProtoStuff>();
  // A decor that is not a ProtoStuff has no layer to match, so the room never locks it.
  return !stuff || !PlacementLayer::AllTaking(stuff->layer).empty();
}

std::string DecorStoreItem::LockText() const {
  // The purchase lock has the first word; the room's lack of a surface is told only once that lock
  // is open.
  if (purchase_lock->IsLocked()) return purchase_lock->GetText();
  const ConfRef<ProtoStuff> stuff = proto.As<ProtoStuff>();
  if (!stuff) return "";
  switch (stuff->layer) {
    case EnumDecorPlacementLayer::SHELF: return L::T("Needs a dresser, a table or a wall shelf");
    case EnumDecorPlacementLayer::SOFA: return L::T("Needs a sofa");
    default: return L::T("This room has no place for it");
  }
}

void DecorStoreItem::DrawNovelty() {
  // A locked decor keeps its mark in the collection, so the badge can appear on a redraw after
  // unlocking.
  notification->SetActive(G::engine->shop->novelties->Decors().Has(proto->id) && !IsLocked());
}

void DecorStoreItem::OnTap() {
  StopShaking();
  // A handler that is gone, or does not implement the interface, makes the tap do nothing.
  if (auto* handler = dynamic_cast<IDecorStoreItemClickHandler*>(click_handler_.get())) handler->OnClick(this);
}

void DecorStoreItem::ShakeItem() {
  AnimationExtensions::LoadClipAndPlay(*owner().GetOrAddComponent<ClipPlayer>(), "interface_anim/shop_item_anim_ac");
}

// Also run when the card is disabled, so that a shake cut short does not leave it in a tilted or
// shifted pose.
void DecorStoreItem::StopShaking() { AnimationExtensions::StopPlayerAndRest(owner()); }

}  // namespace mochi
