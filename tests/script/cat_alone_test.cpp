// The cat's own scripts, left to run it in a furnished room.
#include <gmock/gmock.h>

#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "engine/animation/animator.h"
#include "home/screen/current_pet.h"
#include "pack/scripts/bundle_writer.h"
#include "pet/model/pet.h"
#include "pet/view/pet_view.h"
#include "pet/walking/walker.h"
#include "script/registration/bindings_register.h"
#include "script/runtime/agents/ai.h"
#include "script/runtime/agents/scripted_ai.h"
#include "script/runtime/loading/script_host.h"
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
    // The layer is looked up by name, so the test does not depend on the order of layers in the
    // controller.
    return cat->animator()->IsInState(state, cat->animator()->GetLayerIndex("Movement"));
  };
  const test::LogCapture log;
  // These are counts of frames, not of events: a jump that lasts 20 frames adds 20. A key that was
  // never met reads as 0.
  std::map<std::string, int> seen;
  const double end = engine::Time::time() + 10 * 60;
  while (engine::Time::time() < end) {
    game.Step();
    const Vec3 place = cat->position();
    if (cat->walker()->move_speed() > 0.5f) ++seen["walk"];
    // Height tells decor from floor. A cat sitting at a height of 1.5 counts both here and under
    // "sit".
    if (place.y > 1 && (is_in("sit") || is_in("lie"))) ++seen["rest on decor"];
    for (const char* state : {"Jump", "Toy", "sit", "lie"}) seen[state] += is_in(state);
    // The bounds are checked every frame, and the first place outside them ends the test with its
    // coordinates. The height may dip slightly below zero.
    ASSERT_TRUE(std::abs(place.x) < 21 && place.z > -5 && place.z < 5 && place.y > -0.1f)
        << "at " << place.x << ", " << place.y << ", " << place.z;
  }
  for (const char* what : {"walk", "Jump", "Toy", "sit", "lie", "rest on decor"}) EXPECT_GT(seen[what], 0) << what;
  EXPECT_THAT(log.errors, testing::IsEmpty());
  EXPECT_EQ(tql::Interpreter::instance().stack.Count(), 0);
}

// Scripts from the server in which each stroll first loops without waiting: the stroll is stopped, with a log line
// that names it, and the cat goes on with its other desires, on which it still walks.
TEST(CatAlone, WhoseStrollNeverWaitsIsStoppedAndItGoesOnWalking) {
  drive::Driver game{{.prepared = true}};
  WaitForHome(game);
  std::vector<Module> modules = ScriptModule::All();
  for (Module& module : modules) {
    for (Function& function : module.functions) {
      if (module.name == "cat" && function.name.text == "stroll") {
        // Both inserts go to the front, so they are written in reverse: the body becomes k = 0,
        // then the endless loop, then the old stroll, which is never reached.
        function.body.insert(function.body.begin(), While(true, {Set("k", "k"_v + 1)}));
        function.body.insert(function.body.begin(), Set("k", 0));
      }
    }
  }
  const auto symbols = tql::InitScripts(mochi::BingindsRegister());
  tql::ReloadScripts(*symbols, WriteBundle(MakeTrees(modules, *symbols), tql::ModuleFormat::Lz4));
  // The limit is static and would carry over to other tests, so the old value is kept and put back
  // on any exit. The log line expected below contains this same number.
  const int64_t budget = std::exchange(tql::Interpreter::steps_without_waiting, 100'000);
  const engine::ScopeExit restore([&] { tql::Interpreter::steps_without_waiting = budget; });
  const Ref<mochi::PetView> cat = mochi::CurrentPet()->GetView();
  // The agent is off while the log capture is set up, so the first stop after the restart is
  // recorded.
  cat->Ai()->set_enabled(false);
  const test::LogCapture log;
  cat->Ai()->set_enabled(true);  // Its behaviour starts again, on the new scripts.

  int walking = 0;
  const double end = engine::Time::time() + 5 * 60;
  while (engine::Time::time() < end) {
    game.Step();
    walking += cat->walker()->move_speed() > 0.5f;
  }
  // The stroll's own steps lie behind the endless loop, so any walking seen here comes from other
  // desires.
  EXPECT_GT(walking, 0);
  const auto stopped = testing::HasSubstr(
      "The script cat.live went 100000 steps without waiting, and was stopped in "
      "cat.stroll");
  // Contains requires at least one such stop, because Each alone would pass on an empty log. Each
  // rules out any other error.
  EXPECT_THAT(log.errors, testing::AllOf(testing::Contains(stopped), testing::Each(stopped)));
  EXPECT_THAT(log.exceptions, testing::IsEmpty());
  // A script stopped in the middle of its loop must leave no values behind on the shared stack.
  EXPECT_EQ(tql::Interpreter::instance().stack.Count(), 0);
}

}  // namespace
}  // namespace script
