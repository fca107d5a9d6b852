/*
 * Tests how record classes turn into MessagePack bytes and back, and some helpers built on them.
 * One part walks the registry of types: each class is created, filled by a counter through its
 * field descriptions, written, read and compared. Those bytes are also pinned by size and CRC-32,
 * so the filler, the field order and the pinned table have to change together. The rest gives the
 * reader hand-written hex for cases that a filled record cannot show, such as arrays that end
 * early, foreign class ids and deep nesting. Some tests set the static hooks of MetaHelper, which
 * stay set for later calls.
 */
#include <cstring>
#include <iostream>
#include <map>

#include "config/billing.h"
#include "config/conditions.h"
#include "config/contests.h"
#include "config/downloads.h"
#include "config/m3_level.h"
#include "config/m3_settings.h"
#include "config/m3_tables.h"
#include "config/pets.h"
#include "config/record_extensions.h"
#include "config/sounds.h"
#include "config/stocks.h"
#include "config/wardrobe.h"
#include "core/hash.h"
#include "data/rpc/messages.h"
#include "data/runtime/autogen_bundle.h"
#include "data/runtime/meta_helper.h"
#include "data/runtime/record_bytes.h"
#include "data/runtime/record_type.h"
#include "data/saved/data_game.h"
#include "engine/base/exception.h"
#include "support/hex.h"

namespace mochi {
namespace {

using enum MetaIoError;
using test::FromHex;
using test::ToHex;

// Gives every field a value of its own, and every list two elements.
class Filler {
 public:
  // Walks the fields in the order in which the type lists them, so the counter gives the same
  // field the same value on every run. depth counts the lists around a record, not the records:
  // one held directly in another keeps its parent's depth.
  void Fill(const RecordType& type, void* record, int depth = 0) {
    for (const RecordField& field : type.fields()) Fill(field.type, field.In(record), depth);
  }

 private:
  // The value pointer is untyped, so the kind alone decides the cast. A field description whose
  // kind does not fit the member behind it would write through the wrong type.
  void Fill(const FieldType& type, void* value, int depth) {
    using Kind = FieldType::Kind;
    // Counts containers too, not just plain values. If the first field is a nested record, that
    // record takes 201 and its own first field gets 202. Moving this step into the cases would
    // shift the values and with them the pinned CRCs.
    ++next_;
    switch (type.kind) {
      // Keeps the low eight bits: 201 stays 201, while 256 is stored as 0.
      case Kind::U8: *static_cast<uint8_t*>(value) = static_cast<uint8_t>(next_); break;
      // Flips the default instead of using the counter, so a field that starts as true changes as
      // well.
      case Kind::Bool: *static_cast<bool*>(value) ^= true; break;
      case Kind::I32:
      case Kind::U32:
      // Copies the counter's four bytes, so fields of these three kinds must be four bytes wide.
      // An enum may get a number that names none of its values.
      case Kind::Enum: std::memcpy(value, &next_, sizeof next_); break;
      case Kind::Float: *static_cast<float*>(value) = static_cast<float>(next_); break;
      case Kind::Double: *static_cast<double*>(value) = next_; break;
      case Kind::String: *static_cast<std::string*>(value) = std::to_string(next_); break;
      case Kind::Record: Fill(type.record(), value, depth); break;
      // An element of varying class needs a concrete record to hold. It gets a ConfPitch with its
      // defaults, and the counter still moves on by one.
      case Kind::Varying: *static_cast<AnyRecord*>(value) = AnyRecord(ConfPitch().clone()); break;
      case Kind::List:
        // Appends to what the list holds by default, so such entries stay. Each element is filled
        // before the next is appended, so a list that moves its elements as it grows leaves no
        // stale pointer in use. The depth limit ends the walk for a record that holds a list of
        // its own class: with one such list, the levels get 2, 4, 8 and 16 records, and the lists
        // in the last 16 are left as they are.
        for (int i = 0; i < 2 && depth < 4; ++i) Fill(type.list->element, type.list->append(value), depth + 1);
    }
  }

  // The first value handed out is 201, which is above 127 and so takes two bytes, CC C9, in
  // MessagePack.
  int32_t next_ = 200;
};

// Round trip of each registered class. The count of 150 makes a class that drops out of the
// registry fail here, since the loop cannot miss what it is not given.
TEST(Records, EveryRegisteredClassIsCreatedWrittenReadClonedAndReset) {
  EXPECT_EQ(AutogenBundle::AllTypes().size(), 150u);
  for (const RecordType* type : AutogenBundle::AllTypes()) {
    SCOPED_TRACE(type->name());
    const auto record = AutogenBundle::createById(type->class_id());
    // typeid finds the dynamic type through a reference to a polymorphic object. Comparing that
    // type's name with the registered one catches an id that creates some other class.
    const IMetaStruct& created = *record;
    ASSERT_EQ(engine::ShortTypeName(typeid(created)), type->name());
    const Bytes defaults = ToBytes(*record);

    Filler().Fill(*type, record.get());
    // Uses a writer directly, so that the code returned by write is itself compared.
    MsgPackDataWriter writer;
    ASSERT_EQ(record->write(writer), SUCCESS);
    const Bytes filled = writer.TakeBytes();
    // If filling changed nothing, the comparisons below would prove nothing; only a class without
    // fields may stay equal to its defaults.
    EXPECT_TRUE(filled != defaults || type->fields().empty());

    // The clone is taken before the reset and compared after it: if it shared lists or nested
    // records with the original, the reset would show in its bytes. Reading the filled bytes into
    // the reset record must then bring every stored value back.
    const auto clone = record->clone();
    record->reset();
    EXPECT_EQ(ToBytes(*record), defaults);
    EXPECT_EQ(ToBytes(*clone), filled);
    EXPECT_EQ(FromBytes(filled, *record), SUCCESS);
    EXPECT_EQ(ToBytes(*record), filled);
  }
}

// The size and CRC-32 of each class's bytes as the test below writes them.
struct PinnedBytes {
  std::string_view name;
  size_t size;
  uint32_t crc;
};
// Rows are looked up by name, so their order is free. Classes of the same shape have the same
// numbers: ConfCountable, ConfCharsRange and ConfPrice each write an array header and the values
// 201 and 202, as 92 CC C9 CC CA, hence 5 bytes. A class without fields is the single byte 90.
constexpr PinnedBytes kPinnedBytes[] = {
    {"ProtoPhotoStudio", 57, 0xD6650DA7},
    {"NetResourceFile", 13, 0x652EEBDC},
    {"DataStatsClientConfig", 10, 0xE040DFB4},
    {"ProtoUpgrade", 86, 0x62B12672},
    {"ProtoStock", 64, 0x79795C85},
    {"ConfMatchThreeFeel", 51, 0x9B089577},
    {"ConfReward", 7121, 0xAACA96C3},
    {"ConfSpecialOffer", 227, 0xF9F50674},
    {"ConfMatchThreeTarget", 10, 0xD3805169},
    {"ConfHintsTable", 22, 0xC611943B},
    {"OldConfMatchThreeLevelInfo", 301, 0x0F3DC985},
    {"ConfDailyQuestElement", 23, 0xDEC911C3},
    {"ConfPushNotifications", 85, 0xEF53A5F7},
    {"ConfAds", 18, 0x906A4E88},
    {"ConfCharsRange", 5, 0xD3FFCCF0},
    {"ProtoSocial", 26, 0x1AD4A239},
    {"ConfMatchThreeLevel", 20, 0x1C523ED5},
    {"ConfPrice", 5, 0xD3FFCCF0},
    {"ConfLevel", 4, 0x4A4B7CCE},
    {"ConfStagePurchase", 12, 0xC8D5EF2C},
    {"ProtoMachThreeLevelTable", 59, 0x9F2221D9},
    {"ConfQuestTask", 66, 0x84E3B261},
    {"ConfResourceInfo", 15, 0x9D1696FE},
    {"ProtoValueBooster", 110, 0x870EF4EA},
    {"ConfClothesStoreSection", 19, 0x34503741},
    {"ConfDailyQuestStage", 221, 0x04BE5D11},
    {"ConfLevelReward", 16, 0xB81786B4},
    {"ConfBillingItem", 84, 0xEEABC8CC},
    {"ConfPurchase", 9, 0x948F9FCF},
    {"ConfEventChain", 14, 0xB7E6D84D},
    {"ProtoStuff", 117, 0x8989F0C3},
    {"ProtoCatNeedsTable", 91, 0x98A8DA59},
    {"Range", 7, 0xC0E6A2C4},
    {"ConfQuestDecor", 28, 0xE67E215E},
    {"ConfMatchThreeSlots", 78, 0x09E3E049},
    {"ConfCondition", 17, 0x98D7358A},
    {"ConfMessage", 42, 0xEB54811D},
    {"ConfSound", 57, 0xEC7A1EB3},
    {"ConfLocalizedText", 36, 0x070DB7C2},
    {"ConfI18NDict", 48, 0xC0F4A9A2},
    {"ConfSpecialOfferCondition", 6, 0xD7795E21},
    {"ConfDlcSummary", 260, 0x1A5B7613},
    {"ConfHomeSection", 50, 0xF5AB96F1},
    {"DataGame", 819, 0xBD3DA500},
    {"ProtoDressable", 107, 0x771B4670},
    {"ConfCollidedLayers", 8, 0xBE3089C4},
    {"ConfSoundEffect", 1, 0x220D7CC9},
    {"ConfChipPacks", 54, 0xFBD551F1},
    {"ConfTaskReward", 20, 0x162E8E13},
    {"ConfTipArrow", 20, 0xA3ED0B6C},
    {"ConfDailyQuestReward", 26, 0x2506C8FA},
    {"ConfEventChains", 36, 0x070DB7C2},
    {"ConfAffectionLevel", 7, 0x0A3926E8},
    {"ConfShare", 57, 0x684A33E7},
    {"ProtoPhotoStudioItem", 100, 0x8E71F836},
    {"ConfDlcPatch", 15, 0x54D79291},
    {"ConfUnicodeTable", 50, 0x6767F59F},
    {"ConfTutorial", 30, 0x96D28503},
    {"ConfContest", 78, 0x577973FD},
    {"ConfLocalizedString", 14, 0xB7E6D84D},
    {"ConfLevelHint", 8, 0x8E960ED8},
    {"ConfAtlasItem", 9, 0xEECF5CFF},
    {"ProtoInfiniteLife", 66, 0x788F974C},
    {"ConfInitState", 87, 0x3EDA05B9},
    {"ConfPhotoStudioSection", 19, 0x34503741},
    {"ConfCombination", 21, 0xA52515BE},
    {"ProtoMatchThreeSettings", 407, 0xD3AC4D4A},
    {"ConfQuestCommand", 12, 0x66237C44},
    {"ConfContestTable", 23, 0x9BFB967F},
    {"ConfRoomCondition", 7, 0x0A3926E8},
    {"ConfGoal", 17, 0xB6366419},
    {"ConfUILockTable", 48, 0xCFC975B7},
    {"ConfTip", 38, 0x80D96289},
    {"ConfLives", 199, 0x2D847089},
    {"Vec2", 11, 0x03A58EAA},
    {"ConfAssets", 57, 0xA590CFC2},
    {"ConfChipVictoryReward", 8, 0x293A505B},
    {"DataGemsLogState", 38, 0xF5552360},
    {"ConfMessages", 103, 0xBAA39DFB},
    {"ConfBilling", 911, 0xB74D0D50},
    {"ProtoBooster", 107, 0x992C8EDE},
    {"ProtoAnimationTriggersLists", 47, 0xD7988D8B},
    {"ConfModifier", 9, 0xAA1595AE},
    {"ProtoClothesStore", 57, 0xD6650DA7},
    {"ConfTagsFilter", 19, 0x92A8EC18},
    {"ConfQuest", 142, 0xF8F6EE94},
    {"ConfMatchThreeLevelInfo", 307, 0x7D4F7601},
    {"ProtoFood", 95, 0xDFF1C802},
    {"ConfBillingGroup", 209, 0x9A39BD55},
    {"ConfDlcItem", 56, 0x21EDD1F5},
    {"ConfFleaContest", 94, 0x5D6A2720},
    {"ConfBlockButterflyOption", 17, 0x2D1A4AD2},
    {"ConfCountable", 5, 0xD3FFCCF0},
    {"ConfContestCondition", 12, 0xEC2F52CE},
    {"ConfBomb", 24, 0x5D5BD92A},
    {"ConfUnicodeTableEntry", 21, 0xC8E22A16},
    {"float2", 11, 0x03A58EAA},
    {"ConfDecorLook", 9, 0xEECF5CFF},
    {"ConfBase", 7, 0x08B40C68},
    {"ConfFeaturesForTestTable", 31, 0xDD96DA35},
    {"ProtoRoomCustomizer", 103, 0x7FDD958E},
    {"ProtoFoodStore", 50, 0x056D9D15},
    {"ConfBlocker", 22, 0x3E908116},
    {"ConfGameSettings", 122, 0x4672D868},
    {"ProtoDecorTable", 119, 0x5331D488},
    {"ConfTestLevelsGroup", 8, 0xE6C62F72},
    {"ProtoPetTableItem", 10, 0xC4B05354},
    {"ConfDlcGroup", 118, 0xA5DB8039},
    {"ProtoSpecial", 64, 0x2158AB02},
    {"ConfPushNotificationTexts", 33, 0x33AA7461},
    {"ConfTipsTable", 101, 0x5704139F},
    {"ConfDailyQuest", 469, 0xD356B81C},
    {"ConfStandaloneScript", 14, 0x52F39F36},
    {"ProtoDecor", 136, 0x7E2466E9},
    {"ConfAnimationWeight", 10, 0x121CACB6},
    {"ConfUI", 15, 0x4D5B14FF},
    {"ProtoPetTable", 48, 0x0C4544BF},
    {"ConfCharacter", 32, 0x25E19441},
    {"ConfQuestsTable", 387, 0x03B16EAD},
    {"ProtoHome", 36, 0xE4FE1012},
    {"ConfSpecialSetup", 22, 0xC760B238},
    {"ConfSoundFxPresets", 88, 0xA91C8745},
    {"ConfUILockItem", 20, 0x8C721487},
    {"ConfChipInfo", 15, 0x60BFC2BA},
    {"ConfDecorPlacementSettings", 47, 0x6ADF4E05},
    {"ConfTestLevelsGroupsTable", 43, 0x15767D36},
    {"ConfBillingMapping", 44, 0xFE4C3A54},
    {"ConfI18NMsg", 18, 0x0AC48F9F},
    {"ProtoToy", 145, 0x2782478B},
    {"ProtoCoveredDecor", 13, 0xD25FD46B},
    {"ProtoScript", 25, 0x960A42F0},
    {"ConfAnimationTriggersSet", 14, 0xB7E6D84D},
    {"ConfPitch", 13, 0xA95EB1E1},
    {"ConfLock", 15, 0xE0E63E09},
    {"ProtoBase", 18, 0x3BE0EEC0},
    {"ProtoPet", 79, 0x0955B1EE},
    {"ConfFeatureForTest", 6, 0xD7795E21},
    {"ProtoLevelingTable", 51, 0xEF898B05},
    {"ConfDecorSection", 23, 0x7284D644},
    {"ConfSoundFxPreset", 40, 0x3CB68746},
    {"ConfHint", 63, 0x3C207E9F},
    {"DataWorld", 806, 0x85C68681},
    {"ConfBillingForCurrency", 18, 0xD5218A97},
    {"ConfExternalConfigBundleInfo", 21, 0xAD41AEB4},
    {"ConfDailyQuestTask", 26, 0x2506C8FA},
    {"ProtoLoveGameParticleSystem", 20, 0x33F79C05},
    {"ConfMixInfo", 10, 0xF58289B6},
    {"ProtoMatchThreeStore", 82, 0xED82340D},
    {"ConfRewardIcons", 19, 0x92A8EC18},
    {"ProtoRoom", 266, 0x37A02747},
    {"RPC_REQ_CREATE_PLAYER", 9, 0x5D4E6988},
    {"RPC_RSP_CREATE_PLAYER", 9, 0xBCB51C30},
    {"RPC_REQ_SYS_INFO", 5, 0xDCED4861},
    {"RPC_RSP_SYS_INFO", 34, 0x9F9DB4BD},
    {"RPC_REQ_GET_TIME", 1, 0x220D7CC9},
    {"RPC_RSP_GET_TIME", 3, 0x8667E983},
    {"RPC_REQ_SAVE_WORLD", 819, 0xED112EEE},
    {"RPC_RSP_SAVE_WORLD", 6, 0xD7795E21},
    {"RPC_REQ_RESTORE_WORLD", 12, 0xB5EDA385},
    {"RPC_RSP_RESTORE_WORLD", 823, 0xE683DA5F},
    {"RPC_REQ_RESTORE_GAME_BY_PLR_ID", 14, 0xD8A28557},
    {"RPC_RSP_RESTORE_GAME_BY_PLR_ID", 823, 0xE683DA5F},
    {"RPC_REQ_LOGIN", 5, 0xDCED4861},
    {"RPC_RSP_LOGIN", 7, 0x682EF427},
    {"RPC_REQ_SAVE_GPLUS", 11, 0x1A574027},
    {"RPC_RSP_SAVE_GPLUS", 5, 0xD3FFCCF0},
    {"RPC_REQ_GET_PENDINGS", 5, 0xDCED4861},
    {"RPC_RSP_GET_PENDINGS", 1723, 0x32BC2742},
    {"RPC_REQ_APPLY_PENDING", 7, 0x682EF427},
    {"RPC_RSP_APPLY_PENDING", 3, 0x8667E983},
};

// Saved games, the server and the packed bundles hold these bytes, so every record class is written here with a value
// in each field, and pinned class by class: a changed byte anywhere, in a form or in the order of the fields, names
// its record.
TEST(Records, EveryClassKeepsTheBytesThatItStores) {
  // A copy of the registry's list, to which the RPC messages are added by hand because the
  // registry does not hold them. A new message needs an entry here as well as a pinned row.
  std::vector<const RecordType*> types = AutogenBundle::AllTypes();
  for (const RecordType* message : {&RPC_REQ_CREATE_PLAYER::Type(),
                                    &RPC_RSP_CREATE_PLAYER::Type(),
                                    &RPC_REQ_SYS_INFO::Type(),
                                    &RPC_RSP_SYS_INFO::Type(),
                                    &RPC_REQ_GET_TIME::Type(),
                                    &RPC_RSP_GET_TIME::Type(),
                                    &RPC_REQ_SAVE_WORLD::Type(),
                                    &RPC_RSP_SAVE_WORLD::Type(),
                                    &RPC_REQ_RESTORE_WORLD::Type(),
                                    &RPC_RSP_RESTORE_WORLD::Type(),
                                    &RPC_REQ_RESTORE_GAME_BY_PLR_ID::Type(),
                                    &RPC_RSP_RESTORE_GAME_BY_PLR_ID::Type(),
                                    &RPC_REQ_LOGIN::Type(),
                                    &RPC_RSP_LOGIN::Type(),
                                    &RPC_REQ_SAVE_GPLUS::Type(),
                                    &RPC_RSP_SAVE_GPLUS::Type(),
                                    &RPC_REQ_GET_PENDINGS::Type(),
                                    &RPC_RSP_GET_PENDINGS::Type(),
                                    &RPC_REQ_APPLY_PENDING::Type(),
                                    &RPC_RSP_APPLY_PENDING::Type()}) {
    types.push_back(message);
  }
  // The map points into the constant table, so erasing an entry leaves its row usable. For a
  // second row of the same name emplace keeps the first and returns false, which counts as a
  // failure.
  std::map<std::string_view, const PinnedBytes*> pinned;
  for (const PinnedBytes& each : kPinnedBytes) EXPECT_TRUE(pinned.emplace(each.name, &each).second) << each.name;
  std::string table;  // To paste over the pinned one once a change is meant.
  for (const RecordType* type : types) {
    const auto record = type->Create();
    // A new Filler for each class starts the count at 201 again, so adding or moving a class
    // leaves the bytes of the others alone.
    Filler().Fill(*type, record.get());
    const Bytes bytes = ToBytes(*record);
    // Size and CRC go into one text, so a mismatch shows both numbers of both sides in a single
    // failure.
    const std::string written = ::fmt::format("{} bytes, CRC {:08X}", bytes.size(), Hash::CRC32(bytes));
    // Added before the lookup, so classes that are not pinned get a line too. Doubled braces print
    // as single ones, which gives lines in the form of the rows above, like {"ConfLevel", 4,
    // 0x4A4B7CCE}.
    table += ::fmt::format("{{\"{}\", {}, 0x{:08X}}},\n", type->name(), bytes.size(), Hash::CRC32(bytes));
    const auto found = pinned.find(type->name());
    if (found == pinned.end()) {
      ADD_FAILURE() << type->name() << " is not pinned: " << written;
      continue;
    }
    const PinnedBytes& expected = *found->second;
    EXPECT_EQ(written, ::fmt::format("{} bytes, CRC {:08X}", expected.size, expected.crc)) << type->name();
    // What is left after the loop are rows without a class. Erasing also means that a second type
    // of the same name finds nothing and is reported as not pinned.
    pinned.erase(found);
  }
  for (const auto& [name, gone] : pinned) ADD_FAILURE() << name << " is pinned but is no record class";
  if (HasFailure()) std::cout << table;
}

// Hands every call on, so that records take the walk that is made for any reader or writer.
class ForwardingWriter final : public IDataWriter {
 public:
  MetaIoError WriteU8(uint8_t value) override { return to.WriteU8(value); }
  MetaIoError WriteI32(int32_t value) override { return to.WriteI32(value); }
  MetaIoError WriteU32(uint32_t value) override { return to.WriteU32(value); }
  MetaIoError WriteBool(bool value) override { return to.WriteBool(value); }
  MetaIoError WriteFloat(float value) override { return to.WriteFloat(value); }
  MetaIoError WriteDouble(double value) override { return to.WriteDouble(value); }
  MetaIoError WriteString(std::string_view value) override { return to.WriteString(value); }
  MetaIoError BeginArray(int32_t size) override { return to.BeginArray(size); }
  MetaIoError EndArray() override { return to.EndArray(); }

  // Public, so that a test can take the bytes out once the record is written.
  MsgPackDataWriter to;
};

// The same for reading. Values and codes of the inner reader are passed on unchanged, bytes_left
// included, so an error such as DATA_MISSING has to come out of the record just as it would
// without the wrapper.
class ForwardingReader final : public IDataReader {
 public:
  explicit ForwardingReader(ByteView bytes) : from(bytes) {}

  MetaIoError ReadU8(uint8_t& value) override { return from.ReadU8(value); }
  MetaIoError ReadI32(int32_t& value) override { return from.ReadI32(value); }
  MetaIoError ReadU32(uint32_t& value) override { return from.ReadU32(value); }
  MetaIoError ReadBool(bool& value) override { return from.ReadBool(value); }
  MetaIoError ReadFloat(float& value) override { return from.ReadFloat(value); }
  MetaIoError ReadDouble(double& value) override { return from.ReadDouble(value); }
  MetaIoError ReadString(std::string& value) override { return from.ReadString(value); }
  MetaIoError BeginArray() override { return from.BeginArray(); }
  MetaIoError GetArraySize(int32_t& size) override { return from.GetArraySize(size); }
  MetaIoError EndArray() override { return from.EndArray(); }
  size_t bytes_left() const override { return from.bytes_left(); }

  MsgPackDataReader from;
};

// Both directions must agree with the direct path: the forwarded writer has to give the bytes of
// ToBytes, and a record read through the forwarding reader has to write them again. The records
// are filled first, so that lists and nested records pass through the wrappers too.
TEST(Records, AnyReaderAndWriterAreCalledAsTheMessagePackOnesAre) {
  for (const RecordType* type : AutogenBundle::AllTypes()) {
    SCOPED_TRACE(type->name());
    const auto record = type->Create();
    Filler().Fill(*type, record.get());
    const Bytes bytes = ToBytes(*record);
    ForwardingWriter writer;
    ASSERT_EQ(record->write(writer), SUCCESS);
    EXPECT_EQ(writer.to.TakeBytes(), bytes);

    const auto read = type->Create();
    ForwardingReader reader(bytes);
    ASSERT_EQ(read->read(reader), SUCCESS);
    EXPECT_EQ(ToBytes(*read), bytes);
  }

  // A world whose optional fields end early, and one with a row cut short.
  for (const auto& [hex, error] : {std::pair{"98 97 00 00 03 00 A0 00 A0 90 90 90 90 90 90 90", SUCCESS},
                                   {"99 97 00 00 03 00 A0 00 A0 90 90 90 90 90 90 90 91 92 00 00", DATA_MISSING}}) {
    // In the first text the header 98 announces eight values: an array of seven, then seven empty
    // lists. In the second, 99 adds a ninth, a list with one row of two values, 92 00 00. The
    // world may end before that list, but a row that is there has to be complete.
    const Bytes bytes = FromHex(hex);
    ForwardingReader reader(bytes);
    DataWorld world;
    EXPECT_EQ(world.read(reader), error) << hex;
  }
}

// The ids are stored with the elements of lists of varying class, so they are pinned as numbers:
// 176178415 is 0x0A8044EF, which appears as CE 0A 80 44 EF in the preset test below. For an id
// without a registered class createById gives null and does not throw.
TEST(Records, ClassIdsAreHashesOfTheNames) {
  const std::pair<uint32_t, const char*> cases[] = {
      {176178415, "ConfBase"}, {21691466, "ProtoMachThreeLevelTable"}, {121237325, "Vec2"}, {59245739, "DataGame"}};
  for (const auto& [id, name] : cases) EXPECT_EQ(AutogenBundle::id2type(id)->name(), name);
  for (const uint32_t id : {0u, 61947770u /* RPC_REQ_LOGIN */, 37057113u /* ConfScript */}) {
    EXPECT_EQ(AutogenBundle::createById(id), nullptr);
  }
}

// For each number of leading values, from none to all: how a record that ends there reads. 'y' it does, 'n' a value
// is missing, '0' a nested record is.
template <class Record>
std::string Endings() {
  // Takes the header off a default record: one byte for up to 15 values, or DC and a two-byte
  // length from 16 on.
  const Bytes whole = ToBytes(Record());
  const bool is_long = whole[0] == 0xDC;
  const Bytes values(whole.begin() + (is_long ? 3 : 1), whole.end());
  std::string endings;
  // Each pass puts a new header before all of the value bytes, so only the announced count ends
  // the record, and the bytes left over behind it must not matter. The loop includes the full
  // count, so the result is one character longer than the field list.
  for (size_t count = 0; count <= Record::Type().fields().size(); ++count) {
    // The long length is big-endian with its high byte fixed at 0, which covers counts up to 255:
    // sixteen becomes DC 00 10.
    Bytes cut = count < 16 ? Bytes{static_cast<uint8_t>(0x90 + count)} : Bytes{0xDC, 0, static_cast<uint8_t>(count)};
    cut.insert(cut.end(), values.begin(), values.end());
    Record record;
    const MetaIoError error = FromBytes(cut, record);
    endings += error == SUCCESS ? 'y' : error == DATA_MISSING ? 'n' : error == DATA_MISSING0 ? '0' : '?';
  }
  return endings;
}

// The character at place k, counted from zero, tells what happens when field k is the first one
// missing. ProtoPhotoStudioItem gives 17 characters for 16 fields: places 5 to 7 are nested
// records, the y at place 15 shows that the last field is optional, and the y at 16 is the whole
// record. ConfLives has a single y, so all eight of its fields are needed.
TEST(Records, OnlyTheLastFieldsMarkedOptionalMayBeLeftOff) {
  EXPECT_EQ(Endings<ProtoPhotoStudioItem>(), "nnnnn000nn00nnnyy");
  EXPECT_EQ(Endings<ProtoPet>(), "nnnnnnn000000yy");
  EXPECT_EQ(Endings<ConfLives>(), "nnnn0000y");
  EXPECT_EQ(Endings<ConfMatchThreeLevelInfo>(), "nnnnnnnnnnnnnnnnnnnnnnnny");
}

// 9F announces 15 values. The description list, 91 A1 64, closes the fields of one class, and the
// name list, 91 A1 6E, those of the next; the booster's own value comes last as FF, which is -1 in
// one byte. 92 00 65 is the default price with its amount of 101. The array opened by 96 has six
// values, the sixth being 93 00 00 00.
TEST(Records, InheritedFieldsComeFirstAndTextListsLastInTheirClass) {
  ProtoValueBooster booster;
  booster._description_list = {"d"};
  booster._localized_name_list = {"n"};
  booster.value = -1;
  const std::string error_icon = "92 A5 65 72 72 6F 72 A0 ";
  EXPECT_EQ(ToHex(ToBytes(booster)), "9F 00 A0 90 A0 A0 92 00 65 92 A0 A0 92 " + error_icon + error_icon +
                                         "91 A1 64 A0 A0 " + error_icon + "96 00 00 00 00 00 93 00 00 00 91 A1 6E FF");
}

// Bundles made elsewhere hold these arrays, so their lengths are part of the format.
TEST(Records, ConfigEntriesKeepTheLengthsThatBundlesStore) {
  const std::pair<const char*, size_t> lengths[] = {{"ConfBase", 2},
                                                    {"ConfCountable", 2},
                                                    {"ConfAtlasItem", 2},
                                                    {"ConfCharsRange", 2},
                                                    {"ConfAssets", 6},
                                                    {"ConfResourceInfo", 2},
                                                    {"ConfDlcSummary", 3},
                                                    {"ConfDlcGroup", 2},
                                                    {"ConfDlcItem", 7},
                                                    {"ConfDlcPatch", 5},
                                                    {"ConfExternalConfigBundleInfo", 6},
                                                    {"ConfI18NDict", 4},
                                                    {"ConfI18NMsg", 3},
                                                    {"ConfCombination", 7},
                                                    {"ConfChipInfo", 4},
                                                    {"ConfBlocker", 7},
                                                    {"ConfGoal", 5},
                                                    {"ConfBomb", 4},
                                                    {"ConfBlockButterflyOption", 3},
                                                    {"ConfChipVictoryReward", 2},
                                                    {"ConfChipPacks", 8},
                                                    {"ConfHint", 7},
                                                    {"ConfHintsTable", 5},
                                                    {"ConfCollidedLayers", 1},
                                                    {"ConfDecorPlacementSettings", 7},
                                                    {"ConfDecorLook", 2},
                                                    {"ConfDecorSection", 5},
                                                    {"ConfHomeSection", 2},
                                                    {"ConfClothesStoreSection", 3},
                                                    {"ConfAnimationTriggersSet", 2},
                                                    {"ConfCharacter", 6},
                                                    {"ConfCondition", 6},
                                                    {"ConfAnimationWeight", 2},
                                                    {"ConfAffectionLevel", 3},
                                                    {"ConfGameSettings", 14},
                                                    {"ConfInitState", 8},
                                                    {"ConfContestTable", 5},
                                                    {"ConfContest", 9},
                                                    {"ConfFleaContest", 12},
                                                    {"ConfContestCondition", 4},
                                                    {"ConfDailyQuest", 5},
                                                    {"ConfDailyQuestStage", 6},
                                                    {"ConfDailyQuestElement", 5},
                                                    {"ConfDailyQuestTask", 6},
                                                    {"ConfDailyQuestReward", 6},
                                                    {"ConfBilling", 4},
                                                    {"ConfBillingGroup", 7},
                                                    {"ConfBillingItem", 14},
                                                    {"ConfBillingMapping", 3},
                                                    {"ConfBillingForCurrency", 6},
                                                    {"ConfAds", 5},
                                                    {"ConfEventChain", 2},
                                                    {"ConfEventChains", 3},
                                                    {"ConfFeatureForTest", 2},
                                                    {"ConfFeaturesForTestTable", 5}};
  for (const auto& [name, length] : lengths) {
    const RecordType* type = AutogenBundle::FindByName(name);
    // Stops the test at a name that is not registered, because the lines after it use the type.
    ASSERT_NE(type, nullptr) << name;
    EXPECT_EQ(type->fields().size(), length) << name;
    // Only the newest field of the external bundle's description may be left out.
    const bool last_is_optional = type->fields().back().marks.optional;
    EXPECT_EQ(last_is_optional, type->name() == "ConfExternalConfigBundleInfo") << name;
  }

  ConfExternalConfigBundleInfo meta;
  // Five values for six fields: the fifth, CA 3F 80 00 00, is the float 1.0, and only the optional
  // field is missing. With four values a required one is missing too.
  EXPECT_EQ(FromBytes(FromHex("95 00 A0 00 00 CA 3F 80 00 00"), meta), SUCCESS);
  EXPECT_EQ(meta.required_client_ver, 1.0f);
  EXPECT_EQ(FromBytes(FromHex("94 00 A0 00 00"), meta), DATA_MISSING);

  // A flea contest without its spawn ranges, and one cut off before its goal.
  ConfFleaContest flea;
  // The code tells the kind of the first missing field. Ten values end before a nested record,
  // hence DATA_MISSING0; nine end before a plain number, hence DATA_MISSING.
  EXPECT_EQ(FromBytes(FromHex("9A 00 A0 90 A0 01 90 90 00 90 05"), flea), DATA_MISSING0);
  EXPECT_EQ(FromBytes(FromHex("99 00 A0 90 A0 01 90 90 00 90"), flea), DATA_MISSING);

  // An unsigned crc above the signed range reads as negative.
  ConfDlcItem dlc;
  // FF FF FF FB is 4294967291, five less than 2^32, so the same 32 bits read as signed give -5.
  EXPECT_EQ(FromBytes(FromHex("97 A0 A0 CE FF FF FF FB 00 00 90 90"), dlc), SUCCESS);
  EXPECT_EQ(dlc.crc, -5);

  // Defaults belong to new records only: stored values replace them, empty ones too.
  ConfCombination combination;
  ConfClothesStoreSection section;
  // The defaults are checked before the reads; otherwise the empty strings afterwards would not
  // show that anything was replaced.
  EXPECT_EQ(combination.chip_type + " " + section.name, "SimpleChip Untitled");
  EXPECT_EQ(FromBytes(FromHex("97 00 00 00 00 00 A0 A0"), combination), SUCCESS);
  EXPECT_EQ(FromBytes(FromHex("93 A0 92 A0 A0 90"), section), SUCCESS);
  EXPECT_EQ(combination.chip_type + section.name, "");
}

// ProtoFood derives from ProtoStock, so a stock can take its share of a food's fields. The other
// way round, a food has fields that a stock cannot supply, and copy throws.
TEST(Records, CopyTakesOnlyItsOwnClassOrADerivedOne) {
  ProtoStock stock;
  ProtoFood food;
  food.name = "Fish";
  stock.copy(food);
  EXPECT_EQ(stock.name, "Fish");
  EXPECT_THROW(food.copy(stock), engine::Exception);
}

TEST(Records, ListElementsOfVaryingClassKeepIt) {
  ConfSoundFxPreset preset;
  preset.fx = {ConfPitch(), ConfSoundEffect()};
  // Copying the preset clones its elements, so the two lists hold different objects of the same
  // classes.
  const ConfSoundFxPreset copy = preset;
  EXPECT_NE(copy.fx[0].get(), preset.fx[0].get());
  // Inside such a list the class id is the first value of the element's array: 94 covers the id
  // and the three fields of ConfPitch, 91 the id of ConfSoundEffect alone. Outside a list a
  // ConfPitch is written without the id.
  EXPECT_EQ(ToHex(ToBytes(copy)), "92 A0 92 94 CE 0D 85 24 44 CA 3F 80 00 00 CA 3F 80 00 00 00 91 CE 04 74 BB 60");

  std::string warning;
  MetaHelper::LogWarn = [&](const std::string& text) { warning = text; };
  // An id that belongs to no class ends in an error code, with a warning that gives the id.
  EXPECT_EQ(FromBytes(FromHex("92 A0 91 91 00"), preset), TYPE_DONT_MATCH);
  EXPECT_EQ(warning, "Could not create struct: 0");
  // This id is registered, as that of ConfBase, but the list cannot hold that class. This case
  // throws instead of returning a code.
  const Bytes with_a_conf_base = FromHex("92 A0 91 93 CE 0A 80 44 EF 00 A0");
  EXPECT_THROW(std::ignore = FromBytes(with_a_conf_base, preset), engine::Exception);
}

TEST(Records, EndlessNestingFailsAndLeavesTheReaderSound) {
  // Eight announced values, of which six are zeros and the seventh is a list of one element; the
  // next copy of these bytes is that element. The 100,000 copies make 800,000 bytes in which no
  // level is ever completed, and reading them has to end in an error code, not in an exhausted
  // call stack.
  const Bytes level = FromHex("98 00 00 00 00 00 00 91");
  Bytes nested;
  for (int i = 0; i < 100'000; ++i) nested.insert(nested.end(), level.begin(), level.end());
  ConfReward reward;
  EXPECT_EQ(FromBytes(nested, reward), FAIL_READ);
  // Reads into the same reward, so state left over from the failed read would show here.
  EXPECT_EQ(FromBytes(ToBytes(ConfReward()), reward), SUCCESS);
}

TEST(Records, AScriptsLiveFunctionIsNeverStored) {
  ConfScript script{.nodes = {1, 2}, .fct = {engine::New<engine::Object>()}};
  // The function leaves an empty list, 90, in its place, so the array keeps its two values. It
  // does count for the id, which differs from that of a script with the same nodes and no
  // function.
  EXPECT_EQ(ToHex(ToBytes(script)), "92 92 01 02 90");
  EXPECT_NE(GameExtensions::GetId(script), GameExtensions::GetId({.nodes = {1, 2}}));
  // An entry stored in the second list is accepted on reading, yet the script counts as empty
  // afterwards, as do nodes that are all zero.
  EXPECT_EQ(FromBytes(FromHex("92 92 00 00 91 07"), script), SUCCESS);
  EXPECT_TRUE(GameExtensions::IsEmpty(script));
}

TEST(Records, LocalisedTextPrefersTheTextThenThePluralThenTheList) {
  // Each hook marks its result in its own way, so the returned text shows which path str took.
  // With no text and no entries, the list hook is called with a list of size 0.
  MetaHelper::L_T = [](const std::string& text) { return "T:" + text; };
  MetaHelper::L_FromList = [](const auto& list) { return "list of " + std::to_string(list.size()); };
  ConfLocalizedString text;
  EXPECT_EQ(text.str(), "list of 0");

  text._str_list = {"#", "cat", "cats"};
  // The first entry is the mark, the second the singular and the third the plural: an n of 1 picks
  // index 1, any other number index 2. This hook reads list[0], so it needs a list with at least
  // one entry.
  MetaHelper::L_IsPlural = [](const auto& list, const std::string& mark) { return list[0] == mark; };
  MetaHelper::L_Pluralize = [](const auto& list, double n) { return list[n == 1 ? 1 : 2]; };
  EXPECT_EQ(text.str(1), "cat");
  // The list stays filled, so this shows that the text wins over it.
  text._str = "Share";
  EXPECT_EQ(text.str(), "T:Share");
}

// An empty filter lets even an item without tags pass. Once include has entries, one of them must
// be among the tags, so an item without tags fails, while an unlisted tag such as soft does no
// harm. An excluded tag decides against the item even when an included one is present.
TEST(Records, TagFilterNeedsOneIncludedTagAndNoExcludedOne) {
  using Tags = std::vector<std::string>;
  ConfTagsFilter filter;
  EXPECT_TRUE(filter.Passes({}));
  filter.include = {"sofa", "bed"};
  filter.exclude = {"dirty"};
  EXPECT_FALSE(filter.Passes({}));
  EXPECT_TRUE(filter.Passes(Tags{"soft", "bed"}));
  EXPECT_FALSE(filter.Passes(Tags{"bed", "dirty"}));
}

// As gives an empty reference when the entry is of another class. Part points at a member inside
// the entry but keeps the whole entry alive, so the price can still be read after entry lets go of
// it; 101 is the default amount. Dereferencing the emptied reference throws instead of following a
// null pointer.
TEST(ConfRef, APartKeepsItsWholeEntryAndUnsetThrows) {
  ConfRef<ProtoBase> entry = MakeConf(ProtoFood());
  EXPECT_FALSE(entry.As<ProtoBooster>());
  const ConfRef<ConfPrice> price = entry.Part(entry.As<ProtoStock>()->price);
  entry = nullptr;
  EXPECT_EQ(price->amount, 101u);
  EXPECT_THROW(*entry, engine::Exception);
}

}  // namespace
}  // namespace mochi
