// The commands of a task's batch, on the prepared first room.
#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/player.h"
#include "config/decor.h"
#include "config/store/extensible_configs.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "home/decor/location_stuff_container.h"
#include "home/decor/stuff.h"
#include "home/decor/stuff_collection.h"
#include "home/decor/stuff_view.h"
#include "home/rooms/room_level.h"
#include "home/screen/location_view.h"
#include "pet/model/pet.h"
#include "pet/model/pet_manager.h"
#include "pet/wishes/pet_interests.h"
#include "quests/commands/quest_commands.h"
#include "support/log_capture.h"

namespace mochi {
namespace {

using testing::Contains;
using testing::HasSubstr;

// Each test runs commands one by one on the prepared game, with the player at home, and judges
// them by the stuff in the room and by what was logged.
class QuestCommands : public testing::Test {
 protected:
  QuestCommands() { drive::WaitForHome(game); }

  // Whether it called Success.
  bool Run(const Ref<BatchableCommand>& command) {
    // The routine is started directly, without the command queue. The game is stepped until the
    // routine ends, and only then does is_success hold the final answer.
    const RoutineHandle running = G::engine->StartRoutine(command->OnExecute());
    game.Until([&] { return !running.is_running(); }, "the command");
    return command->is_success();
  }
  // Gives the first match in the player's current room, or null when nothing there bears the id.
  static Ref<Stuff> Placed(std::string_view quest_id) {
    for (const Ref<Stuff>& stuff : G::engine->stuff->GetStuffInLocation(RoomId())) {
      if (stuff->quest_id == quest_id) return stuff;
    }
    return nullptr;
  }
  static uint32_t RoomId() { return G::engine->player->location_id; }
  // The decor must still be in the room: after a sale Placed gives null, which a second Sell of
  // the same name would pass on to RemoveStuff.
  static void Sell(std::string_view quest_id) { LocationView::Current()->stuff()->RemoveStuff(Placed(quest_id)); }

  drive::Driver game{{.prepared = true}};
};

TEST_F(QuestCommands, ALookGoesOnTheDecorByQuestIdOrByConfigId) {
  EXPECT_TRUE(Run(New<ApplyDecorLookCommand>("armchair", "patchwork")));
  EXPECT_EQ(Placed("armchair")->look, "patchwork");
  // The same armchair is now named by its config id. If this name found nothing, the look would
  // still be "patchwork".
  EXPECT_TRUE(Run(New<ApplyDecorLookCommand>("@decor/armchair", "")));
  EXPECT_EQ(Placed("armchair")->look, "");
}

TEST_F(QuestCommands, ADecorThatIsGoneIsSkippedSoTheStoryGoesOn) {
  Sell("armchair");
  Sell("toy_mouse");
  // The capture begins after the sales, so it holds only what the commands log.
  const test::LogCapture log;
  EXPECT_TRUE(Run(New<ApplyDecorLookCommand>("armchair", "patchwork")));
  EXPECT_TRUE(Run(New<ApplyDecorLookCommand>("@decor/armchair", "patchwork")));
  EXPECT_TRUE(Run(New<ApplyDecorLookCommand>("not_a_decor", "patchwork")));
  EXPECT_TRUE(Run(New<RemoveDecorQuestCommand>("armchair")));
  EXPECT_TRUE(log.exceptions.empty());
  // Each of the four commands logs one error, yet reports success and throws nothing.
  EXPECT_EQ(log.errors.size(), 4u);

  // A view that the container remembers after the sale draws no interest.
  const Ref<PetInterests> interests = G::engine->pet_manager->pet()->interests();
  EXPECT_TRUE(Run(New<FocusOnDecorCommand>("toy_mouse")));
  const Ref<PetStuffInterest> interest = interests->stuff();
  // The pet may have no interest or one in other decor; only an interest in the sold mouse is
  // ruled out.
  EXPECT_TRUE(!interest || interest->stuff_view->stuff->quest_id != "toy_mouse");
  // The wait has to end although the mouse drew no interest, since Run steps the game until the
  // routine is over.
  EXPECT_TRUE(Run(New<WaitForCatLoseInterestQuestCommand>("toy_mouse")));
}

TEST_F(QuestCommands, RemovingTakesTheListedDecorAndRefusesANameTheRoomDoesNotList) {
  ASSERT_TRUE(Placed("carton"));
  EXPECT_TRUE(Run(New<RemoveDecorQuestCommand>("carton")));
  EXPECT_FALSE(Placed("carton"));

  const test::LogCapture log;
  // A sold decor is still on the room's list and is skipped with success. A name that the list
  // does not have makes the command fail.
  EXPECT_FALSE(Run(New<RemoveDecorQuestCommand>("unlisted")));
  EXPECT_FALSE(Run(New<PlaceDecorQuestCommand>("unlisted")));
  EXPECT_THAT(log.errors,
              Contains(HasSubstr(Format("Quest decor not found, decor name = unlisted, location_id = {0}", RoomId()))));
}

TEST_F(QuestCommands, APlacedDecorDropsInAndDrawsThePetsInterest) {
  // The prepared room already has the mouse, so it is sold first. The xp is read after the sale,
  // so the difference is what placing it adds.
  Sell("toy_mouse");
  const uint32_t xp = G::game->GetRoom(RoomId())->xp_value();
  EXPECT_TRUE(Run(New<PlaceDecorQuestCommand>("toy_mouse")));
  const Ref<Stuff> mouse = Placed("toy_mouse");
  ASSERT_TRUE(mouse);
  EXPECT_TRUE(mouse->accepted);
  EXPECT_EQ(G::game->GetRoom(RoomId())->xp_value(), xp + mouse->proto->xp) << "The room gains what the mouse is worth";
  EXPECT_TRUE(Run(New<FocusOnDecorCommand>("toy_mouse")));
  const Ref<PetStuffInterest> interest = G::engine->pet_manager->pet()->interests()->stuff();
  ASSERT_TRUE(interest);
  EXPECT_EQ(interest->stuff_view->stuff, mouse);
  EXPECT_TRUE(interest->is_new_stuff);
}

}  // namespace
}  // namespace mochi
