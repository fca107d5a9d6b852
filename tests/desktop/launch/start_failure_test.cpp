#include "desktop/launch/start_failure.h"

#include <gmock/gmock.h>

#include "desktop/services/locked_directories.h"
#include "support/temp_dir.h"

namespace desktop {
namespace {

using testing::AllOf;
using testing::HasSubstr;

// A second game on the same folders is told that one is running; any other failure gives its reason and what to do,
// in the language asked for or else the user's.
TEST(StartFailure, SaysWhatStoppedTheGameInThePlayersLanguage) {
  test::TempDir folder;
  const LockedDirectories first(folder.path());
  std::optional<FoldersInUse> in_use;
  try {
    const LockedDirectories second(folder.path());
  } catch (const FoldersInUse& error) {
    in_use = error;
  }
  ASSERT_TRUE(in_use) << "A second game locks the same folders";
  const engine::Exception cannot_create("Can't create the folder /x: No space left on device");

  setenv("LANGUAGE", "ru_RU.UTF-8", 1);
  const struct {
    const std::exception& error;
    const char* language;
    testing::Matcher<std::string> title, text;
  } cases[] = {
      {*in_use, "en", "Mochi cannot start", HasSubstr("Mochi is already running")},
      {*in_use, "ru", "Моти не запускается", HasSubstr("Моти уже запущена")},
      {cannot_create, "en", "Mochi cannot start",
       AllOf(HasSubstr("No space left on device"), HasSubstr("Check that the disk has room"))},
      {cannot_create, "", "Моти не запускается",
       AllOf(HasSubstr("No space left on device"), HasSubstr("Проверьте, что на диске есть место"))},
  };
  for (const auto& [error, language, title, text] : cases) {
    const StartFailure failure = DescribeStartFailure(error, language);
    EXPECT_THAT(failure.title, title) << language;
    EXPECT_THAT(failure.text, text) << language;
  }
  unsetenv("LANGUAGE");
}

}  // namespace
}  // namespace desktop
