/*
 * Covers formatting, the log, hashes, versions and the text helpers. A log line is stamped once
 * and then goes to the history, the engine's log and, by level, stderr, and the tests compare
 * these with each other. Stamps come from a stepped clock and the local time zone, so the tests
 * that compare whole stamps first fix both. Many other cases are tables of input and expected
 * text.
 */
#include <fstream>
#include <thread>
#include <tuple>

#include "core/hash.h"
#include "core/prelude.h"
#include "core/text/str.h"
#include "core/text/text_utils.h"
#include "engine/base/engine_log.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_assets.h"

namespace mochi {
namespace {

using namespace testing;

TEST(Format, WritesNumbersAsAsked) {
  // Halves round away from zero, as 0.25 gives 0.3, and a result that rounds to zero loses its
  // minus sign. A # digit appears only if needed. The largest 64-bit number keeps every digit,
  // which a detour through double would lose. Width counts characters and not bytes, so é is
  // padded with two spaces to 3.
  const std::tuple<const char*, FormatArg, const char*> kCases[] = {{"{0}", 0.1f, "0.1"},
                                                                    {"{0}", 3.0, "3"},
                                                                    {"{0}", true, "True"},
                                                                    {"{0:00}", 7, "07"},
                                                                    {"{0:00}", -123, "-123"},
                                                                    {"{0:0.0}", 0.25, "0.3"},
                                                                    {"{0:0.##}", 1.5f, "1.5"},
                                                                    {"{0:0}", -0.2, "0"},
                                                                    {"{0:F3}", 2, "2.000"},
                                                                    {"{0:N0}", 1234567, "1,234,567"},
                                                                    {"{0:D4}", 7u, "0007"},
                                                                    {"{0:X}", 255, "FF"},
                                                                    {"{0:0}%", UINT64_MAX, "18446744073709551615%"},
                                                                    {"{{{0,3}}}", "é", "{  é}"}};
  for (const auto& [format, argument, text] : kCases) EXPECT_EQ(FormatList(format, {&argument, 1}), text) << format;
  EXPECT_EQ(FormatArg(1234.5).ToString("N1", {",", " "}), "1 234,5");
}

TEST(Format, RefusesMalformedFormats) {
  for (const char* format : {"{", "}", "{}", "{1}", "{-1}", "{a}", "{0,x}", "{0,99999999}"}) {
    EXPECT_THROW(Format(format, 1), Exception) << format;
  }
  // A condition that holds must not format its message, as {5} has no argument and would throw.
  EXPECT_NO_THROW(Error::Verify(true, "{5}", 1));
  EXPECT_THAT([] { Error::Verify(false, "no {0}", "cat"); }, ThrowsMessage<Exception>(StrEq("no cat")));
}

TEST(Log, StampsInPlainDecimalAndHandsTheEngineTheStampedLine) {
  setenv("TZ", "UTC", 1);
  // This is 9:05:03 and 7.5 ms, stamped 9:5:3.7: the fraction is cut to whole milliseconds and no
  // part is padded.
  Time::UseSteppedClock(std::chrono::system_clock::from_time_t(9 * 3600 + 5 * 60 + 3) +
                        std::chrono::microseconds(7500));
  const test::LogCapture log;
  testing::internal::CaptureStderr();
  Log::Errorf("add xp {0}", 5);
  Log::Warnf("unseen {0}", 1);
  Log::Debugf("unseen {0}", 2);
  EXPECT_THAT([] { Log::Fatal("the end"); }, ThrowsMessage<Exception>(StrEq("the end")));
  Log::Debug("tap");
  // Written straight to the engine's log, this line misses the history and is stamped only in
  // print.
  engine::EngineLog::Error("the engine's own");
  EXPECT_EQ(Log::GetHistory(), "9:5:3.7 add xp 5\n9:5:3.7 the end\n9:5:3.7 tap\n");
  // The engine is given the very line of the history, and the level only by which call it is.
  EXPECT_THAT(log.errors, testing::ElementsAre("9:5:3.7 add xp 5\n", "9:5:3.7 the end\n", "the engine's own"));
  EXPECT_THAT(log.lines, testing::Contains("9:5:3.7 tap\n"));
  // Each printed line ended once, and stamped alike whoever wrote it. Tests print no information.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "error: 9:5:3.7 add xp 5\nerror: 9:5:3.7 the end\nerror: 9:5:3.7 the engine's own\n");
}

TEST(Log, StampsMidnightAndTheAfternoonWithoutLeadingZeros) {
  setenv("TZ", "UTC", 1);
  for (const auto& [seconds, milliseconds, line] :
       {std::tuple{0, 0, "0:0:0.0 === SYSTEM READY ===\n"},
        std::tuple{14 * 3600 + 3 * 60 + 9, 45, "14:3:9.45 === SYSTEM READY ===\n"}}) {
    Time::UseSteppedClock(std::chrono::system_clock::from_time_t(seconds) + std::chrono::milliseconds(milliseconds));
    const test::LogCapture log;
    Log::Info("=== SYSTEM READY ===");
    EXPECT_THAT(log.lines, testing::ElementsAre(line));
    EXPECT_TRUE(Log::GetHistory().ends_with(line));
  }
}

TEST(Log, LosesNoLineWhenThreadsLogAtOnce) {
  const auto chatter = [] {
    for (int i = 0; i < 2000; ++i) Log::Info("line");
  };
  {
    // The threads are joined at the end of this block, so the history is complete when it is
    // counted: 3 times 2000 lines.
    const std::jthread threads[] = {std::jthread(chatter), std::jthread(chatter), std::jthread(chatter)};
  }
  EXPECT_EQ(std::ranges::count(Log::GetHistory(), '\n'), 6000);
}

TEST(Log, KeepsTheLatestLinesOfALongPlay) {
  engine::EngineLog::SetPrintThreshold(engine::LogType::Warning);
  const std::string line(1000, 'x');
  for (int i = 0; i < 5000; ++i) Log::Info(std::to_string(i) + line);
  engine::EngineLog::SetPrintThreshold(engine::LogType::Info);
  const std::string history = Log::GetHistory();
  EXPECT_GE(history.size(), 1u << 20);
  EXPECT_LE(history.size(), 2u << 20);
  EXPECT_TRUE(history.ends_with(" 4999" + line + "\n"));
  EXPECT_THAT(history.substr(0, history.find('\n')), MatchesRegex("[0-9:.]+ [0-9]+x+")) << "a whole line first";
  // The first x must begin a full run of 1000, so the oldest line kept was not cut in its middle.
  EXPECT_EQ(history.find(line), history.find('x'));
}

TEST(Hash, OfNamesAndFiles) {
  EXPECT_EQ(Hash::CRC32("123456789"), 0xCBF43926);
  EXPECT_EQ(Hash::CRC28("abc"), 0x052441C2u);
  // A character outside ASCII is hashed as one question mark, though it takes two bytes here.
  EXPECT_EQ(Hash::CRC20("кot"), Hash::CRC20("?ot"));
  EXPECT_NO_THROW(Hash::CRC32(std::string(256, 'a')));
  EXPECT_THROW(Hash::CRC32(std::string(257, 'a')), Exception);

  const test::TempDir dir;
  const test::LogCapture log;
  std::ofstream(dir / "file") << "123456789";
  EXPECT_TRUE(Hash::CheckFileCRC32(dir / "file", 0xCBF43926));
  EXPECT_FALSE(Hash::CheckFileCRC32(dir / "missing", 0));
  EXPECT_FALSE(Hash::CheckFileCRC32(dir / "file", 1));
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("3421780262 VS 1")));
}

TEST(Text, Versions) {
  // The result is a weighted difference and not just a sign. 1.2 against 1.1.9 gives one minor
  // step of 100 less 9, or 91, and a major step weighs 1000000. Parts compare as numbers, so
  // 1.1.10 is above 1.1.9.
  const std::tuple<const char*, const char*, int> kCases[] = {
      {"1.2", "1.1.9", 91}, {"1.1.9", "1.1.10", -1}, {"", "5", 0}, {"1.2.3.4", "1.0", -1}, {" +2 .x", "1", 1000000}};
  for (const auto& [a, b, order] : kCases) EXPECT_EQ(VersionUtils::Compare(a, b), order) << a;
}

TEST(Text, TablesJsonAndNestedBuilders) {
  // The string is raw, so the escapes are left for the asset parser to turn into line breaks. The
  // key a ends up with the value of its later row, the row without a separator is left out, and
  // the carriage return stays in the value.
  test::AddAssets(R"(TextAsset table: "a;b;c\nskipped\nd;e\r\na;f")");
  EXPECT_THAT(CsvMapping("table"), ElementsAre(Pair("a", "f"), Pair("d", "e\r")));
  EXPECT_THROW(CsvMapping("missing"), Exception);

  EXPECT_EQ(JsonHelper::ToJson(std::vector{1, 2}), R"({"Items":[1,2]})");
  EXPECT_THAT(JsonHelper::FromJson<std::string>(R"({"Items": ["x"]})"), ElementsAre("x"));

  Str::StringBuilderRef& outer = Str::Get().Append("<");
  // Join builds its text while the outer builder is in use and must not disturb it. Empty parts
  // keep their separator.
  EXPECT_EQ(outer.Append(Str::Join("/", "a", "", "c")).Release(), "<a//c");
  EXPECT_THROW(outer.Release(), Exception);
}

}  // namespace
}  // namespace mochi
