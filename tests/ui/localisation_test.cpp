/*
 * Checks how texts are looked up, translated and formatted: plural forms, intervals, short
 * numbers, and what shows when a translation is absent, malformed or too long. The tests drive the
 * static L, whose language and dictionaries are shared state, so those that need Russian begin by
 * switching to it. Extra messages are written into a bundle, read back through Configs and handed
 * to L::LoadDict. Where a bad entry should be reported, a log capture holds the lines it leaves.
 */
#include "config/store/configs.h"
#include "config/texts.h"
#include "core/prelude.h"
#include "engine/ui/text/label.h"
#include "pack/configs/bundle_writer.h"
#include "support/log_capture.h"
#include "support/test_assets.h"
#include "support/test_configs.h"
#include "ui/text/fmt.h"
#include "ui/text/l.h"
#include "ui/text/time_util.h"

namespace mochi {
namespace {

// The files must be served first, since the switch reads the Russian dictionary through them.
void SpeakRussian() {
  test::ServePackedDataFiles();
  L::SwitchLanguage(EnumLanguage::ru);
}

// Loads one message on top of the current dictionary; with append the Russian texts already there
// stay. Assigning one std::tie to another copies the strings into the message's fields.
void AddMessage(std::string english, std::string translation, std::vector<std::string> plurals = {}) {
  ConfI18NDict dictionary;
  ConfI18NMsg& message = dictionary.msgs.emplace_back();
  std::tie(message.msg, message.translation, message.plurals) = std::tie(english, translation, plurals);
  Configs bundle;
  bundle.Load(pack::WriteBundle({{pack::BundleEntry{&dictionary}}}));
  L::LoadDict(bundle, /*append=*/true);
}

TEST(Localisation, RussianHasItsPluralsIntervalsAndCommas) {
  SpeakRussian();
  // The last two digits decide: 21 takes the form of 1 and 22 that of 4, but 11 and 112 take the
  // form of 0.
  const std::pair<uint32_t, const char*> kDays[] = {{0, "дней"},  {1, "день"}, {4, "дня"},   {11, "дней"},
                                                    {21, "день"}, {22, "дня"}, {112, "дней"}};
  for (const auto& [count, form] : kDays) EXPECT_EQ(L::P("day", "days", count), form) << count;
  // 3661 seconds are 1 h 1 min 1 s, and the short interval keeps the two largest parts. The
  // decimal comma reaches a number passed as a string too.
  EXPECT_EQ(L::T("{0:interval}, {1}, {2}", 3661, 0.5f, "1.5"), "1 ч 1 мин, 0,5, 1,5");
  EXPECT_EQ(fmt::FmtKilo(1999), "1,9k");
  // 90122 = 86400 + 3600 + 2 * 60 + 2, one part for each unit.
  EXPECT_EQ(fmt::FmtIntervalEx(90122, true), "1 день 1 час 2 минуты 2 секунды");

  L::SwitchToNextLanguage();
  EXPECT_EQ(L::FromList({"{0:interval} left", "125"}), "2 min 5 sec left");
}

TEST(Localisation, WhatIsMissingOrBrokenShowsInEnglish) {
  SpeakRussian();
  AddMessage("Empty", "");
  AddMessage("{0} fish", "", {"{0} рыбка", "{0} рыбки"});
  AddMessage("Hi, {0}", "Привет, {1}");
  // Starts after the messages are loaded, so the single error expected below comes from the
  // lookups.
  const test::LogCapture log;
  EXPECT_EQ(L::T("Unheard of /note a remark"), "Unheard of");
  EXPECT_EQ(L::T("Empty"), "Empty");
  // Two plural forms are given: 2 takes the second, while 5 needs a third and falls back to the
  // English plural.
  EXPECT_EQ(L::P("{0} fish", "{0} fishes", 2) + L::P("{0} fish", "{0} fishes", 5), "2 рыбки5 fishes");
  EXPECT_EQ(L::T("Hi, {0}", "Mochi"), "Hi, Mochi");
  EXPECT_EQ(log.errors.size(), 1u);
}

// A translation of megabytes would hold the game still wherever it shows: it shows in English, with one line for all.
TEST(Localisation, ATranslationTooLongToShowShowsInEnglish) {
  SpeakRussian();
  const test::LogCapture log;
  const std::string huge(1 << 20, 'x');
  ConfI18NDict dictionary;
  const auto add = [&](std::string english, std::string translation, std::vector<std::string> plurals = {}) {
    ConfI18NMsg& message = dictionary.msgs.emplace_back();
    std::tie(message.msg, message.translation, message.plurals) = std::tie(english, translation, plurals);
  };
  add("Long", huge);
  // One oversized form puts the whole message in English: a count of 1 would need just the short
  // form, yet "1 fish" is expected.
  add("{0} fish", "", {"{0} рыбка", huge});
  add("Short", "Коротко");
  // Exactly at the bound, so it still shows; one byte more would not.
  add("Longest", std::string(4096, 'y'));
  // Ends as 572 copies of 7 characters, 4004 bytes and within the bound, but each copy pads to
  // 999, which makes over 571000 once formatted.
  std::string wide;
  while (wide.size() < 4000) wide += "{0,999}";
  add("{0} wide", wide);  // Short as it stands, and past the bound once formatted.
  Configs bundle;
  bundle.Load(pack::WriteBundle({{pack::BundleEntry{&dictionary}}}));
  L::LoadDict(bundle, /*append=*/true);
  EXPECT_EQ(L::T("Long"), "Long");
  EXPECT_EQ(L::P("{0} fish", "{0} fishes", 1), "1 fish");
  EXPECT_EQ(L::T("Short"), "Коротко");
  EXPECT_EQ(L::T("Longest").size(), 4096u);
  for (int shown = 0; shown < 2; ++shown) EXPECT_EQ(L::T("{0} wide", 7), "7 wide") << "Told once";
  EXPECT_THAT(
      log.errors,
      testing::ElementsAre(
          testing::HasSubstr("gives 2 translations longer than 4096 bytes, which show in English, the first of Long"),
          testing::HasSubstr("Bad translation of \"{0} wide\"")));
}

// As a tester switches the language with a window open, or with a daily quest drawn: what code set from a dictionary
// follows, and the rest, such as a name, stays as it was set.
TEST(Localisation, TextsThatCodeSetFollowASwitchOfLanguage) {
  SpeakRussian();
  const auto label = [](std::string text) {
    const Ref<Label> made = SceneObject::Create("label")->AddComponent<Label>();
    made->set_text(std::move(text));
    return made;
  };
  const Ref<Label> title = label(L::T("Settings"));
  const Ref<Label> task = label(L::T("Feed your kitten"));
  const Ref<Label> name = label("Мурка");
  const Ref<Label> digits = label("3/5");
  // If the Russian text equalled the English one, the checks after the switch would pass without
  // any label having changed.
  ASSERT_NE(title->text(), "Settings");
  L::SwitchLanguage(EnumLanguage::en);
  EXPECT_EQ(title->text(), "Settings");
  EXPECT_EQ(task->text(), "Feed your kitten");
  EXPECT_EQ(name->text(), "Мурка");
  EXPECT_EQ(digits->text(), "3/5");

  const Ref<Label> later = label(L::T("Back"));
  // Plain text set over a translated one ends the following: the label must keep it through the
  // next switch.
  task->set_text("Мурка");
  L::SwitchLanguage(EnumLanguage::ru);
  EXPECT_EQ(title->text(), L::T("Settings"));
  EXPECT_EQ(later->text(), L::T("Back"));
  // Rules out that both sides of the line above fell back to English.
  EXPECT_NE(later->text(), "Back");
  EXPECT_EQ(task->text(), "Мурка");
}

TEST(Localisation, ADamagedOrMissingDictionaryGivesWayToTheOneBuiltIn) {
  test::MountContent();
  const Bytes intact = test::ReadPacked("dict.ru.bytes");
  Bytes flipped = intact;
  flipped[0] ^= 0x01;
  Bytes longer = intact;
  longer.push_back(0);
  const std::pair<const char*, std::optional<Bytes>> cases[] = {
      {"a byte flipped", flipped},
      {"cut in half", Bytes(intact.begin(), intact.begin() + intact.size() / 2)},
      {"a byte appended", longer},
      {"missing", std::nullopt},
  };
  for (const auto& [what, downloaded] : cases) {
    // Stands in for the download: the Russian dictionary comes from the case, other files from the
    // pack. A missing one throws, as a failed open would.
    Configs::ReadDataFile = [&](const std::string& file) {
      if (file != "dict.ru.bytes") return test::ReadPacked(file);
      Error::Verify(downloaded.has_value(), "Could not open ext_config/{0}", file);
      return *downloaded;
    };
    // From the second case on the language is Russian already, so going through English makes the
    // next switch a real one. The capture starts after it, to hold the lines of the Russian load
    // alone.
    L::SwitchLanguage(EnumLanguage::en);
    const test::LogCapture log;
    L::SwitchLanguage(EnumLanguage::ru);
    EXPECT_EQ(L::T("Play"), "Играть") << what;
    EXPECT_EQ(L::P("day", "days", 2), "дня") << what;
    EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr("dict.ru.bytes"))) << what;
  }
}

TEST(Formatting, ShortNumbersAndClocks) {
  // Digits are cut off, not rounded: 1099 gives 1k and 9999 gives 9.9k. From ten thousand on the
  // decimal goes as well, and a negative number shows as 0.
  const std::pair<double, const char*> kKilos[] = {{-5, "0"},      {999, "999"},   {1099, "1k"},     {1100, "1.1k"},
                                                   {9999, "9.9k"}, {10500, "10k"}, {999999, "999k"}, {2.5e6, "2.5m"}};
  for (const auto& [number, text] : kKilos) EXPECT_EQ(fmt::FmtKilo(number), text);
  // Hours are not folded into days: 360000 / 3600 = 100.
  EXPECT_EQ(fmt::FmtTimer(59) + ' ' + fmt::FmtTimer(360000), "00:59 100:00:00");
  EXPECT_EQ(TimeUtil::FormatTime(125, false, false) + '|' + TimeUtil::FormatTime(59, false, true), "02|00 59");
  EXPECT_EQ(fmt::FmtIntervalEx(59, false), "0 seconds");
}

}  // namespace
}  // namespace mochi
