// The first run, and the adoption of kittens.
#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/rpc/server_messages.h"
#include "app/stocks/stock_util.h"
#include "app/stocks/stocks.h"
#include "config/game_settings.h"
#include "config/pets.h"
#include "config/store/configs.h"
#include "drive/prepared_game.h"
#include "home/rooms/room_level.h"
#include "pet/adoption/name_randomizer.h"
#include "pet/model/pet_manager.h"
#include "support/journey.h"
#include "support/log_capture.h"
#include "support/server_proxy.h"
#include "ui/screens/screen_manager.h"
#include "ui/widgets/buttons.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

using drive::Driver;
using testing::ElementsAre;

// Plays the story and the choice of a kitten as a new player meets them, then the later adoption
// in a prepared game. The helpers read windows in the story's order and end at the shelter, where
// the kittens can be chosen. Later adoptions skip the story: they call the pet manager directly
// and join at the same point.
constexpr char kSecondRoom[] = "@home/02_home/01_room";

// Taps the window until it has closed, however many pages it has. The taps begin only when it has
// settled and no preloader lies over it. The reference is tested each time round, as the window
// may be destroyed by the last tap.
void ReadThrough(Driver& game, std::string_view name) {
  const Ref<Window> window = game.Until(name)->GetComponent<Window>();
  game.Until([&] { return window->IsWindowStay() && !G::self->has_preloader(); }, name);
  while (window && window->IsVisible()) game.Tap(window->object());
}

// The choice appears while the shelter's window and the curtain may still be there, so both must
// go before a button can be tapped.
void WaitForKittens(Driver& game) {
  game.Until("SELECT_PET");
  game.Gone("MochisShelterWindow");
  game.Until([] { return !G::engine->screen_manager->have_switch_screen(); }, "the curtain to go");
}

void ReadTheStory(Driver& game) {
  for (const char* window :
       {"CityWindow", "NewspapersWindow", "StartGrannyWindow", "InRoomGrannyWindow", "MochisShelterWindow"}) {
    ReadThrough(game, window);
  }
  WaitForKittens(game);
}

void OfferSecondKitten(Driver& game, Callback<> on_selected = nullptr) {
  const Ref<RoomLevel> room = G::game->GetRoom(Configs::ID(kSecondRoom));
  // Starts the routine and does not wait for its end, since it needs the player's choice, which
  // the test makes afterwards.
  G::engine->StartRoutine(G::engine->pet_manager->GiveNewPet(room, on_selected, /*first_pet=*/false));
  WaitForKittens(game);
}

std::vector<std::string> Breeds() {
  std::vector<std::string> breeds;
  for (const Ref<Pet>& pet : G::engine->pet_manager->pets()) breeds.push_back(pet->proto()->strid);
  return breeds;
}

bool IsLocked(Driver& game, std::string_view button) {
  return !game.Get(button)->GetComponent<LockableButton>()->interactable();
}

uint32_t Diamonds() { return G::engine->stocks->GetAmount(G::engine->settings->diamonds); }

TEST(Introduction, LeadsFromTheStoryToTheRoomAndIsNotToldAgain) {
  test::Journey journey;
  journey.Play([](Driver& game) {
    const test::ServerProxy proxy;
    ReadTheStory(game);
    // Neither arrow is locked, so the choice opens with a kitten on both sides. One step back then
    // reaches the first.
    EXPECT_FALSE(IsLocked(game, "btn_prev") || IsLocked(game, "btn_next"));
    game.Tap("btn_prev");
    EXPECT_TRUE(IsLocked(game, "btn_prev"));
    game.Tap("btn_sex_female");
    // A drag to the left moves on to the next kitten, which must not have taken over the sex just
    // chosen for the first.
    game.Drag({900, 200}, {500, 200});
    game.Step();
    EXPECT_TRUE(game.Find("btn_sex_male/chosen")) << "Each kitten has a sex of its own";
    game.Tap("btn_prev");
    EXPECT_TRUE(game.Find("btn_sex_female/chosen"));
    game.Tap("btn_save");

    ReadThrough(game, "StartGrannyWindow");
    game.Gone("Home1/room1/locked");
    // Counted just before the room is entered, so that saves sent during the story do not pass for
    // the one expected here.
    const auto pushes = proxy.Count<RPC_SAVE_WORLD>();
    game.Tap("Home1/room1");
    WaitForHome(game);
    EXPECT_GT(proxy.Count<RPC_SAVE_WORLD>(), pushes);
  });
  // A new start over the same data: it must reach the room by itself, with nobody there to tap
  // through a story.
  journey.Play([](Driver& game) {
    WaitForHome(game);
    EXPECT_TRUE(G::game->IsSelectedRoomIs("@home/01_home/01_room"));
    EXPECT_THAT(Breeds(), ElementsAre("@pets/silver"));
    EXPECT_EQ(G::engine->pet_manager->pet()->sex(), EnumSex::FEMALE);
  });
}

TEST(Introduction, StartsOverForAPlayerWhoLeftBeforeTheRoom) {
  test::Journey journey;
  // The first run starts with no cat and leaves after saving one. The second finds that cat, tells
  // the story again, and must still end with one cat and not two.
  for (const size_t cats_before : {0, 1}) {
    journey.Play([&](Driver& game) {
      game.Until("CityWindow");
      EXPECT_EQ(Breeds().size(), cats_before);
      ReadTheStory(game);
      game.Tap("btn_save");
      game.Wait(1);
      EXPECT_THAT(Breeds(), ElementsAre("@pets/ginger"));
    });
  }
}

TEST(Introduction, EndsWhenTheGameClosesItsWindow) {
  Driver game;
  game.Until("CityWindow");
  // Closes the story's window from outside. The story must stop there and not bring up its next
  // window.
  G::windows->CloseVisibleStack();
  game.Wait(1);
  EXPECT_FALSE(G::windows->HasAnyVisible());
}

TEST(Adoption, APremiumKittenIsPaidForAndAdoptedOnce) {
  Driver game({.prepared = true, .levels_won = 13});  // The flat and its kitten come next.
  WaitForHome(game);
  int selections = 0;
  OfferSecondKitten(game, {NoOwner(), [&] { ++selections; }});
  EXPECT_TRUE(IsLocked(game, "btn_next")) << "The player's own breed is not on offer";
  EXPECT_FALSE(game.Find("btn_save"));
  EXPECT_EQ(game.Text("btn_checkout"), "90");

  // One short of the price of 90, so the tap must lead to the offer of diamonds and adopt nobody.
  StockUtil::SetStock("@stock/diamond", 89);
  game.Tap("btn_checkout");
  game.Until([] { return G::windows->HasAnyVisible(); }, "the offer of diamonds");
  EXPECT_EQ(selections, 0);
  G::windows->CloseVisibleStack();

  StockUtil::SetStock("@stock/diamond", 200);
  game.Tap("btn_checkout");
  // The second tap must neither pay nor adopt again: 200 less one price of 90 leaves 110.
  game.Tap("btn_checkout");
  EXPECT_EQ(selections, 1);
  EXPECT_EQ(Diamonds(), 110u);
  EXPECT_THAT(Breeds(), ElementsAre("@pets/ginger", "@pets/point"));
  // The new kitten is now the current pet, and lives in the room it was offered with.
  EXPECT_EQ(G::engine->pet_manager->pet()->room_id, Configs::ID(kSecondRoom));
}

// An empty shelter would leave the player before a choice of nothing: the room is given at once, to the cats the
// player has.
TEST(Adoption, WithNoKittenLeftTheRoomIsGivenAtOnce) {
  Driver game({.prepared = true, .levels_won = 13});  // The flat and its kitten come next.
  WaitForHome(game);
  // Together with the cat the player already has, these two empty the shelter.
  for (const char* breed : {"@pets/silver", "@pets/point"}) {
    G::engine->pet_manager->SaveChosenPet(Configs::ID(breed), EnumSex::MALE, 0);
  }
  const test::LogCapture log;
  int selected = 0;
  const Ref<RoomLevel> room = G::game->GetRoom(Configs::ID(kSecondRoom));
  G::engine->StartRoutine(G::engine->pet_manager->GiveNewPet(room, {NoOwner(), [&] { ++selected; }}, false));
  game.Step(30);
  // The callback must come although nobody chose, and just once, or the caller would wait for
  // ever.
  EXPECT_EQ(selected, 1);
  EXPECT_FALSE(game.Find("btn_save") || game.Find("btn_checkout"));
  EXPECT_EQ(G::engine->pet_manager->pets().size(), 3u);
  EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST(NameRandomizer, DealsEveryNameBeforeItRepeatsOne) {
  NameRandomizer names({"a", "b", "c"});
  // Several rounds, so that the start of a new deal is tested too: each three names in a row must
  // be all three.
  for (int round = 0; round < 5; ++round) {
    EXPECT_THAT((std::vector{names.GetNext(), names.GetNext(), names.GetNext()}),
                testing::UnorderedElementsAre("a", "b", "c"));
  }
  // With no names to deal, the answer is an empty one and not a failure.
  EXPECT_EQ(NameRandomizer(std::vector<std::string>()).GetNext(), "");
}

}  // namespace
}  // namespace mochi
