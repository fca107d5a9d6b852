// The cat in the running game.
#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "config/store/configs.h"
#include "core/scene/hierarchy.h"
#include "drive/prepared_game.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/rendering.h"
#include "home/decor/location_stuff_container.h"
#include "home/decor/stuff_view.h"
#include "home/hud/in_room_hud.h"
#include "home/input/room_control_modes.h"
#include "home/screen/current_pet.h"
#include "home/screen/location_view.h"
#include "pet/model/pet.h"
#include "pet/model/pet_manager.h"
#include "pet/model/satiety.h"
#include "pet/model/thoughts.h"
#include "pet/view/inner_views.h"
#include "pet/view/pet_view.h"
#include "support/journey.h"
#include "support/log_capture.h"

namespace mochi {
namespace {

using drive::Driver;

// One step of hunger in game seconds: each full interval takes one from the cat's satiety. The
// name and caress test borrows it as a wait that cannot have run out yet.
constexpr double kInterval = 3600;

uint32_t DressId(std::string_view name) { return Configs::ID(Format("@dress/{0}", name)); }

// A bubble that is hidden counts as no thought, even if hunger is still the current one. The
// close-up test relies on this. Needs a current pet that has a view.
bool ThinksOfFish() {
  const Ref<PetThoughtsView> bubble = CurrentPet()->GetView()->thoughts_view();
  return bubble->is_visible() && bubble->thoughts()->current().Is<HungryThought>();
}

TEST(PetJourney, HungerComesBackWhileTheGameIsClosed) {
  test::Journey journey({.prepared = true});
  journey.Play([](Driver& game) {
    WaitForHome(game);
    game.Until(ThinksOfFish, "a hungry thought");
    CurrentPet()->satiety->Add(3);
    game.Until([] { return !ThinksOfFish(); }, "another thought");
    game.Pause();
    // Two full intervals take the satiety from 3 to 1, and the half left over keeps the next run's
    // check away from the edge of a step. The skip comes after the pause, so the next run has to
    // account for it.
    game.Skip(2.5 * kInterval);
  });
  journey.Play([](Driver& game) {
    WaitForHome(game);
    EXPECT_EQ(CurrentPet()->satiety->satiety_value(), 1);
    EXPECT_FALSE(ThinksOfFish());
    // That makes 3.5 intervals since the feeding, more than the 3 that were fed, so the satiety is
    // at 0.
    game.Skip(kInterval);
    game.Until(ThinksOfFish, "a hungry thought");
  });
}

// Each deed gets a run of its own, so neither can be saved merely because the other was. The last
// run then reads both back.
TEST(PetJourney, ANameAndACaressAreEachSavedByThemselves) {
  test::Journey journey({.prepared = true});
  const auto play = [&](auto deed) {
    journey.Play([&](Driver& game) {
      WaitForHome(game);
      // A wait ends only once more than its interval has passed, so the last run's question with
      // an interval of 0 needs the clock to have moved on since the caress.
      game.Wait(1);
      deed(*CurrentPet());
      game.Step();
    });
  };
  play([](Pet& pet) { pet.SetupName("Biscuit"); });
  play([](Pet& pet) { pet.SetupLoveGameTime(); });
  play([](Pet& pet) {
    EXPECT_EQ(pet.name(), "Biscuit");
    EXPECT_GT(pet.GetLoveGameRemainingTime(kInterval), 0);
    // Asking with an interval of 0 is what ends the wait. The next check depends on it and has to
    // come after.
    EXPECT_EQ(pet.GetLoveGameRemainingTime(0), 0);
    EXPECT_FALSE(pet.IsLoveGameComplete()) << "It wants a caress again";
  });
}

// The wait after a caress by the game's clock, which counts whole seconds: it ends only when asked for after its end,
// and only then does the cat want a caress again.
TEST(PetJourney, TheWaitAfterACaressEndsWhenAskedForAfterIt) {
  Driver game({.prepared = true});
  WaitForHome(game);
  const double now = G::time_stamp();
  // The cases below sit one second apart around the end of the wait, and a fraction lost in the
  // casts would shift them.
  ASSERT_EQ(now, std::floor(now)) << "the server's clock";
  constexpr uint32_t kDay = 86400;
  // A caress an hour ahead is one of a clock set back since: it waits the whole interval, not an hour more.
  const struct {
    int64_t completed_ago;
    uint32_t remaining;
    // The answer after the remaining time was asked for. At exactly 86400 s nothing remains but
    // the caress still counts, and at 86401 s it no longer does.
    bool complete_after;
  } cases[] = {{kDay - 2, 2, true}, {kDay, 0, true}, {kDay + 1, 0, false}, {0, kDay, true}, {-3600, kDay, true}};
  for (const auto& [ago, remaining, complete_after] : cases) {
    DataPet row;
    row.love_game_complete_time = static_cast<uint32_t>(static_cast<int64_t>(now) - ago);
    const Ref<Pet> pet = New<Pet>(row, std::vector<DataPetDress>(), CurrentPet()->room_id);
    EXPECT_EQ(pet->GetLoveGameRemainingTime(kDay), remaining) << ago << " s ago";
    EXPECT_EQ(pet->IsLoveGameComplete(), complete_after) << ago << " s ago";
  }
  // And the wait counts down from now: the caress is kept as made now, not an hour ahead.
  DataPet ahead;
  ahead.love_game_complete_time = static_cast<uint32_t>(now) + 3600;
  const Ref<Pet> pet = New<Pet>(ahead, std::vector<DataPetDress>(), CurrentPet()->room_id);
  // This question also moves the stamp from an hour ahead back to now, which is what Save then
  // writes.
  ASSERT_EQ(pet->GetLoveGameRemainingTime(kDay), kDay);
  std::vector<DataPet> saved;
  std::vector<DataPetDress> dresses;
  pet->Save(saved, dresses);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].love_game_complete_time, static_cast<uint32_t>(now));

  const Ref<Pet> never = New<Pet>(DataPet(), std::vector<DataPetDress>(), CurrentPet()->room_id);
  EXPECT_EQ(never->GetLoveGameRemainingTime(kDay), 0u);
  EXPECT_FALSE(never->IsLoveGameComplete());
}

TEST(PetJourney, ARoomHasItsOwnCatOrTheFirstOrNone) {
  Driver game({.prepared = true, .levels_won = 13});  // Before the flat has a kitten of its own.
  WaitForHome(game);
  PetManager& cats = *G::engine->pet_manager;
  const uint32_t second_room = Configs::ID("@home/02_home/01_room");
  cats.SaveChosenPet(Configs::ID("@pets/silver"), EnumSex::FEMALE, second_room);
  cats.pet()->CreateAgent();
  cats.pet()->PutOn(DressId("crown"));
  std::vector<DataPet> rows;
  std::vector<DataPetDress> clothes;
  cats.Save(rows, clothes);

  // Loading makes the first cat current again, so the crown, worn by the second room's cat, must
  // not show up here.
  cats.Load(rows, clothes);
  EXPECT_THAT(cats.pet()->GetDressList(), testing::IsEmpty());
  cats.ChangeCurrentPet(second_room);
  EXPECT_THAT(cats.pet()->GetDressList(), testing::ElementsAre(DressId("crown")));
  // No cat belongs to this room, so the first one stands in.
  cats.ChangeCurrentPet(/*room_id=*/1);
  EXPECT_EQ(cats.pet(), cats.pets().front());

  cats.Load({}, {});
  EXPECT_FALSE(cats.HasPet());
  EXPECT_NO_THROW(cats.Update());
}

TEST(PetJourney, ACloseUpHidesTheHudAndHoldsBackAThoughtForAsLongAsItIsTrue) {
  Driver game({.prepared = true});
  WaitForHome(game);
  game.Until(ThinksOfFish, "a hungry thought");
  // The unfed round comes first, because food given stays for the next. With 0 the cat is still
  // hungry and the thought must return; with 1 it must not.
  for (const uint32_t food : {0, 1}) {
    G::game->SetControlMode(New<CloseUpPetControlMode>(CurrentPet()));
    CurrentPet()->satiety->Add(food);
    game.Wait(1);
    EXPECT_FALSE(InRoomHUD::GetHUD()->IsVisible() || ThinksOfFish());
    G::game->SetControlMode(New<LookAroundHomeControlMode>());
    // No frame passes between the change of mode and this check: the bubble is back at once, while
    // the HUD may take some frames.
    EXPECT_EQ(ThinksOfFish(), food == 0);
    game.Until([] { return InRoomHUD::GetHUD()->IsVisible(); }, "the HUD");
  }
}

TEST(PetJourney, ClothesShareNoSlotAndOutliveARestartAndAChangeOfBreed) {
  test::Journey journey({.prepared = true});
  journey.Play([](Driver& game) {
    WaitForHome(game);
    Pet& pet = *CurrentPet();
    // The sweater takes the bow tie's slot, so only the hat and the sweater are left for the
    // backup. The crown put on after it is undone by the restore.
    for (const char* item : {"party_hat", "bow_tie", "sweater"}) pet.PutOn(DressId(item));
    pet.BackupDress();
    pet.PutOn(DressId("crown"));
    pet.RestoreDressFromBackup();
    pet.SetProto(Configs::ID("@pets/silver"));

    test::LogCapture log;
    // An unknown breed is refused with one logged error, and the silver one stays, as the next run
    // confirms.
    pet.SetProto(12345);
    EXPECT_EQ(log.errors.size(), 1);
    game.Step();
  });
  journey.Play([](Driver& game) {
    WaitForHome(game);
    EXPECT_EQ(CurrentPet()->proto_id(), Configs::ID("@pets/silver"));
    EXPECT_THAT(CurrentPet()->GetDressList(), testing::ElementsAre(DressId("party_hat"), DressId("sweater")));
    EXPECT_TRUE(game.Find("party_hat"));
  });
}

TEST(PetJourney, ClothesShowAndAHundredChangesLeakNoTexture) {
  Driver game({.width = 400, .height = 225, .prepared = true});
  WaitForHome(game);
  Pet& pet = *CurrentPet();
  const std::string bare = Rendering::CaptureScreen()->pixels();
  pet.PutOn(DressId("boots"));
  EXPECT_NE(Rendering::CaptureScreen()->pixels(), bare);

  const Ref<Material> fur = GetChildRecursive<Renderer>(CurrentPetObject(), "body")->material();
  // Links do not keep a texture alive, so they can tell afterwards which ones were freed. Strong
  // references would make every one look leaked.
  std::vector<Link<Texture>> baked;
  for (int i = 0; i < 100; ++i) {
    // The boots are on before the loop, so even turns take them off and odd ones put them on, and
    // each turn is a real change.
    i % 2 ? pet.PutOn(DressId("boots")) : pet.TakeOff(DressId("boots"));
    baked.emplace_back(fur->GetTexture("_ClothesTex"));
    EXPECT_EQ(baked.back()->GetPixel(230, 10).g, i % 2) << "The paws are hidden exactly under the boots";
  }
  // Only the texture that the fur wears now may be left of the hundred.
  EXPECT_EQ(std::ranges::count_if(baked, [](const Link<Texture>& texture) { return bool(texture); }), 1);
}

// Decor that stands on the floor keeps the cat out: it goes round what stands in its way, and leaves alone the decor
// that it could only reach by going through another.
TEST(PetJourney, TheCatNeverWalksThroughTheDecorOnTheFloor) {
  Driver game({.prepared = true});
  WaitForHome(game);
  const auto decor = LocationView::Current()->stuff()->GetAllStuffInCurrentLocation();
  const Ref<SceneObject> cat = CurrentPet()->GetView()->object();
  // 150 seconds at 60 frames each, checked frame by frame so that a short cut through a corner is
  // caught too.
  for (int frame = 0; frame < 60 * 150; ++frame) {
    game.Step();
    const Vec3 at = cat->position();
    if (at.y > 0.05f) continue;  // On a seat, or in the air.
    for (const Ref<StuffView>& view : decor) {
      const Bounds box = StuffView::GetColliderBounds(view->scene_object);
      // Decor whose box starts 0.3 or more above the floor does not block the cat. The comparisons
      // are strict, so touching an edge is not being inside.
      const bool inside =
          box.min().y < 0.3f && at.x > box.min().x && at.x < box.max().x && at.z > box.min().z && at.z < box.max().z;
      ASSERT_FALSE(inside) << "In " << view->scene_object->name() << " after " << frame / 60 << " s";
    }
  }
}

}  // namespace
}  // namespace mochi
