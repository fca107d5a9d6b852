// The prepared game is a game that a player with that many levels won could have.
#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/stocks/stock_util.h"
#include "config/homes.h"
#include "config/store/configs.h"
#include "drive/prepared_game.h"
#include "home/decor/stuff.h"
#include "home/decor/stuff_collection.h"
#include "home/rooms/room_level.h"
#include "pet/model/pet.h"
#include "pet/model/pet_manager.h"
#include "quests/quest_line/quest_manager.h"
#include "support/journey.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

constexpr char kFlat[] = "@home/02_home/01_room";

std::vector<std::string> DecorIn(uint32_t room_id) {
  std::vector<std::string> names;
  for (const Ref<Stuff>& stuff : G::engine->stuff->GetStuffInLocation(room_id)) names.push_back(stuff->quest_id);
  return names;
}

// The story waits at a task that the paws held do not pay for, in a room that is open and has a cat of its own, and
// what each task before it did is in its room.
TEST(PreparedGame, TheStoryWaitsWhereAPlayerWithThatManyWinsWouldBe) {
  struct Case {
    uint32_t levels_won;
    uint32_t task;  // 0 once the story is played out.
    uint32_t paws;
    bool flat_open;
    std::string flat_walls, flat_floor;
    std::vector<std::string> placed_in_flat;
    int flat_stars;  // What the flat's story has brought it so far.
  };
  const Case cases[] = {
      {13, 1900, 2, false, "dirty", "dirty", {}, 0},
      {14, 3000, 0, true, "dirty", "dirty", {}, 0},
      {15, 3100, 0, true, "", "dirty", {}, 0},
      {20, 3300, 1, true, "", "", {"bookcase"}, 1},
      {30, 0, 0, true, "", "", {"bookcase", "aquarium", "cat_tree", "picture"}, 3},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(Format("{0} levels won", each.levels_won));
    drive::Driver game({.prepared = true, .levels_won = each.levels_won});
    drive::WaitForHome(game);
    game.Wait(2);
    const QuestManager& quests = *G::engine->quest_manager;
    const uint32_t paws = StockUtil::GetAmount("@stock/paws");
    EXPECT_EQ(paws, each.paws);
    if (each.task == 0) {
      EXPECT_TRUE(quests.no_more_quests());
    } else {
      EXPECT_EQ(quests.current_task()->id, each.task);
      EXPECT_LT(paws, quests.current_task()->paws_required) << "A task that the paws pay for would have been played";
      EXPECT_TRUE(G::game->GetRoom(quests.current_quest()->target_room)->opened) << "The task's room is open";
    }
    EXPECT_FALSE(quests.is_awaiting_task_processing());
    const std::string shown = G::windows->HasAnyVisible() ? G::windows->GetTopmostWindowName() : "";
    EXPECT_THAT(shown, testing::AnyOf("", "FleaContestStartWindow")) << "Nothing of the story is left to show";
    EXPECT_TRUE(G::game->IsSelectedRoomIs("@home/01_home/01_room"));

    const Ref<RoomLevel> flat = G::game->GetRoom(Configs::ID(kFlat));
    EXPECT_EQ(flat->opened, each.flat_open);
    EXPECT_EQ(flat->level(), each.flat_stars);
    EXPECT_EQ(G::game->GetRoom(Configs::ID("@home/01_home/01_room"))->level(), 3) << "Its story is played out";
    EXPECT_EQ(flat->wall_look, each.flat_walls);
    EXPECT_EQ(flat->floor_look, each.flat_floor);
    const std::vector<std::string> decor = DecorIn(flat->proto->id);
    for (const std::string& name : each.placed_in_flat) EXPECT_THAT(decor, testing::Contains(name));
    for (const char* name : {"bookcase", "aquarium", "cat_tree", "picture"}) {
      if (!std::ranges::count(each.placed_in_flat, name)) EXPECT_THAT(decor, testing::Not(testing::Contains(name)));
    }
    const auto& pets = G::engine->pet_manager->pets();
    EXPECT_EQ(std::ranges::count(pets, flat->proto->id, &Pet::room_id), each.flat_open ? 1 : 0)
        << "An open room has a kitten of its own";
    EXPECT_EQ(G::engine->pet_manager->pet()->room_id, Configs::ID("@home/01_home/01_room"));
  }
}

}  // namespace
}  // namespace mochi
