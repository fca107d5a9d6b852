/*
 * Checks what a saved game and its parts keep through saving and loading: the encoded text, the
 * cipher, player names, stocks, held-back amounts and the memory's variables. There is no fixture;
 * each test builds the configs, services or components that it needs. GameState, the Preferences
 * service and the held-back totals are reached statically, so what one test leaves there can be
 * seen by the next.
 */
#include <gmock/gmock.h>

#include "app/blackboard/memory.h"
#include "app/pendings/pending_stock.h"
#include "app/save/game_state.h"
#include "app/save/player.h"
#include "app/save/state_helper.h"
#include "app/stocks/stocks.h"
#include "config/store/configs.h"
#include "core/text/base64.h"
#include "data/runtime/record_bytes.h"
#include "data/saved/data_game.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "support/log_capture.h"
#include "support/test_configs.h"

namespace mochi {
namespace {

using GameState::Decoded;

DataGame SmallGame() {
  DataGame game;
  game.world.player.ext_id = "someone";
  game.world.locations.push_back({.proto_id = Configs::ID("@home/01_home/01_room")});
  // The 200 characters make the game long enough that losing its last 100 bytes still leaves the
  // player's id readable.
  game.world.session_ticket = std::string(200, 't');
  return game;
}

// The length must not pass the size of the encoded game, as first() cannot take more than there
// is.
std::string CutTo(const DataGame& game, size_t length) { return Base64::Encode(ByteView(ToBytes(game)).first(length)); }

TEST(SavedText, IsUsedAsFarAsItReadsAndKeptWhenItIsDamaged) {
  const size_t whole = ToBytes(SmallGame()).size();
  const std::pair<std::string, Decoded> cases[] = {
      {CutTo(SmallGame(), whole), Decoded::Whole},
      {CutTo(SmallGame(), whole - 100), Decoded::InPart},
      {CutTo(SmallGame(), 12), Decoded::Nothing},
      {"not base64!", Decoded::Nothing},
  };
  const auto configs = test::ContentConfigs();
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    // New preferences for each row, so that a backup text of an earlier row cannot pass for one of
    // this row. The text has to be in them before Init, which reads it.
    Provide<Preferences>(std::make_unique<Preferences>());
    Service<Preferences>().SetString(GameState::PREFS_DATA_KEY, text);
    test::LogCapture log;
    GameState::Init(*configs);
    EXPECT_EQ(GameState::is_first_time_playing(), expected == Decoded::Nothing);
    EXPECT_EQ(GameState::lost_save(), expected == Decoded::Nothing) << "Its world is to come from the server";
    EXPECT_EQ(GameState::data().world.player.ext_id, expected == Decoded::Nothing ? "" : "someone");
    EXPECT_EQ(log.errors.empty(), expected == Decoded::Whole);
    // Damaged text is kept unchanged under the backup key even when a part of it was used; a whole
    // one leaves no backup.
    EXPECT_EQ(Service<Preferences>().GetString(GameState::PREFS_BACKUP_KEY), expected == Decoded::Whole ? "" : text);
  }
}

TEST(Aes, FillsTheLastBlockWithZerosAndNeedsThePassword) {
  const Bytes plain{1, 2, 3, 4, 5};
  const Bytes cipher = AES::Encrypt(plain, "secret");
  EXPECT_EQ(Base64::Encode(cipher), "2IIKWrhijMN+9N1zrj+pfg==") << "Files of earlier builds must stay readable";
  // The cipher does not record the length: five bytes come back as sixteen, the last eleven of
  // them zero, so a caller has to cope with the zeros.
  Bytes filled = plain;
  filled.resize(16);
  EXPECT_EQ(AES::Decrypt(cipher, "secret"), filled);
  // A wrong password is not reported; it just yields other bytes. Only input that is not made of
  // whole blocks, such as these five bytes, throws.
  EXPECT_NE(AES::Decrypt(cipher, "another"), filled);
  EXPECT_THROW(AES::Decrypt(plain, "secret"), Exception);
}

TEST(Player, TakesNamesOfThreeToElevenLettersOrDigits) {
  using enum NameCheckResult;
  // The length is counted in letters, not bytes: the Cyrillic name has 11 letters in 21 bytes of
  // UTF-8 and passes, while the Latin one of 12 is too long.
  const std::pair<const char*, NameCheckResult> cases[] = {{"Al", TOO_SHORT},
                                                           {"Ann", SUCCESS},
                                                           {"Александра1", SUCCESS},
                                                           {"Alexandrina2", TOO_LONG},
                                                           {"Al_ex", FORBIDDEN_SYMBOLS}};
  for (const auto& [name, expected] : cases) EXPECT_EQ(Player::CheckName(name), expected) << name;
}

TEST(Stocks, StopAtTheirBoundsAndKeepRowsThatTheConfigsLack) {
  const auto stocks = New<Stocks>(test::MakeConfigs("ProtoStock stock/money: {}"));
  const uint32_t money = Configs::ID("@stock/money"), unknown = Configs::ID("@stock/withdrawn");
  test::LogCapture log;
  stocks->Load({{.id = 1, .amount = 7, .proto_id = unknown}, {.id = 2, .amount = UINT32_MAX - 1, .proto_id = money}});
  // The unknown row is the one thing complained about, and only once.
  EXPECT_EQ(log.errors.size() + log.warnings.size(), 1);

  stocks->Add(money, 5);
  EXPECT_EQ(stocks->GetAmount(money), UINT32_MAX);
  // The first step takes 4294967295 down to 2147483647, the second would pass zero and stops
  // there, and the third changes nothing.
  for (int i = 0; i < 3; ++i) stocks->Add(money, INT32_MIN);
  EXPECT_EQ(stocks->GetAmount(money), 0);

  std::vector<DataStock> rows;
  stocks->Save(rows);
  const auto kept = std::ranges::find(rows, unknown, &DataStock::proto_id);
  ASSERT_NE(kept, rows.end());
  EXPECT_EQ(kept->amount, 7);

  // A row's id at the top of the range, as a world from outside may hold, leaves a new stock the least free id.
  const auto others = New<Stocks>(test::MakeConfigs("ProtoStock stock/money: {}\nProtoStock stock/paws: {}"));
  others->Load({{.id = UINT32_MAX, .amount = 1, .proto_id = money}, {.id = 1, .amount = 7, .proto_id = unknown}});
  // Id 1 is taken by the row that the configs lack, which still counts. One past the highest id
  // would wrap round to 0.
  EXPECT_EQ(others->Get("@stock/paws")->id(), 2u);
}

TEST(PendingStock, AReservationIsReleasedOnceAndNeverBelowNothing) {
  constexpr uint32_t kCoins = 17;
  const test::LogCapture log;
  const Ref<PendingStock> reward = PendingStockUtil::Capture(kCoins, 100);
  const Ref<PendingStock> other = PendingStockUtil::Capture(kCoins, 40);
  EXPECT_EQ(PendingStockUtil::GetAmount(kCoins), 140u);
  // The second Dispose of the same reservation must do nothing: 140 less 100 leaves 40, and
  // another 100 would eat into the other reservation.
  for (int i = 0; i < 2; ++i) reward->Dispose();
  EXPECT_EQ(PendingStockUtil::GetAmount(kCoins), 40u);
  EXPECT_TRUE(log.errors.empty());

  // Made without Capture, so its 100 was never added to the total. Releasing it is logged, and the
  // total stops at 0 instead of wrapping.
  New<PendingStock>(kCoins, 100)->Dispose();
  EXPECT_THAT(
      log.errors,
      testing::ElementsAre(testing::HasSubstr(Format("Attempt to release 100 of {0} when only 40 accepted", kCoins))));
  EXPECT_EQ(PendingStockUtil::GetAmount(kCoins), 0u);
}

TEST(Memory, KeepsNumbersFlagsAndTextsThroughASave) {
  const auto make = [] {
    const Ref<Memory> memory = SceneObject::Create("memory")->AddComponent<Memory>();
    memory->Init();
    return memory;
  };
  // Two separate memories, so that the values read at the end can only have come through the rows.
  const Ref<Memory> before = make(), after = make();
  before->Add("visits", 2);
  // Adding to a variable sums its numbers, 2 + 0.5 = 2.5; the first Add found nothing and started
  // it.
  before->Add("visits", 0.5f);
  before->Set("seen", true);
  before->Set("name", std::string("Mochi"));
  std::vector<DataVar> rows;
  before->Save(rows);

  after->Load(rows);
  EXPECT_EQ(after->Get("visits").f(), 2.5f);
  EXPECT_EQ(after->Get("seen").i(), 1);
  EXPECT_EQ(after->Get("name").s(), "Mochi");
  EXPECT_THROW(after->Get("never set"), Exception);
}

TEST(Memory, SumsInSinglePrecisionAndReplacesWhatTheVariableHeld) {
  const Ref<Memory> memory = SceneObject::Create("memory")->AddComponent<Memory>();
  memory->Init();
  memory->Add("missing", 2.5f);
  EXPECT_EQ(memory->Get("missing"), memory::DynVal(2.5f));
  memory->Set("big", 16777216.0);
  // At 16777216, which is 2 to the power 24, single precision has no room for a tenth, so the sum
  // stays as it was; in double precision it would change.
  memory->Add("big", 0.1f);
  EXPECT_EQ(memory->Get("big").n(), 16777216.0);
  memory->Set("text", "hello");
  // A text cannot be summed, so the number takes its place.
  memory->Add("text", 1);
  EXPECT_EQ(memory->Get("text"), memory::DynVal(1));
}

TEST(Memory, FindsAVariableByItsHashAlone) {
  const Ref<Memory> memory = SceneObject::Create("memory")->AddComponent<Memory>();
  memory->Init();
  EXPECT_EQ(VarName(EnvVars::ADS_LAST_SHOW_TS).n, Hash::CRC20(EnvVars::ADS_LAST_SHOW_TS));
  EXPECT_EQ(VarName(5, "anything").n, 5u);
  // The text beside the hash plays no part in the lookup: the variable is found again by "flag".
  memory->Set(VarName(Hash::CRC20("flag"), "another text"), 3);
  EXPECT_EQ(memory->GetOr("flag", 0).i(), 3);
  memory->Unset("flag");
  EXPECT_FALSE(memory->IsSet("flag"));
  // Unsetting a variable that is no longer there is allowed and must not throw.
  memory->Unset("flag");
}

TEST(Memory, ValuesConvertAndPrintByTheirKind) {
  using memory::DynVal;
  EXPECT_EQ(DynVal(7).vec3(), Vec3(7, 7, 7));
  EXPECT_EQ(DynVal(true), DynVal(1));
  // All the components are compared, and a single number stands for the same value in each of
  // them.
  EXPECT_NE(DynVal(Vec3(1, 2, 3)), DynVal(1));
  EXPECT_EQ(DynVal(-3.7).i(), -3);
  // Conversion to unsigned stops at the ends of the range: below zero gives 0, and 1e20 gives the
  // maximum.
  EXPECT_EQ(DynVal(-3.7).u(), 0u);
  EXPECT_EQ(DynVal(1e20).u(), std::numeric_limits<uint32_t>::max());
  EXPECT_NE(DynVal(std::nan("")), DynVal(std::nan("")));
  EXPECT_EQ(DynVal::MakeList().ToString(), "<LIST>");
  EXPECT_EQ(DynVal("cat").Describe(), "(s)cat");
  EXPECT_EQ(DynVal(1.5).ToString(), "1.5;1.5;1.5;1.5");
  // Asking a number for its list gives null, but asking an object of another type throws.
  EXPECT_FALSE(DynVal(2).a());
  EXPECT_THROW(DynVal::MakeGeneric(New<Object>()).a(), Exception);
}

TEST(Memory, KeepsOnlyTheHashTheFirstPartAndATextInTheSave) {
  const Ref<Memory> memory = SceneObject::Create("memory")->AddComponent<Memory>();
  memory->Init();
  memory->Set("where", Vec3(1, 2, 3));
  memory->Set("empty", std::string());
  memory->Set("name", "Mochi");
  memory->Set("items", memory::DynVal::MakeList());
  std::vector<DataVar> rows;
  memory->Save(rows);
  // A second row for the same variable, placed after the first; the later one wins on loading.
  rows.push_back({.id = VarName("name").n, .str_value = "Tama"});

  memory->Load(rows);
  EXPECT_EQ(memory->Get("where").vec4(), Vec4(1, 0, 0, 0));
  // An empty text and a list leave nothing in the row that could bring them back, so both load as
  // zero.
  EXPECT_EQ(memory->Get("empty"), memory::DynVal::zero);
  EXPECT_EQ(memory->Get("items"), memory::DynVal::zero);
  EXPECT_EQ(memory->Get("name").s(), "Tama");
  EXPECT_EQ(memory->scope->vars().find(VarName("name").n)->second.key.s, "");
}

}  // namespace
}  // namespace mochi
