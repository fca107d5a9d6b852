/*
 * Tests the MessagePack writer and reader on their own, with the bytes given in hex. Both keep
 * count of the items left in each open array, and that bookkeeping decides which calls succeed;
 * the writer's top level takes a single value. Errors come back as codes, while bytes and values
 * are compared separately, because a refused call may still have written or changed something.
 */
#include "data/runtime/meta_helper.h"
#include "data/runtime/msgpack_reader.h"
#include "data/runtime/msgpack_writer.h"
#include "data/runtime/record_type.h"
#include "data/saved/player_rows.h"
#include "engine/base/exception.h"
#include "support/hex.h"

namespace mochi {
namespace {

using enum MetaIoError;
using test::FromHex;
using test::ToHex;

template <class Parameter, class T>
std::string Written(MetaIoError (MsgPackDataWriter::*write)(Parameter), const T& value) {
  MsgPackDataWriter writer;
  EXPECT_EQ((writer.*write)(value), SUCCESS);
  return ToHex(writer.bytes());
}

// The value read over `value`, or the name of the error and what was left in it.
template <class T>
std::string Read(MetaIoError (MsgPackDataReader::*read)(T&), const std::string& hex,
                 std::type_identity_t<T> value = {}) {
  // T is deduced from the method alone, so a plain 7 or a literal can stand for the old value.
  // That value shows what a failed read does to its target.
  const Bytes bytes = FromHex(hex);
  MsgPackDataReader reader(bytes);
  const MetaIoError error = (reader.*read)(value);
  return error == SUCCESS ? ::fmt::format("{}", value) : ::fmt::format("{} {}", engine::EnumName(error), value);
}

TEST(MsgPackWriter, GivesEachIntegerTheShortestFormOfItsSignedness) {
  // A signed value stays in the signed family even where an unsigned form would be shorter: 200
  // takes D1 and two bytes, not CC and one. The single-byte form covers -32 to 127; -33 and 128
  // are the first values on either side that need a type byte.
  const std::pair<int32_t, const char*> signed_cases[] = {{127, "7F"},
                                                          {-32, "E0"},
                                                          {-33, "D0 DF"},
                                                          {-128, "D0 80"},
                                                          {128, "D1 00 80"},
                                                          {200, "D1 00 C8"},
                                                          {-129, "D1 FF 7F"},
                                                          {32767, "D1 7F FF"},
                                                          {-32768, "D1 80 00"},
                                                          {32768, "D2 00 00 80 00"},
                                                          {INT32_MIN, "D2 80 00 00 00"}};
  for (const auto& [value, hex] : signed_cases) EXPECT_EQ(Written(&MsgPackDataWriter::WriteI32, value), hex);

  const std::pair<uint32_t, const char*> unsigned_cases[] = {
      {127, "7F"}, {128, "CC 80"}, {256, "CD 01 00"}, {65535, "CD FF FF"}, {65536, "CE 00 01 00 00"}};
  for (const auto& [value, hex] : unsigned_cases) EXPECT_EQ(Written(&MsgPackDataWriter::WriteU32, value), hex);
}

TEST(MsgPackWriter, KeepsToTheOldDialect) {
  using W = MsgPackDataWriter;
  EXPECT_EQ(Written(&W::WriteBool, true), "01");
  EXPECT_EQ(Written(&W::WriteFloat, 1.0f), "CA 3F 80 00 00");
  EXPECT_EQ(Written(&W::WriteDouble, -2.0), "CB C0 00 00 00 00 00 00 00");
  EXPECT_EQ(Written(&W::WriteString, ""), "A0");
  EXPECT_EQ(Written(&W::WriteString, "я"), "A2 D1 8F");
  EXPECT_THAT(Written(&W::WriteString, std::string(31, 'a')), testing::StartsWith("BF 61"));
  // At 40 bytes the writer goes to the two-byte length DA, although the format also has a one-byte
  // length, D9, on which the reader throws in a later test. Lengths count bytes, so the single
  // letter above has length 2.
  EXPECT_THAT(Written(&W::WriteString, std::string(40, 'a')), testing::StartsWith("DA 00 28 61"));
  EXPECT_THAT(Written(&W::WriteString, std::string(65536, 'a')), testing::StartsWith("DB 00 01 00 00 61"));
  EXPECT_EQ(Written(&W::BeginArray, 15), "9F");
  EXPECT_EQ(Written(&W::BeginArray, 16), "DC 00 10");
}

TEST(MsgPackWriter, HoldsArraysToTheirAnnouncedSize) {
  MsgPackDataWriter writer;
  EXPECT_EQ(writer.EndArray(), ARRAY_STACK_IS_EMPTY);
  writer.BeginArray(2);
  writer.WriteI32(1);
  // Closing an array with a slot unused reports it but still closes it, so the next value lands on
  // the top level, which the array has already filled.
  EXPECT_EQ(writer.EndArray(), HAS_LEFT_SPACE);
  EXPECT_EQ(writer.WriteI32(1), NO_SPACE_LEFT_IN_ARRAY) << "a second top-level value";

  // A value that finds its array full is in the stream all the same; an array that does is not.
  writer.Clear();
  writer.BeginArray(1);
  EXPECT_EQ(writer.WriteI32(1), SUCCESS);
  EXPECT_EQ(writer.BeginArray(0), NO_SPACE_LEFT_IN_ARRAY);
  EXPECT_EQ(ToHex(writer.bytes()), "91 01");
  writer.Clear();
  writer.BeginArray(1);
  EXPECT_EQ(writer.WriteI32(1), SUCCESS);
  EXPECT_EQ(writer.WriteI32(2), NO_SPACE_LEFT_IN_ARRAY);
  EXPECT_EQ(ToHex(writer.bytes()), "91 01 02");
  EXPECT_EQ(writer.WriteString("a"), NO_SPACE_LEFT_IN_ARRAY) << "the top level is full too";
  EXPECT_EQ(ToHex(writer.bytes()), "91 01 02 A1 61");
}

// A record's walk writes its items uncounted, so the record as a whole takes its slot, or its fields one each.
TEST(MsgPackWriter, CountsARecordAsOneItemAndItsBareFieldsAsOneEach) {
  const DataStock stock{.player_id = 1, .id = 2, .amount = 3, .proto_id = 4};
  MsgPackDataWriter writer;
  writer.BeginArray(2);
  // The record fills one of the two slots, however many fields it has. That leaves one slot open,
  // and the closed array has then used up the top level.
  EXPECT_EQ(stock.write(writer), SUCCESS);
  EXPECT_EQ(writer.EndArray(), HAS_LEFT_SPACE);
  EXPECT_EQ(stock.write(writer), NO_SPACE_LEFT_IN_ARRAY) << "a second top-level value";

  writer.Clear();
  writer.BeginArray(4);
  // WriteFields puts out no array head of its own: 94 comes from BeginArray(4), and the four
  // fields take its four slots.
  EXPECT_EQ(DataStock::Type().WriteFields(writer, &stock), SUCCESS);
  EXPECT_EQ(writer.EndArray(), SUCCESS);
  EXPECT_EQ(ToHex(writer.bytes()), "94 01 02 03 04");

  // Fields that do not all fit are written as one value after another would be.
  writer.Clear();
  writer.BeginArray(3);
  EXPECT_EQ(DataStock::Type().WriteFields(writer, &stock), NO_SPACE_LEFT_IN_ARRAY);
  EXPECT_EQ(ToHex(writer.bytes()), "93 01 02 03 04");
  writer.Clear();
  writer.BeginArray(1);
  writer.WriteI32(9);
  EXPECT_EQ(stock.write(writer), NO_SPACE_LEFT_IN_ARRAY);
  EXPECT_EQ(ToHex(writer.bytes()), "91 09") << "nothing of a record that finds no slot";
}

TEST(MsgPackReader, ConvertsBetweenNumberForms) {
  using R = MsgPackDataReader;
  EXPECT_EQ(Read(&R::ReadI32, "CE FF FF FF FF"), "-1");
  EXPECT_EQ(Read(&R::ReadI32, "D1 FF 7F"), "-129");
  // FF is the one-byte form of -1 and wraps to the top of the unsigned range. Below, 300 keeps its
  // low byte: 300 - 256 = 44.
  EXPECT_EQ(Read(&R::ReadU32, "FF"), "4294967295");
  EXPECT_EQ(Read(&R::ReadU8, "CD 01 2C"), "44");
  EXPECT_EQ(Read(&R::ReadBool, "02"), "true");
  EXPECT_EQ(Read(&R::ReadBool, "C3"), "true");
  EXPECT_EQ(Read(&R::ReadFloat, "D0 80"), "-128");
  EXPECT_EQ(Read(&R::ReadFloat, "CB 3F F8 00 00 00 00 00 00"), "1.5");
  EXPECT_EQ(Read(&R::ReadDouble, "CF 80 00 00 00 00 00 00 00"), "9.223372036854776e+18");
  EXPECT_EQ(Read(&R::ReadDouble, "D3 FF FF FF FF FF FF FF FE"), "-2");
}

// An unsigned field holds a negative number wrapped, as it always did, and the reader counts it for those that refuse
// it; a signed field keeps the bits of any 32-bit form.
TEST(MsgPackReader, CountsNumbersThatDoNotFitTheirUnsignedFields) {
  const std::pair<const char*, size_t> u32_cases[] = {
      {"FB", 1},              // -5, a negative fixnum
      {"D0 FB", 1},           // int 8
      {"D1 FF FB", 1},        // int 16
      {"D2 FF FF FF FB", 1},  // int 32
      {"CE FF FF FF FF", 0},
      {"D2 7F FF FF FF", 0},
  };
  for (const auto& [hex, misfits] : u32_cases) {
    const Bytes bytes = FromHex(hex);
    MsgPackDataReader reader(bytes);
    uint32_t value = 0;
    // A wrapped number is no read error; it shows in the separate count alone.
    EXPECT_EQ(reader.ReadU32(value), SUCCESS) << hex;
    EXPECT_EQ(reader.misfit_numbers(), misfits) << hex;
  }
  const Bytes u8_bytes = FromHex("CD 01 2C CC FF FF");
  MsgPackDataReader u8_reader(u8_bytes);
  uint8_t byte = 0;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(u8_reader.ReadU8(byte), SUCCESS);
  EXPECT_EQ(u8_reader.misfit_numbers(), 2u) << "300 and -1 do not fit a byte, 255 does";

  const Bytes i32_bytes = FromHex("FB CE FF FF FF FF");
  MsgPackDataReader i32_reader(i32_bytes);
  int32_t number = 0;
  EXPECT_EQ(i32_reader.ReadI32(number), SUCCESS);
  EXPECT_EQ(number, -5);
  EXPECT_EQ(i32_reader.ReadI32(number), SUCCESS);
  EXPECT_EQ(number, -1);
  EXPECT_EQ(i32_reader.misfit_numbers(), 0u);
}

TEST(MsgPackReader, ZeroesIntegersAndKeepsOtherValuesOnFailure) {
  using R = MsgPackDataReader;
  std::vector<std::string> warnings;
  MetaHelper::LogWarn = [&](const std::string& text) { warnings.push_back(text); };
  EXPECT_EQ(Read(&R::ReadI32, "C3", 7), "TYPE_DONT_MATCH 0");
  // The 64-bit form is refused by its type, although the value 1 would fit. The target is still
  // set to 0, while the float below keeps its 7.
  EXPECT_EQ(Read(&R::ReadU32, "CF 00 00 00 00 00 00 00 01", 7), "TYPE_DONT_MATCH 0");
  EXPECT_EQ(Read(&R::ReadFloat, "D3 00 00 00 00 00 00 00 01", 7), "TYPE_DONT_MATCH 7");
  EXPECT_EQ(Read(&R::ReadString, "C0", "old"), "TYPE_DONT_MATCH old");
  EXPECT_EQ(Read(&R::ReadU32, "CE 00 01", 7), "FAIL_READ 0");
  EXPECT_EQ(Read(&R::ReadString, "DB FF FF FF FF 61", "old"), "FAIL_READ old");
  EXPECT_THAT(warnings, testing::ElementsAre("Got type: True", "Got type: UInt64", "Got type: Int64", "Got type: Nil"));
  EXPECT_THROW(Read(&R::ReadString, "D9 01 61"), engine::Exception);
}

TEST(MsgPackReader, NeverReadsPastAnArrayAndSkipsWhatIsLeftOfIt) {
  // [[], [1, {"a": [2.0]}, "bc"], 9]
  const Bytes bytes = FromHex("93 90 93 01 81 A1 61 91 CA 40 00 00 00 A2 62 63 09");
  MsgPackDataReader reader(bytes);
  int32_t value = 0;
  reader.BeginArray();
  reader.BeginArray();
  EXPECT_EQ(reader.ReadI32(value), DATA_MISSING);
  reader.EndArray();
  reader.BeginArray();
  reader.GetArraySize(value);
  EXPECT_EQ(value, 3);
  // Nothing was read from this array's items, so closing it has to step over the number, the map
  // with its nested array and the string, or the next read would not find 9.
  reader.EndArray();
  reader.ReadI32(value);
  EXPECT_EQ(value, 9);
  EXPECT_EQ(reader.ReadI32(value), DATA_MISSING);

  // Position 3 is the 1 inside the second array. The outer array was used up, so the read succeeds
  // only because moving also drops the array counts.
  reader.setPos(3);
  EXPECT_EQ(reader.ReadI32(value), SUCCESS);
}

TEST(MsgPackReader, SkipsHostileNestingAndCounts) {
  // The first input nests a million arrays of one item, a depth that could exhaust the call stack
  // if skipping were recursive. The second announces 4294967295 items, then as many map entries
  // and a string of that length, with no data behind them. Skipping must end with the input and
  // still report success.
  for (const Bytes& bytes : {Bytes(1'000'000, 0x91), FromHex("DD FF FF FF FF DF FF FF FF FF DB FF FF FF FF")}) {
    MsgPackDataReader reader(bytes);
    ASSERT_EQ(reader.BeginArray(), SUCCESS);
    EXPECT_EQ(reader.EndArray(), SUCCESS);
    EXPECT_EQ(reader.bytes_left(), 0u);
  }
}

}  // namespace
}  // namespace mochi
