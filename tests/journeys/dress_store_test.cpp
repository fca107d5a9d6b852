// Trying clothes on, and paying for them.
#include <gmock/gmock.h>

#include "app/g.h"
#include "app/save/game_state.h"
#include "app/stocks/stock_util.h"
#include "config/store/configs.h"
#include "drive/prepared_game.h"
#include "economy/dress_store/dress_item.h"
#include "home/screen/current_pet.h"
#include "pet/model/pet.h"
#include "support/journey.h"

namespace mochi {
namespace {

using drive::Driver;
using testing::ElementsAre;

uint32_t DressId(std::string_view name) { return Configs::ID(Format("@dress/{0}", name)); }

void OpenStore(Driver& game) {
  game.Tap("ButtonDress");
  game.Wait(1);
}

void TryOn(Driver& game, std::string_view section, std::string_view dress) {
  game.Tap(section);
  game.Step(2);
  for (const auto& card : game.Get("DressStoreWindow")->GetComponentsInChildren<DressItem>()) {
    if (card->proto_id() == DressId(dress)) game.Tap(card->object());
  }
  EXPECT_TRUE(CurrentPet()->IsWearing(DressId(dress)));
}

void ExpectOnlyTheBowTie() {
  EXPECT_THAT(CurrentPet()->GetDressList(), ElementsAre(DressId("bow_tie")));
  EXPECT_EQ(StockUtil::GetAmount("@dress/bow_tie"), 1u);
  EXPECT_EQ(StockUtil::GetAmount("@stock/money"), 50u);
}

TEST(DressStoreJourney, OnlyWhatWasPaidForStaysOn) {
  test::Journey journey({.prepared = true});
  journey.Play([](Driver& game) {
    WaitForHome(game);
    StockUtil::SetStock("@stock/money", 200);
    OpenStore(game);
    TryOn(game, "tabs/Outfits", "bow_tie");
    game.Tap("btn_checkout");
    game.Gone("btn_checkout");
    TryOn(game, "tabs/Accessories", "glasses");
    game.Tap("btn_checkout");
    game.Tap("NoGoldWindow/panel/btn_close");
    game.Gone("NoGoldWindow");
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
    GameState::MarkNeedSave();
    game.Wait(2);
    game.Pause();
  });
  journey.Play([](Driver& game) {
    WaitForHome(game);
    ExpectOnlyTheBowTie();
  });
}

}  // namespace
}  // namespace mochi
