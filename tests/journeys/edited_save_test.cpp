// A saved game that reads well but names what the content no longer has, as a save of an older version or one edited
// by hand does. The start keeps unshown the rows that it does not know, and repairs or leaves out the rest of what the
// game can do without; a save that cannot be played is kept aside as a damaged one is, and the server's world of the
// player takes its place, or a new game when the server has none.
#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/save/game_state.h"
#include "app/save/login_key.h"
#include "app/save/player.h"
#include "app/save/state_helper.h"
#include "data/saved/data_game.h"
#include "drive/prepared_game.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "journeys/server_moves.h"
#include "pack/files.h"
#include "support/journey.h"
#include "support/log_capture.h"

namespace mochi {
namespace {

namespace fs = std::filesystem;
using drive::Driver;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr uint32_t kUnknownId = 0x0ABCDEF1;  // No config's.
constexpr uint32_t kPushedCoins = 5;
constexpr uint32_t kSavedCoins = 7;

enum class Outcome {
  Plays,          // The saved game, without what was left out.
  TakesTheWorld,  // The server's world of the player.
  BeginsAnew,     // The server has no world of the key kept beside the save.
};

struct Edit {
  const char* name;
  void (*edit)(DataWorld&);
  Outcome outcome;
  const char* logged;  // Part of the log line that tells what became of the save.
};

DataPetDress& FirstDress(DataWorld& world) {
  return world.pets_dress.empty() ? world.pets_dress.emplace_back(DataPetDress{.id = 1, .pet_id = world.pets.at(0).id})
                                  : world.pets_dress.front();
}

const Edit kEdits[] = {
    {"AnUnknownRoom",
     [](DataWorld& world) {
       DataLocation room = world.locations.at(0);
       room.proto_id = kUnknownId;
       world.locations.push_back(room);
     },
     Outcome::Plays, "The saved game keeps 1 rooms and 0 dresses that this version does not know"},
    {"AnUnknownRoomChosen", [](DataWorld& world) { world.player.location_id = kUnknownId; }, Outcome::Plays,
     "The saved game chose a room that it does not have"},
    {"AnUnknownDress", [](DataWorld& world) { FirstDress(world).proto_id = kUnknownId; }, Outcome::Plays,
     "The saved game keeps 0 rooms and 1 dresses that this version does not know"},
    // Kept in the save, for a content that has it again.
    {"AnUnknownDecor", [](DataWorld& world) { world.stuffs.at(0).proto_id = kUnknownId; }, Outcome::Plays,
     "1 decor are kept as they came and not shown"},
    // One line for them all, however many.
    {"AThousandUnknownDecorAndStocks",
     [](DataWorld& world) {
       const DataStuff model = world.stuffs.at(0);
       for (uint32_t id = 1; id <= 1000; ++id) {
         world.stuffs.push_back(model);
         world.stuffs.back().id = 100'000 + id;
         world.stuffs.back().proto_id = kUnknownId;
         world.stocks.push_back({.amount = id, .proto_id = kUnknownId + id});
       }
     },
     Outcome::Plays, "1000 decor are kept as they came and not shown, the first #100001"},
    {"RepeatedDecor", [](DataWorld& world) { world.stuffs.push_back(world.stuffs.at(0)); }, Outcome::Plays,
     "The saved game has 1 placed decor that repeat another's id"},
    {"ADailyQuestOfUnknownEvents",
     [](DataWorld& world) {
       world.daily_quests.push_back({.id = 1, .start_stamp = 1});
       world.daily_quest_tasks.push_back({.id = 1, .category = static_cast<EnumEventType>(77)});
     },
     Outcome::Plays, "The saved game has a daily quest whose tasks count events that the game does not know"},
    {"NoPlayer", [](DataWorld& world) { world.player.ext_id.clear(); }, Outcome::TakesTheWorld,
     "The saved game cannot be played: it names no player"},
    {"OnlyUnknownRooms",
     [](DataWorld& world) {
       for (DataLocation& room : world.locations) room.proto_id = kUnknownId;
     },
     Outcome::TakesTheWorld, "The saved game cannot be played: it has no room that the game knows"},
    {"ACatOfAnUnknownBreed", [](DataWorld& world) { world.pets.at(0).proto_id = kUnknownId; }, Outcome::TakesTheWorld,
     "The saved game cannot be played: its cat is of a breed"},
    {"ACatOfAnUnknownBreedAndAKeyThatTheServerDoesNotKnow",
     [](DataWorld& world) { world.pets.at(0).proto_id = kUnknownId; }, Outcome::BeginsAnew,
     "The saved game cannot be played: its cat is of a breed"},
};

class EditedSaveJourney : public testing::TestWithParam<Edit> {};

TEST_P(EditedSaveJourney, StartsWithWhatCanBePlayed) {
  const Edit& edit = GetParam();
  test::Journey journey({.prepared = true});
  journey.Play([&](Driver& game) {
    drive::WaitForHome(game);
    test::SetCoins(game, kPushedCoins);
    ASSERT_TRUE(test::Push(game));
    test::SetCoins(game, kSavedCoins);
    test::Await(game, [] { return test::StoredCoins() == kSavedCoins; }, "the save");
    // The running game no longer saves; what is stored now is what the next start reads.
    GameState::StopSaving();
    DataGame saved;
    ASSERT_EQ(GameState::Decode(Service<Preferences>().GetString(GameState::PREFS_DATA_KEY), saved),
              GameState::Decoded::Whole);
    edit.edit(saved.world);
    std::string text;
    ASSERT_EQ(StateHelper::SaveToString(saved, text), MetaIoError::SUCCESS);
    Service<Preferences>().SetString(GameState::PREFS_DATA_KEY, text);
    journey.Remember("edited", text);
  });
  const fs::path data = journey.options.data_dir;
  if (edit.outcome == Outcome::BeginsAnew) {
    pack::WriteFile(data / LoginKey::FILE_NAME, "0123456789abcdef0123456789abcdef\n");
    fs::remove(data / "account_id");  // Or the account would find the player.
  }
  journey.Play([&](Driver& game) {
    const test::LogCapture log;
    if (edit.outcome == Outcome::BeginsAnew) {
      EXPECT_THAT(test::Message(game), HasSubstr("The game saved on this device cannot be played. A new game begins."));
      test::PressOk(game);
    } else {
      drive::WaitForHome(game);
      EXPECT_FALSE(game.Find("InfoWindow"));
    }
    EXPECT_THAT(log.exceptions, testing::IsEmpty());
    EXPECT_THAT(log.lines, Contains(HasSubstr(edit.logged)));
    switch (edit.outcome) {
      case Outcome::Plays:
        EXPECT_THAT(log.lines, Not(Contains(HasSubstr("The server's world"))));
        EXPECT_EQ(test::Coins(), kSavedCoins);
        EXPECT_EQ(Service<Preferences>().GetString(GameState::PREFS_BACKUP_KEY), "");
        break;
      case Outcome::TakesTheWorld:
        EXPECT_EQ(G::PLAYER_ID(), 1u);
        EXPECT_EQ(test::Coins(), kPushedCoins);
        break;
      case Outcome::BeginsAnew:
        test::Await(game, [] { return G::PLAYER_ID() != 0; }, "the new player");
        EXPECT_EQ(G::PLAYER_ID(), 2u);
        break;
    }
    if (edit.outcome != Outcome::Plays) {
      EXPECT_EQ(Service<Preferences>().GetString(GameState::PREFS_BACKUP_KEY), journey.Recall("edited"))
          << "The save that cannot be played is kept aside";
    }
  });
  if (edit.outcome == Outcome::BeginsAnew) return;
  // The game that took the place of one that cannot be played is the one saved.
  journey.Play([&](Driver& game) {
    const test::LogCapture log;
    drive::WaitForHome(game);
    EXPECT_THAT(log.lines, Not(Contains(HasSubstr("cannot be played"))));
    EXPECT_EQ(test::Coins(), edit.outcome == Outcome::Plays ? kSavedCoins : kPushedCoins);
    EXPECT_TRUE(test::Push(game)) << "No conflict with the server's copy";
  });
}

INSTANTIATE_TEST_SUITE_P(, EditedSaveJourney, testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mochi
