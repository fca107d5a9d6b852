// Trying clothes on, and paying for them.
#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "app/stocks/stock_util.h"
#include "config/store/configs.h"
#include "drive/cat_moves.h"
#include "drive/prepared_game.h"
#include "economy/decor_store/decor_store_window.h"
#include "economy/dress_store/dress_item.h"
#include "economy/shop/shop.h"
#include "home/input/room_control_modes.h"
#include "home/screen/current_pet.h"
#include "pet/model/pet.h"
#include "support/journey.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

using drive::Driver;
using testing::ElementsAre;

// Takes the bare name: "bow_tie" gives the id of "@dress/bow_tie".
uint32_t DressId(std::string_view name) { return Configs::ID(Format("@dress/{0}", name)); }

void OpenStore(Driver& game) {
  game.Tap("ButtonDress");
  game.Wait(1);
}

// The store must be open already. The card is found by the id of its dress, among the cards that
// the window holds once the tapped section has had two steps to fill.
void TryOn(Driver& game, std::string_view section, std::string_view dress) {
  game.Tap(section);
  game.Step(2);
  for (const auto& card : game.Get("DressStoreWindow")->GetComponentsInChildren<DressItem>()) {
    if (card->proto_id() == DressId(dress)) game.Tap(card->object());
  }
  // Asks the cat and not the card, so a section without a card of this dress fails here, unless
  // the dress was on before.
  EXPECT_TRUE(CurrentPet()->IsWearing(DressId(dress)));
}

// Both the clothes and the money are exact: of the 200 coins given in the first run 50 are left,
// so the bow tie took 150 and nothing else was charged. A second dress on the cat fails the list.
void ExpectOnlyTheBowTie() {
  EXPECT_THAT(CurrentPet()->GetDressList(), ElementsAre(DressId("bow_tie")));
  EXPECT_EQ(StockUtil::GetAmount("@dress/bow_tie"), 1u);
  EXPECT_EQ(StockUtil::GetAmount("@stock/money"), 50u);
}

// Found by random play: the decor store, opened in the moment before the room's buttons hide and then closed, gave
// the room back while the wardrobe still showed, and a tap on the cat put its window over the wardrobe.
TEST(DressStoreJourney, AStoreClosedAboveTheWardrobeLeavesTheRoomToTheWardrobe) {
  Driver game({.prepared = true});
  WaitForHome(game);
  game.Tap("ButtonDress");
  // Goes on as soon as the window is there, without the wait that OpenStore adds, because the
  // decor store has to come before the room's buttons have hidden.
  game.Until("DressStoreWindow");
  // The HUD's buttons take no tap once the wardrobe asks it to hide, so the store comes the way code may bring it.
  G::windows->ShowWindow<DecorStoreWindow>();
  game.Until("DecorStoreWindow");
  game.Wait(1);
  // Looked up inside the decor store, since the wardrobe under it has a "btn_close" too.
  game.Tap(G::windows->GetWindow<DecorStoreWindow>()->GetChildRecursive("btn_close"));
  game.Gone("DecorStoreWindow");
  game.Wait(1);
  EXPECT_TRUE(G::game->control_mode().Is<CloseUpPetControlMode>());
  // Aims at where the cat's jaw is on the screen now. Had the room been given back, this tap would
  // bring another window to the top.
  game.Tap(drive::ScreenPlaceOfBone("Jaw_M"));
  game.Wait(1);
  EXPECT_EQ(G::windows->GetTopmostWindowName(), "DressStoreWindow");
}

// Three runs share one journey's data: the first pays for one dress and fails to pay for another,
// the second ends with a dress only tried on, and the third reads what was saved.
TEST(DressStoreJourney, OnlyWhatWasPaidForStaysOn) {
  test::Journey journey({.prepared = true});
  journey.Play([](Driver& game) {
    WaitForHome(game);
    StockUtil::SetStock("@stock/money", 200);
    OpenStore(game);
    TryOn(game, "tabs/Outfits", "bow_tie");
    game.Tap("btn_checkout");
    // The button goes once the bow tie is paid for, so the checkout tapped after the next try-on
    // is the one for the glasses.
    game.Gone("btn_checkout");
    TryOn(game, "tabs/Accessories", "glasses");
    game.Tap("btn_checkout");
    game.Tap("NoGoldWindow/panel/btn_close");
    game.Gone("NoGoldWindow");
    // The glasses are still on and unpaid here; closing the store has to take them off and leave
    // the bow tie.
    game.Tap("btn_close");
    game.Gone("DressStoreWindow");
    ExpectOnlyTheBowTie();
  });
  // This run ends, and saves, in the middle of a try-on.
  journey.Play([](Driver& game) {
    WaitForHome(game);
    ExpectOnlyTheBowTie();
    OpenStore(game);
    TryOn(game, "tabs/Outfits", "sweater");
    // Asks for a save and gives it time while the sweater is on, so the last run starts from data
    // written during the try-on.
    GameState::MarkNeedSave();
    game.Wait(2);
    game.Pause();
  });
  journey.Play([](Driver& game) {
    WaitForHome(game);
    ExpectOnlyTheBowTie();
  });
}

// The ids come in the order in which the window's children are walked, which the test below takes
// as the order of the cards.
std::vector<uint32_t> CardsOf(Driver& game, std::string_view section) {
  game.Tap(section);
  game.Step(2);
  std::vector<uint32_t> ids;
  for (const auto& card : game.Get("DressStoreWindow")->GetComponentsInChildren<DressItem>()) {
    ids.push_back(card->proto_id());
  }
  return ids;
}

// Of the section shown.
Ref<SceneObject> CardOf(Driver& game, std::string_view dress) {
  for (const auto& card : game.Get("DressStoreWindow")->GetComponentsInChildren<DressItem>()) {
    if (card->proto_id() == DressId(dress)) return card->object();
  }
  // A missing card ends the test with the name of the dress instead of handing on an empty
  // reference.
  throw std::runtime_error(Format("No card shows {0}", dress));
}

bool Shows(const Ref<SceneObject>& card, std::string_view child) { return card->Find(child)->active_in_scene(); }

// Reads the shop's own list and not the screen, so it can be asked with the store closed.
bool IsNew(std::string_view dress) { return G::engine->shop->novelties->Clothes().Has(DressId(dress)); }

TEST(DressStoreJourney, ALockedDressComesLastAndOnlyShownSectionsLoseTheirMarks) {
  test::Journey journey({.prepared = true});
  journey.Play([](Driver& game) {
    WaitForHome(game);
    StockUtil::SetStock("@stock/money", 1000);
    // One new dress in Hats and one in Outfits; only Hats is opened in this run, so the two marks
    // must part ways.
    G::engine->shop->novelties->Unlock({DressId("daisy"), DressId("sweater")});
    OpenStore(game);
    EXPECT_EQ(game.Text("tabs/Hats/notification_tab/tf"), "1");
    EXPECT_THAT(CardsOf(game, "tabs/Hats"), ElementsAre(DressId("daisy"), DressId("crown"), DressId("party_hat")))
        << "the locked party hat goes after the crown";
    // Opening the section does not take the mark off the card at once; it is found gone from the
    // list after the store has closed.
    EXPECT_TRUE(Shows(CardOf(game, "daisy"), "notification"));

    const Ref<SceneObject> party_hat = CardOf(game, "party_hat");
    EXPECT_TRUE(Shows(party_hat, "tf_lock"));
    EXPECT_FALSE(Shows(party_hat, "btn_bg/price")) << "a locked dress the cat does not wear shows no price";
    game.Tap(party_hat);
    EXPECT_EQ(game.Text("NoLevelWindow/panel/content/tf_description"), "Complete 3 levels");
    // Nothing else was tried on in this run, so an empty list shows that the tap on the locked hat
    // dressed the cat in nothing.
    EXPECT_TRUE(CurrentPet()->GetDressList().empty());
    EXPECT_FALSE(game.Find("btn_checkout"));
    game.Tap("NoLevelWindow/panel/btn_close");
    game.Gone("NoLevelWindow");

    game.Tap("btn_close");
    game.Gone("DressStoreWindow");
    EXPECT_FALSE(IsNew("daisy")) << "its section was shown";
    EXPECT_TRUE(IsNew("sweater")) << "its section never was";
  });
  journey.Play([](Driver& game) {
    WaitForHome(game);
    EXPECT_FALSE(IsNew("daisy"));
    EXPECT_TRUE(IsNew("sweater"));
    OpenStore(game);
    // After a restart the cleared section has no mark at all, not a mark that reads 0.
    EXPECT_FALSE(game.Find("tabs/Hats/notification_tab"));
    EXPECT_EQ(game.Text("tabs/Outfits/notification_tab/tf"), "1");
  });
}

}  // namespace
}  // namespace mochi
