/*
 * Opens design mode for one decor and asks for confirmation of a sale. The placement window hands
 * its decor to the RoomDesignHud, and the two can end each other: the panel's OnClose closes the
 * window, and hiding the window makes the panel exit. Two flags keep these paths from running into
 * one another. The sale window only records the answer, for its caller to read.
 */
#include "economy/decor_store/decor_placement_windows.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/stocks/stock_util.h"
#include "config/game_settings.h"
#include "config/pets.h"
#include "economy/purchases/cashier.h"
#include "engine/ui/graphics/image.h"
#include "home/design/room_design_hud.h"
#include "home/hud/in_room_hud.h"
#include "home/screen/current_pet.h"
#include "pet/model/pet.h"
#include "pet/view/pet_view.h"
#include "ui/text/l.h"

namespace mochi {

REGISTER_WINDOW(DecorPlacementWindow, "windows/shop/placement_window");
REGISTER_WINDOW(DecorSaleWindow, "windows/confirmation_of_sale/confirmation_of_sale");

void DecorPlacementWindow::OnInitialize() {
  placement_hud = GetChild<RoomDesignHud>("view/placement_panels");
  placement_hud->OnClose.Subscribe(this, &DecorPlacementWindow::OnDesignModeClosed);
}

void DecorPlacementWindow::Show(const Ref<StuffView>& view, bool new_upgrade) {
  // Both fields are set before Window::Show, as OnShow passes them to the panel.
  stuff_view = view;
  is_new_upgrade = new_upgrade;
  Window::Show();
}

void DecorPlacementWindow::OnDesignModeClosed(EnumPlacementState state) {
  // True when OnHide itself asked for the exit: the window is already hiding, and the player did
  // not end the mode.
  if (std::exchange(ending_design_mode_, false)) return;
  // Set before Close, so that OnHide does not ask the panel to exit again and on_close listeners
  // can read it.
  design_mode_ended = true;
  Close();
}

void DecorPlacementWindow::OnShow() {
  placement_hud->Show(stuff_view, is_new_upgrade);
  // This hold and the pet's script last until OnHide releases them.
  in_room_hud_invisibility_ = InRoomHUD::Hide();
  if (const Ref<Pet> pet = CurrentPet()) {
    pet_behaviour_ =
        pet->GetView()->Ai()->Run(pet->proto()->decor_store_script, "decor store behaviour (placement mode)");
  }
}

// The window lives as long as design mode. Hidden by anything else, such as a screen change that closes every window,
// it ends design mode as the back button would: an unpaid decor goes, a moved one stays where it may.
void DecorPlacementWindow::OnHide() {
  if (!design_mode_ended && placement_hud) {
    // Raised before Exit, whose OnClose would otherwise count as the player's own doing.
    ending_design_mode_ = true;
    placement_hud->Exit();
  }
  in_room_hud_invisibility_.Dispose();
  pet_behaviour_.Dispose();
}

void DecorSaleWindow::OnInitialize() {
  SetChildText("view/title/tf", L::T("Sell this item?"));
  SetChildText("view/btn_sale/tf", L::T("Sell"));
  SetUpButton("view/btn_sale", {this, &DecorSaleWindow::Sell});
  SetUpButton("view/btn_close", {this, &Window::Close});
}

void DecorSaleWindow::Show(const ConfRef<ProtoUpgrade>& decor) {
  proto = decor;
  accepted = false;
  Window::Show();
  StockUtil::DrawIcon(GetChild<Image>("view/item/icon"), proto->id);
  const ConfPrice sale = ProtoExtensions::GetSellPrice(*proto);
  // The icon follows the currency of the buying price, while the amount is the selling price. With
  // another currency neither icon shows, and the error is logged.
  const bool in_money = proto->price.proto_id == G::engine->settings->money;
  const bool in_diamonds = proto->price.proto_id == G::engine->settings->diamonds;
  GetChild("view/item/price/icon_coin")->SetActive(in_money);
  GetChild("view/item/price/icon_diamond")->SetActive(in_diamonds);
  SetChildText("view/item/price/tf_cost", Format("+{0}", sale.amount));
  if (!in_money && !in_diamonds) Log::Errorf("Invalid price in {0}", proto->strid);
}

void DecorSaleWindow::Sell() {
  // Set before Close, so that whoever listens for the closing reads the right answer.
  accepted = true;
  Close();
}

}  // namespace mochi
