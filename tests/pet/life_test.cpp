// The cat at home, run by its own script.
#include <gmock/gmock.h>

#include "app/control_mode.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "config/pets.h"
#include "core/event_manager.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "engine/animation/animator.h"
#include "home/screen/current_pet.h"
#include "pet/model/pet.h"
#include "pet/view/pet_view.h"
#include "script/runtime/agents/ai.h"
#include "script/runtime/agents/scripted_ai.h"
#include "support/log_capture.h"

namespace mochi {
namespace {

using testing::IsEmpty;

class CatLife : public testing::Test {
 protected:
  CatLife() {
    WaitForHome(game);
    cat = CurrentPet()->GetView();
    game.timeout = 900;  // Game seconds: the cat picks its pastimes at random, and one may be long in coming.
  }

  // The state is looked up on the Movement layer alone, so a state of the same name on another
  // layer does not count.
  bool IsIn(std::string_view state) const {
    return cat->animator()->IsInState(state, cat->animator()->GetLayerIndex("Movement"));
  }
  // Height and state must hold in the same check: a cat that sits on the floor has y near 0 and
  // does not pass.
  void UntilItSitsOnDecor() {
    game.Until([&] { return cat->position().y > 1 && IsIn("sit"); }, "the cat to sit on decor");
  }

  // Declared before cat, so the driver exists when the constructor body runs and is destroyed
  // after the reference to the cat.
  drive::Driver game{{.prepared = true}};
  Ref<PetView> cat;
};

TEST_F(CatLife, LeftAloneItWalksJumpsPlaysAndRestsInsideTheRoom) {
  const test::LogCapture log;
  std::set<std::string> unseen{"Jump", "Toy", "sit", "lie"};
  // States are struck off in whatever order they turn up, and every check also tests the position.
  // A failed bound ends the wait at once instead of repeating the failure until the timeout.
  game.Until([&] {
    std::erase_if(unseen, [&](const std::string& state) { return IsIn(state); });
    const Vec3 place = cat->position();
    EXPECT_TRUE(std::abs(place.x) < 21 && place.z > -5 && place.z < 5 && place.y > -0.1f);
    return unseen.empty() || HasFailure();
  });
  EXPECT_THAT(log.errors, IsEmpty());
  EXPECT_TRUE(tql::Interpreter::instance().stack.Count() == 0);
}

TEST_F(CatLife, ItComesDownToATapOnTheFloor) {
  UntilItSitsOnDecor();
  const Vec3 spot{3, 0, -3};
  G::game->control_mode()->OnClickFloor(spot, /*mandatory=*/false);
  game.timeout = 20;
  game.Until([&] { return Distance(cat->position(), spot) < 0.6f && IsIn("Meow"); });
}

TEST_F(CatLife, ItGivesWayToAnOverrideAndThenGoesOn) {
  const Ref<Ai> ai = cat->GetComponent<Ai>();
  game.timeout = 20;
  // The override has to catch the cat on the move; one already at rest could stay in place for
  // three seconds whatever the override did.
  game.Until([&] { return cat->walker()->move_speed() > 1; });
  ai->set_state(EnumScriptState::TO_OVERRIDE_SOFT);
  game.Until([&] { return ai->state() == EnumScriptState::OVERRIDE; });
  // Taken once OVERRIDE is reached, because the cat may still move while the soft request is
  // pending.
  const Vec3 place = cat->position();
  game.Wait(3);
  EXPECT_LT(Distance(cat->position(), place), 0.1f);
  ai->set_state(EnumScriptState::NORMAL);
  game.Until([&] { return Distance(cat->position(), place) > 1; });
}

TEST_F(CatLife, AnotherScriptFindsItOnDecorAndBringsItDown) {
  UntilItSitsOnDecor();
  const test::LogCapture log;
  const ProtoPet& breed = *cat->proto();
  bool is_ready = false;
  // The callback marks the script's end. It must stay silent while the cat has come down but
  // CAT_FEED has not been fired.
  cat->Ai()->Run(breed.feed_game_script, {NoOwner(), [&] { is_ready = true; }}, "feeding");
  game.timeout = 10;
  game.Until([&] { return cat->position().y < 0.1f && IsIn("sit"); }, "the cat to sit on the floor");
  // The feeding ends once the cat has eaten.
  EXPECT_FALSE(is_ready);
  G::engine->event_manager->FireEvent(EnumEventType::CAT_FEED);
  game.Until([&] { return is_ready; });
  EXPECT_NEAR(cat->position().y, 0, 0.1f);

  // Each script gets two seconds before the next Run, finished or not. The log checked at the end
  // covers all of them and the feeding too.
  for (const ConfScript& script : {breed.love_game_script, breed.dress_store_script, breed.decor_store_script,
                                   breed.photo_studio_script, breed.start_screen_script}) {
    cat->Ai()->Run(script, "occasion");
    game.Wait(2);
  }
  EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(CatLife, ItCanBeDestroyedWithAToyInItsPaws) {
  game.Until([&] { return IsIn("Toy"); });
  game.Wait(1);
  // The cat goes a second after the toy state was seen, and the steps that follow run the frames
  // in which anything still tied to it would show up.
  cat->owner().Destroy();
  EXPECT_NO_THROW(game.Step(2));
}

}  // namespace
}  // namespace mochi
