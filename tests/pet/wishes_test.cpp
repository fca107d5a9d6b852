// What a cat wants in the prepared room, and how it holds a toy. It runs no script, so nothing acts on a wish.
#include <gtest/gtest.h>

#include "config/decor.h"
#include "config/store/configs.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "engine/animation/animator.h"
#include "home/decor/location_stuff_container.h"
#include "home/decor/stuff_controller.h"
#include "home/decor/stuff_view.h"
#include "home/screen/current_pet.h"
#include "home/screen/location_view.h"
#include "pet/model/pet.h"
#include "pet/view/pet_toy_controller.h"
#include "pet/view/pet_view.h"
#include "pet/wishes/pet_desires.h"
#include "pet/wishes/pet_interests.h"
#include "pet/wishes/stuff_owner.h"

namespace mochi {
namespace {

using enum EnumPetAction;

class Wishes : public testing::Test {
 protected:
  // The work is done here and not in a constructor because ASSERT_EQ returns from the function it
  // is in, which a constructor does not allow. The pet that the game made is replaced by a fresh
  // view of the same breed, with PetInterests added by hand. The fresh cat must want nothing until
  // InLocation puts it in the room.
  void SetUp() override {
    WaitForHome(game);
    CurrentPetObject()->DestroyNow();
    cat = PetView::CreateView(CurrentPet()->proto());
    interests = cat->AddComponent<PetInterests>();
    desires = cat->GetComponent<PetDesires>();
    ASSERT_EQ(desires->desired(), NONE);
    cat->InLocation(LocationView::Current(), LocationView::Current()->object());
  }

  static Ref<StuffView> Decor(std::string_view name) {
    return LocationView::Current()->stuff()->FindStuffByProtoId(Configs::ID(Format("@decor/{0}", name)));
  }

  // The call to desired() is made for its effect: it brings the weights up to date, and its answer
  // is dropped. The action must be in the list, since the found iterator is read without a
  // comparison with the end.
  float WeightOf(EnumPetAction action) const {
    desires->desired();
    return std::ranges::find(desires->desires(), action, &PetDesires::PetDesire::action)->weight;
  }

  drive::Driver game{{.prepared = true}};
  Ref<PetView> cat;
  Ref<PetInterests> interests;
  Ref<PetDesires> desires;
};

// One completion is not enough to dethrone the first wish; the second lets floor movement overtake
// it. Twenty completions then bring floor movement to exactly 0, not below, and entering a
// location restores its 200.
TEST_F(Wishes, WhatItHasJustDoneWeighsLessUntilTheNextRoom) {
  EXPECT_EQ(desires->desired(), INTERESTING_STUFF);
  desires->OnActionComplete(INTERESTING_STUFF);
  EXPECT_EQ(desires->desired(), INTERESTING_STUFF);
  desires->OnActionComplete(INTERESTING_STUFF);
  EXPECT_EQ(desires->desired(), FLOOR_MOVEMENT);
  for (int i = 0; i < 20; ++i) desires->OnActionComplete(FLOOR_MOVEMENT);
  EXPECT_EQ(WeightOf(FLOOR_MOVEMENT), 0);

  desires->OnEnterLocation(LocationView::Current());
  EXPECT_EQ(WeightOf(FLOOR_MOVEMENT), 200);
}

// The two taps are 0.1 apart and count as one spot, which lifts the weight 600 above the 200 of a
// newly entered room. The order starts afresh at 300 above it, 500 in all, instead of adding to
// them.
TEST_F(Wishes, TapsOnOneSpotAddUpUnlessTheyAreOrders) {
  interests->AddFloorInterest({1, 0, 0}, /*mandatory=*/false);
  interests->AddFloorInterest({1.1f, 0, 0}, /*mandatory=*/false);
  EXPECT_EQ(WeightOf(FLOOR_MOVEMENT), 800);

  // Kept to show that satisfying an interest that has since been replaced leaves the new one
  // alone: the weight stays at 500 until the current interest itself is satisfied.
  const Ref<PetFloorPositionInterest> replaced = interests->floor();
  interests->AddFloorInterest({1.1f, 0, 0}, /*mandatory=*/true);
  interests->SatisfyFloorInterest(replaced);
  EXPECT_EQ(WeightOf(FLOOR_MOVEMENT), 500);
  interests->SatisfyFloorInterest(interests->floor());
  EXPECT_FALSE(interests->floor());
}

TEST_F(Wishes, TheKindOfDecorDecidesWhatItWantsToDo) {
  for (const auto& [decor, action] :
       {std::pair("sofa", DECOR_OWN), {"birdcage", DECOR_INTERACTION}, {"yarn", PLAY_TOY}}) {
    interests->AddStuffInterest(Decor(decor));
    interests->AddStuffInterest(Decor(decor));
    EXPECT_EQ(desires->desired(), action) << decor;
    // Marking the decor as in use is enough to drop the wish, though the interest in it is still
    // there.
    interests->stuff()->under_action = DECOR_ENJOY;
    EXPECT_EQ(desires->desired(), FLOOR_MOVEMENT) << decor << " is in use";
  }

  const Ref<StuffView> clock = Decor("clock");
  interests->AddNewStuffInterest(clock);
  // The yarn was the last decor of the loop. Satisfying it must not clear the newer interest in
  // the clock, which goes away when the clock's controller is disposed of.
  interests->SatisfyStuffInterest(Decor("yarn")->stuff);
  EXPECT_EQ(desires->desired(), DECOR_ENJOY);
  clock->controller->Dispose();
  EXPECT_FALSE(desires->stuff());
}

TEST_F(Wishes, ItLeavesAloneTheDecorThatOtherDecorStandsInFrontOf) {
  interests->AddStuffInterest(Decor("plant"));
  EXPECT_EQ(WeightOf(DECOR_INTERACTION), PetDesires::NOT_DESIRED) << "The bed stands in the way";
  // No interest is added again after the move: the way to the plant is judged anew each time the
  // weights are worked out.
  Decor("cat_bed")->transform()->set_position({-1, 0, 0.6f});
  EXPECT_EQ(WeightOf(DECOR_INTERACTION), 300);
}

TEST_F(Wishes, ADecorHasOneOwnerAndAnOwnerOneDecor) {
  const Ref<Stuff> sofa = Decor("sofa")->stuff, yarn = Decor("yarn")->stuff;
  const auto me = cat->GetComponent<StuffOwner>(), rival = SceneObject::Create("rival")->AddComponent<StuffOwner>();
  interests->AddStuffInterest(Decor("sofa"));
  me->Own(yarn);
  // Owning the sofa gives up the yarn without a call to Release.
  me->Own(sofa);
  EXPECT_FALSE(yarn->owned_by);
  EXPECT_EQ(WeightOf(DECOR_OWN), 500);

  rival->Own(sofa);
  // The rival has already taken the sofa over, so a release by the former owner must not free it;
  // the wish stays ruled out. Once the rival is destroyed the sofa is free again and weighs 400,
  // against 500 while the cat itself owned it.
  me->Release(sofa);
  EXPECT_FALSE(me->stuff());
  EXPECT_EQ(WeightOf(DECOR_OWN), PetDesires::NOT_DESIRED);
  rival->object()->DestroyNow();
  EXPECT_EQ(WeightOf(DECOR_OWN), 400);
}

TEST_F(Wishes, AToyIsTossedByTheClipAndGoesBackToItsPlace) {
  const Ref<StuffView> yarn = Decor("yarn");
  // Parent and position are noted before the toy is attached, because attaching moves it under the
  // cat and the last checks compare against where it stood.
  const Ref<SceneObject> toy = yarn->transform(), shelf = toy->parent();
  const Vec3 place = toy->position();
  cat->AttachToToySpot(yarn);
  cat->animator()->SetTrigger("Toy");
  // Being under the cat comes from the attachment, while the height has to come from the clip, so
  // both are awaited together.
  game.Until([&] { return toy->IsWithin(cat->owner()) && toy->position().y > 0.5f; }, "the toss");

  cat->DetachToyFromToySpot(Decor("toy_mouse"));
  EXPECT_TRUE(toy->IsWithin(cat->owner())) << "That was another toy";
  cat->DetachToyFromToySpot(yarn);
  EXPECT_EQ(toy->parent(), shelf);
  EXPECT_LT(Distance(toy->position(), place), 1e-3f);
  EXPECT_FALSE(cat->GetComponentInChildren<PetToyController>()->toy());
}

}  // namespace
}  // namespace mochi
