/*
 * Runs the FS calls against a temporary folder, whose subfolder serves as the first root for
 * relative paths. Results are told by return values, by reading files past FS, and by the errors
 * that the log capture holds. The list of roots is shared state, which a test may extend.
 */
#include "app/files/fs.h"

#include <gmock/gmock.h>

#include <fstream>

#include "desktop/services/desktop_services.h"
#include "pack/files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace mochi {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class FsTest : public testing::Test {
 protected:
  test::TempDir folder;
  // Needs the folder above for its path, so the order of these members matters.
  desktop::DesktopServices services{{.data_dir = folder / "first"}};
  test::LogCapture log;
};

TEST_F(FsTest, WritesUnderTheRootAndReadsBack) {
  const std::string path = FS::MakePath({"a", "b"});
  int byte = 7;
  EXPECT_FALSE(FS::TryReadByte(path, byte));
  EXPECT_EQ(byte, 0);
  EXPECT_TRUE(FS::FilePutContents(path, {}));
  EXPECT_TRUE(FS::TryReadByte(path, byte));
  // An empty file reads with success and gives -1, so success alone does not mean that a byte
  // came.
  EXPECT_EQ(byte, -1);

  EXPECT_TRUE(FS::WriteAllText(path, "x"));
  *FS::OpenFile(path, FS::FileMode::Append) << "y";
  EXPECT_EQ(pack::ReadFile(folder / "first/a/b"), "xy");
  EXPECT_TRUE(FS::CreateDirectory("a"));
  EXPECT_THAT(log.errors, ElementsAre());
}

TEST_F(FsTest, TheNewestCopyWinsAndOnATieTheFirst) {
  FS::dirs().push_back(folder / "second");
  for (const std::string root : {"first", "second"}) pack::WriteFile(folder / root / "f", root);
  const auto time = last_write_time(folder / "first/f");
  // The time is copied because two writes in a row need not get equal stamps.
  last_write_time(folder / "second/f", time);
  EXPECT_EQ(FS::ReadAllText("f"), "first");
  last_write_time(folder / "second/f", time + std::chrono::seconds(1));
  EXPECT_EQ(FS::ReadAllText("f"), "second");
  FS::DeleteFile("f");
  EXPECT_FALSE(FS::FileExists("f"));
}

TEST_F(FsTest, FailuresAreLoggedAndNeverThrown) {
  pack::WriteFile(folder / "first/file", "");
  EXPECT_FALSE(FS::OpenFile("absent", FS::FileMode::Open));
  EXPECT_FALSE(FS::ReadAllBytes("absent"));
  EXPECT_FALSE(FS::WriteAllText("absent/f", ""));
  EXPECT_FALSE(FS::CreateDirectory("file/d"));
  EXPECT_FALSE(FS::FilePutContents("file/f", {}));
  // The order is that of the calls; the last call logs two errors, one for the folder and one for
  // the file.
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("Failed to open file: absent"), HasSubstr("Can't read file absent"),
                                      HasSubstr("Can't write all text"), HasSubstr("Failed to create directory"),
                                      HasSubstr("Error creating directory"), HasSubstr("Can't create file: file/f")));
}

}  // namespace
}  // namespace mochi
