// The cat's own scripts, left to run it in a furnished room.
#include <gmock/gmock.h>

#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "engine/animation/animator.h"
#include "home/screen/current_pet.h"
#include "pet/model/pet.h"
#include "pet/view/pet_view.h"
#include "pet/walking/walker.h"
#include "script/runtime/agents/ai.h"
#include "support/log_capture.h"

namespace script {
namespace {

using engine::Ref;
using engine::Vec3;

TEST(CatAlone, ForTenMinutesItWalksJumpsPlaysAndRestsInsideTheRoomWithoutAnError) {
  drive::Driver game{{.prepared = true}};
  WaitForHome(game);
  const Ref<mochi::PetView> cat = mochi::CurrentPet()->GetView();
  const auto is_in = [&](std::string_view state) {
    return cat->animator()->IsInState(state, cat->animator()->GetLayerIndex("Movement"));
  };
  const test::LogCapture log;
  std::map<std::string, int> seen;
  const double end = engine::Time::time() + 10 * 60;
  while (engine::Time::time() < end) {
    game.Step();
    const Vec3 place = cat->position();
    if (cat->walker()->move_speed() > 0.5f) ++seen["walk"];
    if (place.y > 1 && (is_in("sit") || is_in("lie"))) ++seen["rest on decor"];
    for (const char* state : {"Jump", "Toy", "sit", "lie"}) seen[state] += is_in(state);
    ASSERT_TRUE(std::abs(place.x) < 21 && place.z > -5 && place.z < 5 && place.y > -0.1f)
        << "at " << place.x << ", " << place.y << ", " << place.z;
  }
  for (const char* what : {"walk", "Jump", "Toy", "sit", "lie", "rest on decor"}) EXPECT_GT(seen[what], 0) << what;
  EXPECT_THAT(log.errors, testing::IsEmpty());
  EXPECT_EQ(tql::Interpreter::instance().stack.Count(), 0);
}

}  // namespace
}  // namespace script
