/*
 * Draws a dress card and decides whether a tap passes the dress on or explains its lock. Setup
 * binds the config, the lock and the child objects, so it has to run before the card is drawn or
 * asked about its lock. The worn mark and the price are redrawn on every step, so they follow the
 * pet's outfit without an event. Cards also share TempLock::list, which Setup and DrawLock bring
 * in line with the wins on the dress's special level.
 */
#include "economy/dress_store/dress_item.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/stocks/stock_util.h"
#include "config/game_settings.h"
#include "config/m3_tables.h"
#include "config/stocks.h"
#include "config/store/extensible_configs.h"
#include "core/scene/animation_helpers.h"
#include "economy/dress_store/dress_store_window.h"
#include "economy/shop/shop.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/graphics/image.h"
#include "home/screen/current_pet.h"
#include "m3/flow/levels/match_three.h"
#include "pet/model/pet.h"
#include "ui/ui.h"
#include "ui/window_layer.h"
#include "ui/windows/shortage_windows.h"

namespace mochi {

REGISTER_COMPONENT(DressItem);

void DressItem::Setup(uint32_t proto_id, Callback<const ProtoUpgrade&> on_click) {
  proto_id_ = proto_id;
  on_click_ = std::move(on_click);
  proto_dress_ = Engine::conf().Get<ProtoUpgrade>(proto_id);
  owner().set_name(Format("{0}/{1}", proto_id, proto_dress_->strid));
  block_.emplace(proto_dress_->block, proto_id);
  icon_ = GetChild<Image>("btn_bg/mask/icon");
  tf_lock_ = GetChild("tf_lock");
  price_ = GetChild("btn_bg/price");
  is_wearing_ = GetChild("is_wearing");
  // DressList sorts new cards by IsLocked straight after Setup, without waiting for OnStart, so
  // the temporary lock is settled here.
  CheckSpecialLevel();
}

void DressItem::OnStart() {
  StockUtil::DrawIcon(icon_, proto_id_);
  DrawLock();
  DrawNovelty();
  const bool is_price_in_money = proto_dress_->price.proto_id == G::engine->settings->money;
  GetChild("btn_bg/price/icon_coin")->SetActive(is_price_in_money);
  GetChild("btn_bg/price/icon_diamond")->SetActive(!is_price_in_money);
  SetChildText("btn_bg/price/tf_cost", proto_dress_->price.amount);
  DrawWearing();
}

bool DressItem::IsLocked() const {
  return !debug_ignore_lock_condition && block_->IsLocked() && !StockUtil::HaveAny(proto_id_);
}

void DressItem::CheckSpecialLevel() const {
  const uint32_t special_id = proto_dress_->block.specials;
  if (special_id == 0) return;
  const int64_t wins = G::engine->m3->GetResult(special_id, 0).times_won;
  // With max_wins at 3, 2 wins keep the dress in the list and the third takes it out. The test
  // against 0 matters when max_wins is 0: a level not yet won still locks the dress.
  if (wins > 0 && wins >= Engine::conf().Get<ProtoSpecial>(special_id)->max_wins) {
    std::erase(TempLock::list, proto_id_);
  } else if (std::ranges::count(TempLock::list, proto_id_) == 0) {
    TempLock::Lock(proto_id_);
  }
}

void DressItem::DrawLock() {
  CheckSpecialLevel();
  const bool locked = IsLocked();
  tf_lock_->SetActive(locked);
  GetChild("locked_item_bg")->SetActive(locked);
  ImageExtensions::LockStoreItem(icon_, locked);
  if (locked) SetChildText("tf_lock", block_->GetText());
}

void DressItem::DrawNovelty() {
  GetChild("notification")->SetActive(G::engine->shop->novelties->Clothes().Has(proto_id_) && !IsLocked());
}

void DressItem::DrawWearing() {
  const Ref<Pet> pet = CurrentPet();
  const bool is_on_pet = pet && pet->IsWearing(proto_id_);
  is_wearing_->SetActive(is_on_pet);
  // A dress the player holds shows no price. One not held shows it while worn, even if locked,
  // because the pet is then wearing something unpaid.
  price_->SetActive(!StockUtil::HaveAny(proto_id_) && (is_on_pet || !IsLocked()));
}

void DressItem::OnPointerClick(const PointerEvent& event) {
  StopShaking();
  if (IsLocked()) {
    G::windows->ShowWindow<NoLevelWindow>(block_->GetText());
    return;
  }
  on_click_(*proto_dress_);
  G::engine->shop->novelties->Clothes().Remove(proto_id_);
  DrawNovelty();
}

void DressItem::ShakeItem() {
  AnimationExtensions::LoadClipAndPlay(*owner().GetOrAddComponent<ClipPlayer>(), "interface_anim/shop_item_anim_ac");
}

void DressItem::StopShaking() {
  // The window subscribes the card before it scrolls, so a tap during the scroll also cancels the
  // shake still to come.
  DressStoreWindow::on_item_highlight.Unsubscribe(this, &DressItem::ShakeItem);
  AnimationExtensions::StopPlayerAndRest(owner());
}

}  // namespace mochi
