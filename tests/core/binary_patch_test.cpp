/*
 * Applies binary patches to small bases and pins the returned codes, the rebuilt bytes and the
 * exceptions. A bad header or an unknown record kind gives a negative code, while a record that
 * reaches out of range throws. The shared temporary buffers are checked for their rotation.
 */
#include "core/binary_patch.h"

#include "core/temp_buffer.h"

#include "engine/base/exception.h"
#include "support/hex.h"

namespace mochi {
namespace {

using test::FromHex;

const Bytes kBase = {1, 2, 3};
// A little-endian checksum, then the base size. For 1, 2, 3 the sum is 6 and the sum of the
// running sums, 1 + 3 + 6, is 10, hence 06 00 0A 00.
const std::string kHeader = "06 00 0A 00 03 00 00 00 ";

TEST(BinaryPatch, GivesItsCodeAndWhatItRebuilt) {
  const std::tuple<std::string, int32_t, const char*> cases[] = {
      {kHeader + "01 01 AA 02 01 00 00 00 02 00 00 00 03 01 00 00 00 BB", 0, "AA 02 03 BB"},
      {kHeader, 0, ""},
      {"06 00 0A 00 03 00 00", -1, ""},
      {"07 00 0D 00 04 00 00 00", -2, ""},
      {"06 00 0A 00 04 00 00 00", -20, ""},
      {kHeader + "01 01 AA 04", -3, "AA"},
  };
  for (const auto& [patch, code, rebuilt] : cases) {
    Bytes output = {9};
    EXPECT_EQ(BinaryPatch::Apply(kBase, FromHex(patch), output), code) << patch;
    EXPECT_EQ(test::ToHex(output), rebuilt);
  }
  EXPECT_EQ(BinaryPatch::Checksum({}), 0u);
}

TEST(BinaryPatch, RefusesRecordsThatReachOutside) {
  for (const char* record : {"01 02 AA", "03 FF FF FF 7F AA", "03 FF FF FF FF", "02 00 00",
                             "02 02 00 00 00 02 00 00 00", "02 FF FF FF FF 01 00 00 00"}) {
    Bytes output;
    EXPECT_THROW(BinaryPatch::Apply(kBase, FromHex(kHeader + record), output), engine::Exception) << record;
    EXPECT_EQ(output.capacity(), 0u);
  }
}

TEST(BinaryPatch, RefusesToFillTheMemoryWithCopies) {
  const Bytes zeros(1 << 20);
  std::string patch = "00 00 00 00 00 00 10 00";
  // Each record copies the whole 1 MiB base, so a patch of 908 bytes asks for 100 MiB.
  for (int i = 0; i < 100; ++i) patch += " 02 00 00 00 00 00 00 10 00";
  Bytes output;
  EXPECT_THROW(BinaryPatch::Apply(zeros, FromHex(patch), output), engine::Exception);
}

// A buffer stays its caller's until two more are handed out, and keeps the capacity it grew to.
TEST(TempBuffer, HandsOutThreeBuffersInTurn) {
  Bytes& first = TempBuffer::Get();
  first.resize(4096);
  Bytes& second = TempBuffer::Get();
  Bytes& third = TempBuffer::Get();
  EXPECT_NE(&first, &second);
  EXPECT_NE(&second, &third);
  EXPECT_NE(&first, &third);
  Bytes& fourth = TempBuffer::Get();
  EXPECT_EQ(&fourth, &first);
  EXPECT_TRUE(fourth.empty());
  EXPECT_GE(fourth.capacity(), 4096u);
}

}  // namespace
}  // namespace mochi
