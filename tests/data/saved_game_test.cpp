/*
 * Holds saved games and the calls that carry them to an exact byte format. ToBytes turns records
 * into MessagePack, and FromBytes reads back shortened records or written-out hex. A record is an
 * array whose header counts its fields, and several tests alter that count or what follows it. The
 * last test takes one call through failure and reset.
 */
#include "data/rpc/calls.h"
#include "data/runtime/record_bytes.h"
#include "support/hex.h"

namespace mochi {
namespace {

using enum MetaIoError;
using test::FromHex;
using test::ToHex;

// The eight fields that every world has: a player of seven fields at level 3, and seven empty lists.
const std::string kOldestWorld = " 97 00 00 03 00 A0 00 A0 90 90 90 90 90 90 90 ";

// For each number of leading fields, from none to all: whether a record that ends there reads ('y') or not ('-').
template <class Record>
std::string Endings() {
  const Bytes whole = ToBytes(Record());
  std::string endings;
  // Only the count in the first byte changes; the bytes of the dropped fields stay behind it, so
  // the reader has to stop at the count. A header is a single byte, 0x90 plus the count, only up
  // to 15 fields, so longer records don't fit this loop.
  for (uint8_t header = 0x90; header <= whole[0]; ++header) {
    Bytes cut = whole;
    cut[0] = header;
    Record record;
    endings += FromBytes(cut, record) == SUCCESS ? 'y' : '-';
  }
  return endings;
}

TEST(SavedGame, IsWrittenWithEveryField) {
  DataGame game;
  game.version = 200;
  game.login.ext_id = "e";
  game.world.stocks = {{.id = 1, .proto_id = 300}};
  game.world.pets = {{.name = "M"}};
  game.world.tutorial.hud_state = EnumTutorialHudState::HOME_BUTTON;
  // The world's 21 fields are too many for a one-byte header, hence DC 00 15.
  EXPECT_EQ(ToHex(ToBytes(game)),
            "94 A0 CC C8 91 A1 65 DC 00 15 "
            "9E 00 00 00 00 A0 00 A0 00 A0 00 00 00 00 A0 "
            "91 94 00 01 01 CD 01 2C 90 90 91 99 00 00 00 01 00 00 00 00 A1 4D 90 90 90 "
            "90 90 90 90 90 A0 95 00 00 00 00 00 90 90 90 90 94 00 00 0A 00 90");
}

TEST(SavedGame, RowsMayEndOnlyBeforeAnOptionalField) {
  EXPECT_EQ(Endings<DataPlayer>(), "-------yyyyyyyy");
  EXPECT_EQ(Endings<DataStock>(), "---yy");
  EXPECT_EQ(Endings<DataLimit>(), "-----yy");
  // The place in the string is the number of fields: this row reads with one or with all five, but
  // not with two to four.
  EXPECT_EQ(Endings<DataVar>(), "-y---y");
  EXPECT_EQ(Endings<DataStuff>(), "----------y-y");
  EXPECT_EQ(Endings<DataLocation>(), "-----yyyy");
  EXPECT_EQ(Endings<DataPet>(), "---y--yyyy");
  EXPECT_EQ(Endings<DataContest>(), "-----yyyy");
  EXPECT_EQ(Endings<DataSpecialOffer>(), "---yyy");
  EXPECT_EQ(Endings<DataStatsClientConfig>(), "--yyy");
  EXPECT_EQ(Endings<RPC_REQ_SAVE_WORLD>(), "---yyy");
  EXPECT_EQ(Endings<RPC_REQ_RESTORE_WORLD>(), "-yyy");
  EXPECT_EQ(Endings<RPC_REQ_RESTORE_GAME_BY_PLR_ID>(), "-yy-y");
}

TEST(SavedGame, AnOldWorldLoadsAndLeavesNothingOfTheOneBefore) {
  DataWorld world;
  // Stale values go into one field that the old record has and two that it lacks, so reading must
  // also reset what is left out.
  world.stocks = {{}};
  world.session_ticket = "stale";
  world.quest.current_task = 5;
  ASSERT_EQ(FromBytes(FromHex("98" + kOldestWorld), world), SUCCESS);

  DataWorld expected;
  expected.player.level = 3;
  EXPECT_EQ(ToBytes(world), ToBytes(expected));
}

TEST(SavedGame, AnOptionalFieldThatIsThereMustBeWhole) {
  // DATA_MISSING answers a count that is too low, even with bytes left over; FAIL_READ answers
  // bytes that run out before the count is met.
  const std::pair<std::string, MetaIoError> cases[] = {
      {"90", DATA_MISSING0},
      {"97" + kOldestWorld, DATA_MISSING},
      {"99" + kOldestWorld + "91 92 00 00", DATA_MISSING},                    // A short row in an optional list.
      {"9F" + kOldestWorld + "90 90 90 90 90 A0 93 00 00 00", DATA_MISSING},  // A short quest row.
      {"9E" + kOldestWorld + "90 90 90 90 90 A0", SUCCESS},
      {"99" + kOldestWorld + "00", TYPE_DONT_MATCH},
      {"99" + kOldestWorld, FAIL_READ},
  };
  for (const auto& [hex, error] : cases) {
    DataWorld world;
    EXPECT_EQ(FromBytes(FromHex(hex), world), error) << hex;
  }
}

TEST(SavedGame, UnknownTrailingFieldsDoNotDisturbTheNextRow) {
  DataWorld world;
  // The first row has six fields where four are known. The extra list and string must be skipped
  // whole, or the second row would start at the wrong byte.
  const std::string stocks = "92 96 00 01 05 07 92 01 02 A1 78 93 00 02 06";
  ASSERT_EQ(FromBytes(FromHex("98 97 00 00 00 00 A0 00 A0 " + stocks + " 90 90 90 90 90 90"), world), SUCCESS);
  ASSERT_EQ(world.stocks.size(), 2u);
  EXPECT_EQ(world.stocks[0].proto_id, 7u);
  EXPECT_EQ(world.stocks[1].amount, 6u);
}

TEST(SavedGame, AListThatLiesAboutItsLengthKeepsOnlyItsWholeRows) {
  DataWorld world;
  EXPECT_EQ(FromBytes(FromHex("98 97 00 00 00 00 A0 00 A0 DD FF FF FF FF 93 00 01 05 93 00"), world), FAIL_READ);
  EXPECT_EQ(world.stocks.size(), 1u);
  // The header claims 4294967295 rows but six bytes follow it, and those bound the storage.
  EXPECT_LE(world.stocks.capacity(), 6u);
}

struct Refusal : IRpcError {
  bool isOk() const override { return false; }
  int32_t getServerError() const override { return -2; }
};

TEST(Rpc, CountsAsSuccessfulUntilItFailsAndResetsToFresh) {
  const auto call = engine::New<RPC_RESTORE_GAME_BY_PLR_ID>();
  // Success is reported even before the call is done, so check isDone first.
  EXPECT_TRUE(!call->isDone() && call->isSuccess() && !call->isFailed());

  call->req.type = EnumRestoreWorldType::NOT_READ_SAVE;
  call->rsp.state.world.pets.resize(2);
  call->setError(engine::New<Refusal>());
  EXPECT_TRUE(call->isDone() && !call->isSuccess() && call->isFailed());

  call->reset();
  EXPECT_FALSE(call->isDone());
  EXPECT_EQ(ToHex(ToBytes(call->getRequest())), "94 A0 14 A0 00");
  EXPECT_TRUE(call->rsp.state.world.pets.empty());
}

}  // namespace
}  // namespace mochi
