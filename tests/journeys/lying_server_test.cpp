// The game against a server whose answers read well but whose values lie: a fetched world with counts, levels, ids,
// stamps and lists that no game could hold, and start-up answers without a key, a ticket or a sane clock. The game
// never crashes, throws or hangs on them: it plays home and a level with what makes sense, or refuses what it cannot
// use behind a window and a log line with its own game kept, and its next start plays as well.
#include <gmock/gmock.h>

#include <fstream>

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/pendings/pendings.h"
#include "app/rpc/rpc_manager.h"
#include "app/save/game_state.h"
#include "app/save/login_key.h"
#include "app/save/player.h"
#include "config/store/configs.h"
#include "data/rpc/messages.h"
#include "data/runtime/record_bytes.h"
#include "drive/auto_player.h"
#include "drive/monkey.h"
#include "drive/prepared_game.h"
#include "journeys/server_moves.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/lives/lives.h"
#include "server/gateway.h"
#include "server/player_store.h"
#include "server/stand_in.h"
#include "support/journey.h"
#include "support/log_capture.h"
#include "support/server_proxy.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

using drive::Driver;
using test::ServerProxy;
using testing::HasSubstr;
using testing::Not;

constexpr uint32_t kHuge = UINT32_MAX;
constexpr uint32_t kUnknownId = 0x0ABCDEF1;  // No config's.

// When the lie is told.
enum class Moment {
  StartUp,     // From the first call of the run.
  Fetch,       // When a conflict makes the game fetch the server's world.
  Grants,      // When the game asks for its grants.
  LostSave,    // From the first call of a run whose saved game reads in neither copy, so it fetches the server's world.
  LaterStart,  // From the first call of a start that has the data files of the start before.
};

struct Lie {
  const char* name;
  Moment moment;
  std::function<void(ServerProxy&)> tell;
  // What the player sees once it is told, if it is more than that play goes on. The proxy still lies.
  void (*check)(Driver&, ServerProxy&) = nullptr;
  // The server took pushes whose answers gave versions that cannot be: the game took none of them, so its first push
  // after the lie meets the server's copy of its own world, and takes only its version.
  bool answers_pushes_untrue = false;
};

// The server's world of the player, as the lie would have it: a later one than the game's, as a conflict's is.
std::function<void(ServerProxy&)> World(std::function<void(DataWorld&)> lie,
                                        std::function<void(std::string&)> bytes = nullptr) {
  return [lie = std::move(lie), bytes = std::move(bytes)](ServerProxy& proxy) {
    proxy.Edit<RPC_RESTORE_WORLD>(
        [lie](RPC_RSP_RESTORE_WORLD& answer) {
          ++answer.state.version;
          lie(answer.state.world);
        },
        bytes);
  };
}

// A number that the lie sets in a field, which the answer's bytes then carry as -5 in a signed form: an unsigned field
// would read it as 4,294,967,291.
constexpr uint32_t kMinusFive = 0xDEADBEEF;
void MinusFiveInPlaceOfItsMarker(std::string& body) {
  const std::string marker = "\xCE\xDE\xAD\xBE\xEF", minus_five = "\xD2\xFF\xFF\xFF\xFB";
  for (size_t at = body.find(marker); at != std::string::npos; at = body.find(marker, at))
    body.replace(at, marker.size(), minus_five);
}

// Every stock of the server's world at -5.
std::function<void(ServerProxy&)> NegativeStocks() {
  return World(
      [](auto& world) {
        for (DataStock& stock : world.stocks) stock.amount = kMinusFive;
      },
      MinusFiveInPlaceOfItsMarker);
}

// The server's world as it is, but of version 0: no later one than the game's.
void AWorldOfVersionZero(ServerProxy& proxy) {
  proxy.Edit<RPC_RESTORE_WORLD>([](RPC_RSP_RESTORE_WORLD& answer) { answer.state.version = 0; });
}

void EveryStamp(DataWorld& world, uint32_t stamp) {
  world.player.last_life_regen_time = world.player.infinite_m3_life_until = stamp;
  world.player.reg_time = world.player.last_session_stamp = stamp;
  for (DataPet& pet : world.pets) pet.satiety_last_step_timestamp = pet.love_game_complete_time = stamp;
  for (DataLocation& room : world.locations) room.unlock_time = stamp;
  for (DataCoveredDecor& cover : world.covered_decor) cover.unlock_timestamp = stamp;
  for (DataContest& contest : world.contests) contest.start_time = contest.end_time = stamp;
  for (DataSpecialOffer& offer : world.special_offer) offer.activate_timestamp = stamp;
  for (DataDailyQuest& quest : world.daily_quests) quest.start_stamp = quest.complete_stamp = stamp;
}

template <class Row>
void Repeat(std::vector<Row>& rows, size_t times) {
  const std::vector<Row> once = rows;
  for (size_t time = 1; time < times; ++time) rows.insert(rows.end(), once.begin(), once.end());
}

template <class... Lists>
void RepeatEach(size_t times, Lists&... lists) {
  (Repeat(lists, times), ...);
}

// The server's list of data files, as the lie would have it.
std::function<void(ServerProxy&)> Files(std::function<void(std::vector<NetResourceFile>&)> lie) {
  return [lie = std::move(lie)](ServerProxy& proxy) { proxy.EditFileList(lie); };
}

NetResourceFile& Named(std::vector<NetResourceFile>& files, std::string path) {
  NetResourceFile& file = files.emplace_back(files.at(0));
  file.path = std::move(path);
  return file;
}

std::function<void(ServerProxy&)> Grants(std::function<void(std::vector<DataPending>&)> lie,
                                         std::function<void(std::string&)> bytes = nullptr) {
  return [lie = std::move(lie), bytes = std::move(bytes)](ServerProxy& proxy) {
    proxy.Edit<RPC_GET_PENDINGS>([lie](RPC_RSP_GET_PENDINGS& answer) { lie(answer.items); }, bytes);
  };
}

DataPending Grant(uint32_t id, std::string_view stock, uint32_t amount) {
  return {.id = id, .proto_id = Configs::ID(stock), .amount = amount};
}

// The level that the Play button would start, with lives to spare whatever the stamps say.
void PlayALevel(Driver& game) {
  drive::WaitForHome(game);
  drive::AutoPlayer player(game);
  player.WaitForGame();
  MatchThree& m3 = *G::engine->m3;
  if (m3.IsNoMoreLevels()) {
    game.Tap("Play");
    game.Until("GameoverWindow");
    return drive::ReturnToRoom(game);
  }
  m3.lives->RestoreToMax();
  m3.Play(m3.CreateToken());
  player.WaitForFirstMove();
  player.PlayToEnd();
  drive::ReturnToRoom(game);
}

// A conflict at the next push makes the game fetch the server's world and take it.
void FetchTheServersWorld(Driver& game, ServerProxy& proxy) {
  RPC_RSP_SAVE_WORLD conflict;
  conflict.error = EnumRpcError::VERSION_MISMATCH;
  proxy.Answer<RPC_SAVE_WORLD>(conflict);
  const RoutineHandle push = test::StartPush(std::make_shared<ErrorStatus>());
  test::Await(game, [&] { return !push.is_running(); }, "the conflict's end");
  EXPECT_EQ(proxy.Count<RPC_RESTORE_WORLD>(), 1);
}

// The window of a start-up call that failed, until the server tells the truth again.
template <int kCode>
void Retries(Driver& game, ServerProxy& proxy) {
  EXPECT_THAT(test::Message(game), HasSubstr(Format("Error code: {0}", kCode)));
  proxy.Mend();
  test::PressOk(game);
}

// The window of a world that was refused; the game of the run before, with its 5 coins, plays on.
void KeepsItsOwnGame(Driver& game, ServerProxy&) {
  EXPECT_THAT(test::Message(game), HasSubstr("The game on the server cannot be played here. You go on with the game"));
  EXPECT_EQ(test::StoredCoins(), 5u);
  test::PressOk(game);
  EXPECT_EQ(test::Coins(), 5u);
}

void TakesIt(Driver& game, ServerProxy&) { EXPECT_FALSE(game.Find("InfoWindow")); }

// The game neither logs in as the other player nor keeps their key.
void KeepsItsOwnGameAndKey(Driver& game, ServerProxy& proxy) {
  const std::string key = G::engine->player->string_id;
  KeepsItsOwnGame(game, proxy);
  EXPECT_EQ(G::engine->player->string_id, key);
  EXPECT_EQ(LoginKey::Read(), key);
  EXPECT_EQ(proxy.Count<RPC_LOGIN>(), 1) << "The start's login alone";
}

// A world that is not newer is not taken, and is not fetched again: what is played meanwhile stays, without a window,
// and is pushed.
void KeepsPlayingItsOwnGame(Driver& game, ServerProxy& proxy) {
  EXPECT_FALSE(game.Find("InfoWindow"));
  EXPECT_EQ(test::Coins(), 5u);
  test::SetCoins(game, 6);
  EXPECT_TRUE(test::Push(game));
  EXPECT_TRUE(test::Push(game));
  EXPECT_EQ(proxy.Count<RPC_RESTORE_WORLD>(), 1);
  EXPECT_EQ(test::Coins(), 6u);
  EXPECT_EQ(test::StoredCoins(), 6u);
}

// The same for a world that a later version may play, which stays on the server for it.
void KeepsItsOwnGameBesideALaterVersions(Driver& game, ServerProxy& proxy) { KeepsItsOwnGame(game, proxy); }

// These end the pushes of the run, which would only meet the same world again.
bool HaltsPushes(const Lie& lie) { return lie.check == KeepsItsOwnGameBesideALaterVersions; }

// A list with a flaw is only logged: the start goes on with the files and the game of the start before.
void GoesOnWithItsFiles(Driver& game, ServerProxy&) {
  EXPECT_FALSE(game.Find("InfoWindow"));
  EXPECT_EQ(test::Coins(), 5u);
}

// A new game would make a new player and lose the key to the server's world: the start waits behind Retry instead, with
// a window that says what is wrong, and once the server sends a world that can be played, that world, with its 5 coins,
// is taken.
void WaitsForAWorldItCanPlay(Driver& game, ServerProxy& proxy, std::string_view told) {
  EXPECT_THAT(test::Message(game), HasSubstr(told));
  proxy.Mend();
  test::PressOk(game);
  drive::WaitForHome(game);
  EXPECT_EQ(test::Coins(), 5u);
  EXPECT_EQ(proxy.Count<RPC_CREATE_PLAYER>(), 0);
}

// A later version may know what this one does not.
void WaitsForAnUpdate(Driver& game, ServerProxy& proxy) {
  WaitsForAWorldItCanPlay(game, proxy, "cannot be played by this version. Update the game");
}

// No version can play it: an update would not help.
void WaitsForASoundWorld(Driver& game, ServerProxy& proxy) {
  EXPECT_THAT(test::Message(game), Not(HasSubstr("Update")));
  WaitsForAWorldItCanPlay(game, proxy, "is damaged or is another player's, and cannot be played. Try again later");
}

const Lie kLies[] = {
    {"HugeCounts", Moment::Fetch, World([](auto& world) {
       for (DataStock& stock : world.stocks) stock.amount = kHuge;
     }),
     [](Driver&, ServerProxy&) { EXPECT_EQ(test::Coins(), kHuge); }},
    {"ALevelFarPastTheLast", Moment::Fetch, World([](auto& world) { world.player.level = 1'000'000; })},
    {"AnUnknownRoomChosen", Moment::Fetch, World([](auto& world) { world.player.location_id = kUnknownId; }), TakesIt},
    {"AnUnknownRoom", Moment::Fetch, World([](auto& world) {
       DataLocation room = world.locations.at(0);
       room.proto_id = kUnknownId;
       world.locations.push_back(room);
     }),
     TakesIt},
    {"NoRooms", Moment::Fetch, World([](auto& world) { world.locations.clear(); }), KeepsItsOwnGame},
    {"OnlyUnknownRooms", Moment::Fetch, World([](auto& world) {
       for (DataLocation& room : world.locations) room.proto_id = kUnknownId;
     }),
     KeepsItsOwnGameBesideALaterVersions},
    {"ACatOfAnUnknownBreed", Moment::Fetch, World([](auto& world) { world.pets.at(0).proto_id = kUnknownId; }),
     KeepsItsOwnGameBesideALaterVersions},
    {"NoPlayer", Moment::Fetch, World([](auto& world) { world.player.ext_id.clear(); }), KeepsItsOwnGame},
    {"AnotherPlayersKey", Moment::Fetch, World([](auto& world) { world.player.ext_id = "another player's key"; }),
     KeepsItsOwnGameAndKey},
    {"NoCatPastTheIntroduction", Moment::Fetch, World([](auto& world) { world.pets.clear(); }), KeepsItsOwnGame},
    {"ACatOfBreedZero", Moment::Fetch, World([](auto& world) { world.pets.at(0).proto_id = 0; }), KeepsItsOwnGame},
    {"ANegativeStock", Moment::Fetch, NegativeStocks(), KeepsItsOwnGame},
    {"AVersionOfZero", Moment::Fetch, AWorldOfVersionZero, KeepsPlayingItsOwnGame},
    {"UnknownIds", Moment::Fetch, World([](auto& world) {
       world.stocks.push_back({.amount = 5, .proto_id = kUnknownId});
       world.stuffs.push_back({.id = 999, .proto_id = kUnknownId, .location_id = world.player.location_id});
       world.pets_dress.push_back({.id = 999, .pet_id = world.pets.at(0).id, .proto_id = kUnknownId});
       world.covered_decor.push_back({.id = 999, .proto_id = kUnknownId, .location_id = world.player.location_id});
       world.new_items.push_back({.proto_id = kUnknownId, .category = EnumNewItemCategory::SHOP_NEW_IDS});
       world.contests.push_back({.conf_id = kUnknownId, .status = EnumContestStatus::ACTIVE});
       world.special_offer.push_back({.id = 999, .conf_id = "no such offer"});
       world.daily_quests.push_back({.id = kUnknownId, .start_stamp = 1});
       world.daily_quest_stages.push_back({.id = kUnknownId});
       world.daily_quest_tasks.push_back({.id = kUnknownId});
       world.daily_quest_rewards.push_back({.id = kUnknownId});
     }),
     TakesIt},
    {"AnUnknownQuest", Moment::Fetch, World([](auto& world) {
       world.quest.current_quest = kUnknownId;
       world.quest.current_task = kUnknownId;
       world.tutorial.current_step = kUnknownId;
     })},
    {"UnknownStates", Moment::Fetch, World([](auto& world) {
       for (DataContest& contest : world.contests) contest.status = static_cast<EnumContestStatus>(77);
       for (DataSpecialOffer& offer : world.special_offer) offer.status = static_cast<EnumSpecialOfferStatus>(77);
       for (auto& stage : world.daily_quest_stages) stage.status = static_cast<EnumDailyQuestStageStatus>(77);
       for (auto& reward : world.daily_quest_rewards) reward.category = static_cast<EnumDailyQuestReward>(77);
       for (auto& task : world.daily_quest_tasks) task.category = static_cast<EnumEventType>(77);
       world.tutorial.hud_state = static_cast<EnumTutorialHudState>(77);
       for (DataPet& pet : world.pets) pet.sex = static_cast<EnumSex>(77);
     })},
    {"StampsInTheFarFuture", Moment::Fetch, World([](auto& world) { EveryStamp(world, kHuge); })},
    {"StampsInTheFarPast", Moment::Fetch, World([](auto& world) { EveryStamp(world, 1); })},
    {"HugeNumbers", Moment::Fetch, World([](auto& world) {
       for (DataPet& pet : world.pets) pet.satiety_time = kHuge;
       for (DataLocation& room : world.locations) room.xp = kHuge;
       for (DataMatchThreeResult& result : world.match_three_results) {
         result.level_id = result.points = result.times_played = kHuge;
       }
       for (DataContest& contest : world.contests) contest.current_progress = contest.start_level = kHuge;
       for (auto& task : world.daily_quest_tasks) task.current_progress = task.max_progress = kHuge;
       for (auto& reward : world.daily_quest_rewards) reward.count = kHuge;
       for (DataStuff& stuff : world.stuffs) stuff.x = stuff.z = stuff.scale = 1e30f;
     })},
    {"NumbersThatAreNoNumbers", Moment::Fetch, World([](auto& world) {
       constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
       constexpr float kInf = std::numeric_limits<float>::infinity();
       for (DataStuff& stuff : world.stuffs) stuff.x = stuff.y = stuff.z = stuff.scale = stuff.rotation = kNaN;
       if (!world.stuffs.empty()) world.stuffs.front().x = world.stuffs.front().scale = kInf;
       for (DataCoveredDecor& cover : world.covered_decor) {
         cover.x = cover.y = cover.z = cover.scale_x = cover.rotate_y = kNaN;
       }
       for (auto& variable : world.pmemory) variable.value = std::numeric_limits<double>::quiet_NaN();
     })},
    {"DuplicatedRows", Moment::Fetch, World([](auto& world) {
       RepeatEach(2, world.stocks, world.stuffs, world.match_three_results, world.pets, world.locations, world.pmemory,
                  world.covered_decor, world.pets_dress, world.contests, world.daily_quests, world.daily_quest_stages,
                  world.daily_quest_tasks, world.daily_quest_rewards);
     })},
    {"EmptyStrings", Moment::Fetch, World([](auto& world) {
       world.player.name.clear();
       for (DataPet& pet : world.pets) pet.name.clear();
       for (DataLocation& room : world.locations) room.floor_look = room.wall_look = "";
       for (DataStuff& stuff : world.stuffs) stuff.look = stuff.quest_id = "";
     })},
    {"AHundredThousandDecor", Moment::Fetch,
     World([](auto& world) { Repeat(world.stuffs, 100'000 / std::max<size_t>(world.stuffs.size(), 1)); })},
    {"AHundredThousandVariables", Moment::Fetch, World([](auto& world) { world.pmemory.resize(100'000); })},
    {"AHundredThousandResults", Moment::Fetch, World([](auto& world) { world.match_three_results.resize(100'000); })},
    {"AHundredThousandPets", Moment::Fetch, World([](auto& world) { Repeat(world.pets, 100'000); })},
    {"AStartWithoutAKey", Moment::StartUp,
     [](ServerProxy& proxy) { proxy.Edit<RPC_CREATE_PLAYER>([](auto& answer) { answer.ext_id.clear(); }); },
     Retries<100>},
    // Kept in a line of its own, it would come back without its end, and the next start would be another player's.
    {"AKeyThatEndsALine", Moment::StartUp,
     [](ServerProxy& proxy) { proxy.Edit<RPC_CREATE_PLAYER>([](auto& answer) { answer.ext_id += "\n"; }); },
     Retries<100>},
    {"ALoginWithoutATicket", Moment::StartUp,
     [](ServerProxy& proxy) { proxy.Edit<RPC_LOGIN>([](auto& answer) { answer.session_ticket.clear(); }); },
     Retries<110>},
    {"AClockAtZero", Moment::StartUp,
     [](ServerProxy& proxy) {
       proxy.Edit<RPC_SYS_INFO>([](auto& answer) { answer.server_time_stamp = 0; });
       proxy.Edit<RPC_GET_TIME>([](auto& answer) { answer.time_stamp = 0; });
     }},
    {"AClockAtTheEndOfTime", Moment::StartUp,
     [](ServerProxy& proxy) {
       proxy.Edit<RPC_SYS_INFO>([](auto& answer) { answer.server_time_stamp = kHuge; });
       proxy.Edit<RPC_GET_TIME>([](auto& answer) { answer.time_stamp = kHuge; });
     }},
    {"AHugeVersion", Moment::StartUp,
     [](ServerProxy& proxy) { proxy.Edit<RPC_SAVE_WORLD>([](auto& answer) { answer.version = kHuge; }); }, nullptr,
     true},
    {"LyingGrants", Moment::Grants, Grants([](auto& items) {
       items.push_back(Grant(1001, "@stock/money", kHuge));
       items.push_back(Grant(1002, "@stock/money", 0));
       items.push_back({.id = 1003, .proto_id = kUnknownId, .amount = 5});
       items.push_back({.id = 1004,
                        .proto_id = Configs::ID("@stock/money"),
                        .amount = 5,
                        .type = static_cast<EnumPendingType>(77)});
       items.push_back(Grant(1001, "@stock/money", 7));
     }),
     [](Driver&, ServerProxy&) { EXPECT_EQ(test::Coins(), 5u) << "Only what the server confirms is paid"; }},
    {"GrantsListedTwiceEachConfirmed", Moment::Grants,
     [](ServerProxy& proxy) {
       Grants([](auto& items) {
         for (const uint32_t amount : {7u, 7u}) items.push_back(Grant(1001, "@stock/money", amount));
         for (const uint32_t amount : {9u, 11u}) items.push_back(Grant(1002, "@stock/money", amount));
       })(proxy);
       proxy.Edit<RPC_APPLY_PENDING>([](auto& answer) { answer.error = 0; });
     },
     [](Driver& game, ServerProxy& proxy) {
       EXPECT_EQ(test::Coins(), 5u + 7 + 9) << "Each grant once, as it was listed first";
       EXPECT_EQ(proxy.Count<RPC_APPLY_PENDING>(), 2);
       // Each paid grant shows its window, closed as the player would.
       while (const auto shown = G::windows->FindWindowByName("StockPendingWindow")) {
         shown->Close();
         game.Wait(1);
       }
     }},
    {"ANegativeGrant", Moment::Grants,
     Grants([](auto& items) { items.push_back(Grant(1001, "@stock/money", kMinusFive)); }, MinusFiveInPlaceOfItsMarker),
     [](Driver&, ServerProxy& proxy) {
       EXPECT_EQ(test::Coins(), 5u) << "A grant of -5 is no grant of 4,294,967,291";
       EXPECT_EQ(proxy.Count<RPC_APPLY_PENDING>(), 0);
     }},
    {"GrantsThatCannotBeAppliedBeforeOneThatCan", Moment::Grants, Grants([](auto& items) {
       for (uint32_t id = 1; id <= Pendings::MOST_AT_ONCE; ++id) items.push_back({.id = id, .proto_id = kUnknownId});
       items.push_back(Grant(1001, "@stock/money", 7));
     }),
     [](Driver&, ServerProxy& proxy) { EXPECT_EQ(proxy.Count<RPC_APPLY_PENDING>(), 1) << "The one that can be paid"; }},
    {"ACatOfAnUnknownBreedForALostSave", Moment::LostSave,
     World([](auto& world) { world.pets.at(0).proto_id = kUnknownId; }), WaitsForAnUpdate},
    {"NoPlayerForALostSave", Moment::LostSave, World([](auto& world) { world.player.ext_id.clear(); }),
     WaitsForASoundWorld},
    {"AnotherPlayersKeyForALostSave", Moment::LostSave,
     World([](auto& world) { world.player.ext_id = "another player's key"; }), WaitsForASoundWorld},
    {"ANegativeStockForALostSave", Moment::LostSave, NegativeStocks(), WaitsForASoundWorld},
    {"ANameNoFileCanHave", Moment::LaterStart, Files([](auto& files) { Named(files, std::string(4000, 'n')); }),
     GoesOnWithItsFiles},
    {"ANameThatIsAFolder", Moment::LaterStart, Files([](auto& files) { Named(files, "/configs"); }),
     GoesOnWithItsFiles},
    {"APathTwoThousandFoldersDeep", Moment::LaterStart, Files([](auto& files) {
       std::string deep;
       for (int folder = 0; folder < 2000; ++folder) deep += "d/";
       Named(files, deep + "x.bytes");
     }),
     GoesOnWithItsFiles},
    {"AFileOfFourGigabytes", Moment::LaterStart, Files([](auto& files) { files.at(0).size = kHuge; }),
     GoesOnWithItsFiles},
    {"TwentyThousandFiles", Moment::LaterStart, Files([](auto& files) {
       for (int file = 0; file < 20'000; ++file) Named(files, Format("/many/{0}.bytes", file));
     }),
     GoesOnWithItsFiles},
    {"FilesFromAnotherHost", Moment::LaterStart, Files([](auto& files) {
       for (auto& file : files) file.url.replace(file.url.find("127.0.0.1"), 9, "127.0.0.2");
     }),
     GoesOnWithItsFiles},
    {"FilesWithoutChecksums", Moment::LaterStart, Files([](auto& files) {
       for (auto& file : files) file.crc = 0;
     }),
     GoesOnWithItsFiles},
    {"AHundredThousandGrants", Moment::Grants, Grants([](auto& items) {
       for (uint32_t id = 1; id <= 100'000; ++id) items.push_back(Grant(id, "@stock/money", 1));
     })},
    // Told in one line for them all, at each ask.
    {"AHundredThousandGrantsThatCannotBePaidBeforeOneThatCan", Moment::Grants, Grants([](auto& items) {
       for (uint32_t id = 1; id <= 100'000; ++id) items.push_back({.id = id, .proto_id = kUnknownId, .amount = 1});
       items.push_back(Grant(100'001, "@stock/money", 7));
     }),
     [](Driver&, ServerProxy& proxy) {
       EXPECT_EQ(proxy.Count<RPC_APPLY_PENDING>(), 1);
       EXPECT_THAT(Log::GetHistory(),
                   HasSubstr("100000 grants cannot be paid and are left on the server, the first #1"));
     }},
};

class LyingServerJourney : public testing::TestWithParam<Lie> {};

TEST_P(LyingServerJourney, NeverCrashesHangsOrLosesTheGame) {
  const Lie& lie = GetParam();
  test::Journey journey({.prepared = true});
  if (lie.moment != Moment::StartUp) {
    journey.Play([](Driver& game) {
      drive::WaitForHome(game);
      test::SetCoins(game, 5);
      ASSERT_TRUE(test::Push(game));
    });
  }
  if (lie.moment == Moment::LostSave) {
    for (const char* name : {"preferences", "preferences.previous"}) {
      std::ofstream(journey.options.data_dir / name, std::ios::trunc) << "damaged";
    }
  }
  journey.Play([&](Driver& game) {
    ServerProxy proxy;
    const test::LogCapture log;
    lie.tell(proxy);
    if (lie.moment != Moment::StartUp && lie.moment != Moment::LostSave) drive::WaitForHome(game);
    if (lie.moment == Moment::Fetch) FetchTheServersWorld(game, proxy);
    if (lie.moment == Moment::Grants) {
      G::engine->pendings->Check();
      game.Wait(3);
    }
    if (lie.check) lie.check(game, proxy);
    PlayALevel(game);
    EXPECT_THAT(log.exceptions, testing::IsEmpty());
    proxy.Mend();
    // After a world that only a later version may play, the game pushes nothing more in the run, or it would only meet
    // that world again; after any other refused world, its own game takes that world's place.
    EXPECT_EQ(test::Push(game) || (lie.answers_pushes_untrue && test::Push(game)), !HaltsPushes(lie));
  });
  journey.Play([](Driver& game) {
    const test::LogCapture log;
    PlayALevel(game);
    EXPECT_THAT(log.exceptions, testing::IsEmpty());
    EXPECT_TRUE(test::Push(game)) << "No conflict with the server's copy";
  });
}

// A refused world is told once in a run when the game comes on it by itself, but always when the player asked for it;
// the log says why each time.
TEST(LyingServerRecovery, APlayersOwnRecoveryOfAWorldThatCannotBePlayedIsAlwaysTold) {
  Driver game({.prepared = true});
  ServerProxy proxy;
  drive::WaitForHome(game);
  test::SetCoins(game, 5);
  ASSERT_TRUE(test::Push(game));
  const test::LogCapture log;
  World([](auto& world) { world.pets.at(0).proto_id = kUnknownId; })(proxy);
  FetchTheServersWorld(game, proxy);
  KeepsItsOwnGame(game, proxy);

  RPC_RSP_RESTORE_GAME_BY_PLR_ID answer;
  answer.state = GameState::data();
  answer.state.world.pets.at(0).proto_id = kUnknownId;
  proxy.Answer<RPC_RESTORE_GAME_BY_PLR_ID>(answer);
  const RoutineHandle recovery = G::self->StartRoutine(G::self->rpc->RestoreGameById(1));
  test::Await(game, [&] { return !recovery.is_running(); }, "the recovery");
  EXPECT_THAT(test::Message(game), HasSubstr("The game on the server cannot be played here"));
  test::PressOk(game);
  EXPECT_EQ(std::ranges::count_if(log.warnings,
                                  [](const std::string& line) {
                                    return line.find("The server's world is not taken") != std::string::npos;
                                  }),
            2);
}

// A later version's room and dress are not shown here, but go back to the server as they came with the next push, and
// the next start says once what it keeps unshown.
TEST(LyingServerRecovery, RowsOfALaterVersionGoBackToTheServer) {
  test::Journey journey({.prepared = true});
  journey.Play([](Driver& game) {
    drive::WaitForHome(game);
    ASSERT_TRUE(test::Push(game));
  });
  const DataLocation later_room{.proto_id = kUnknownId, .xp = 40, .floor_look = "later"};
  const DataPetDress later_dress{.id = 999, .proto_id = kUnknownId};
  journey.Play([&](Driver& game) {
    ServerProxy proxy;
    World([&](auto& world) {
      world.locations.push_back(later_room);
      DataPetDress dress = later_dress;
      dress.pet_id = world.pets.at(0).id;
      world.pets_dress.push_back(dress);
    })(proxy);
    drive::WaitForHome(game);
    FetchTheServersWorld(game, proxy);
    TakesIt(game, proxy);
    proxy.Mend();
    PlayALevel(game);
    EXPECT_TRUE(test::Push(game));
  });
  server::PlayerStore players(journey.options.data_dir / server::StandIn::kFolder / server::Gateway::kPlayersFolder);
  const server::Player* player = players.FindById(1);
  ASSERT_TRUE(player);
  const DataWorld& stored = player->game.world;
  const auto room = std::ranges::find(stored.locations, kUnknownId, &DataLocation::proto_id);
  ASSERT_NE(room, stored.locations.end());
  EXPECT_EQ(ToBytes(*room), ToBytes(later_room));
  const auto dress = std::ranges::find(stored.pets_dress, kUnknownId, &DataPetDress::proto_id);
  ASSERT_NE(dress, stored.pets_dress.end());
  EXPECT_EQ(dress->id, later_dress.id);

  journey.Play([](Driver& game) {
    const test::LogCapture log;
    drive::WaitForHome(game);
    EXPECT_EQ(std::ranges::count_if(log.lines,
                                    [](const std::string& line) {
                                      return line.find("keeps 1 rooms and 1 dresses that this version does not know") !=
                                             std::string::npos;
                                    }),
              1);
  });
}

// The refusal's window as the player sees it, in each language, over the game that plays on.
TEST(LyingServerRecovery, ARefusedWorldIsToldInThePlayersLanguage) {
  const std::pair<const char*, const char*> languages[] = {
      {"en", "The game on the server cannot be played here"},
      {"ru", "Игру с сервера нельзя открыть на этом устройстве"},
  };
  for (const auto& [language, text] : languages) {
    Driver game({.language = language, .prepared = true});
    ServerProxy proxy;
    drive::WaitForHome(game);
    test::SetCoins(game, 5);
    ASSERT_TRUE(test::Push(game));
    World([](auto& world) { world.player.ext_id = "another player's key"; })(proxy);
    FetchTheServersWorld(game, proxy);
    EXPECT_THAT(test::Message(game), HasSubstr(text));
    if (const char* folder = std::getenv("MOCHI_WINDOW_SHOTS")) {
      game.Wait(0.5f);
      game.Shot(std::filesystem::path(folder) / Format("RefusedWorld.{0}.png", language));
    }
    test::PressOk(game);
    EXPECT_EQ(test::Coins(), 5u);
    PlayALevel(game);
  }
}

// A lost save's world that no version can play holds the start behind Retry, and says so in each language.
TEST(LyingServerRecovery, ALostSavesWorldThatNoVersionCanPlayIsToldInThePlayersLanguage) {
  const std::pair<const char*, const char*> languages[] = {
      {"en", "The game on the server is damaged or is another player's"},
      {"ru", "Игра на сервере повреждена или принадлежит другому игроку"},
  };
  for (const auto& [language, text] : languages) {
    test::Journey journey({.language = language, .prepared = true});
    journey.Play([](Driver& game) {
      drive::WaitForHome(game);
      test::SetCoins(game, 5);
      ASSERT_TRUE(test::Push(game));
    });
    for (const char* name : {"preferences", "preferences.previous"}) {
      std::ofstream(journey.options.data_dir / name, std::ios::trunc) << "damaged";
    }
    journey.Play([&](Driver& game) {
      ServerProxy proxy;
      World([](auto& world) { world.player.ext_id = "another player's key"; })(proxy);
      EXPECT_THAT(test::Message(game), HasSubstr(text));
      if (const char* folder = std::getenv("MOCHI_WINDOW_SHOTS")) {
        game.Wait(0.5f);
        game.Shot(std::filesystem::path(folder) / Format("RefusedLostSave.{0}.png", language));
      }
      proxy.Mend();
      test::PressOk(game);
      drive::WaitForHome(game);
      EXPECT_EQ(test::Coins(), 5u);
    });
  }
}

INSTANTIATE_TEST_SUITE_P(, LyingServerJourney, testing::ValuesIn(kLies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mochi
