/*
 * Downloads files through the real HTTP client from a server on the loopback interface, and
 * watches the partial file grow frame by frame. The fixture's Download runs the routine to its end
 * and returns the sizes seen. The tests compare them with the expected steps, then check the
 * target file, its partial neighbour file~ and the captured log lines.
 */
#include "core/remote_file.h"

#include <httplib.h>

#include "core/routine_timer.h"
#include "desktop/services/curl_http.h"
#include "engine/services/files.h"
#include "engine/services/service.h"
#include "server/loopback_listener.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace mochi {
namespace {

using namespace testing;

// Two full buffers and a rest, so a complete download takes three writes.
constexpr size_t kBodySize = 2 * RemoteFile::bufferSize + 1000;

std::string Body() {
  std::string bytes(kBodySize, 0);
  // The second term breaks the pattern's period of 256: byte 0 is 0, while byte 256 is 1792 + 1,
  // or 1 after truncation. This helps a misplaced block to show in the comparison.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  return bytes;
}

class RemoteFileTest : public Test {
 protected:
  RemoteFileTest() { Provide<Http>(std::make_unique<desktop::CurlHttp>(/*wait_for_loopback=*/true)); }

  // The frames of the download, each with what the file being written held at its end.
  std::vector<uintmax_t> Download(const std::string& url) {
    const auto file = New<RemoteFile>(url, dir / "file");
    const RoutineHandle download = ObjectTimer::Get()->StartRoutine(file->Download(5000));
    std::vector<uintmax_t> written;
    EXPECT_TRUE(test::RunUntil([&] {
      if (!download.is_running()) return true;
      // Frames before the response arrives are not recorded, which is why a download that fails
      // early returns an empty list. A partial file that is not there yet counts as size 0.
      if (file->mAsynchResponse) written.push_back(StatusOf(dir / "file~").value_or(FileStatus{}).size);
      return false;
    }));
    EXPECT_EQ(file->mAsynchResponse, nullptr) << "Absent once it has ended";
    succeeded = file->succeeded();
    return written;
  }

  const test::TempDir dir;
  const server::LoopbackListener server{0, [](httplib::Server& http) {
                                          http.Get("/file", [](const httplib::Request&, httplib::Response& response) {
                                            response.set_content(Body(), "application/octet-stream");
                                          });
                                        }};
  bool succeeded = false;
};

TEST_F(RemoteFileTest, WritesAtMostHalfAMegabyteAFrameAndThenReplacesTheFile) {
  WriteFileAtomically(dir / "file", "old");
  const std::vector<uintmax_t> written = Download(server.url() + "/file");
  EXPECT_TRUE(succeeded);
  EXPECT_THAT(written, ElementsAre(RemoteFile::bufferSize, 2 * RemoteFile::bufferSize, kBodySize));
  EXPECT_TRUE(ReadWholeFile(dir / "file") == Body());
  EXPECT_FALSE(StatusOf(dir / "file~"));
}

// Each failure logs its one line, ends the download and leaves the file as it was.
TEST_F(RemoteFileTest, AFailedDownloadEndsAndLeavesTheFile) {
  const struct {
    std::string url;
    std::string line;
  } kFailures[] = {
      {server.url() + "/absent", "answered 404"},
      {"http://127.0.0.1:1/file", "Asynch response is null! "},
      {"file:///etc/passwd", "Could not cast to web request"},
  };
  for (const auto& [url, line] : kFailures) {
    WriteFileAtomically(dir / "file", "old");
    // A new capture for each case keeps the lines of one failure out of the next.
    const test::LogCapture log;
    EXPECT_THAT(Download(url), IsEmpty()) << url;
    EXPECT_FALSE(succeeded) << url;
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr(line))) << url;
    EXPECT_EQ(ReadWholeFile(dir / "file"), "old") << url;
  }
}

// The disk that will not take the file fails the download, and what was written of it goes.
TEST_F(RemoteFileTest, AFileThatCannotBeWrittenFailsTheDownload) {
  WriteFileAtomically(dir / "file", "old");
  // Installed after the old file is written, so that its write is not counted. The second write of
  // the download then fails, and one full buffer is all that was seen.
  const FileFaults full(FileFault{.nth = 2, .error = ENOSPC, .steps = {FileStep::Write}});
  const test::LogCapture log;
  EXPECT_THAT(Download(server.url() + "/file"), ElementsAre(RemoteFile::bufferSize));
  EXPECT_FALSE(succeeded);
  EXPECT_THAT(log.errors, ElementsAre(AllOf(HasSubstr("Can't write "), HasSubstr("No space left on device"))));
  EXPECT_EQ(ReadWholeFile(dir / "file"), "old");
  EXPECT_FALSE(StatusOf(dir / "file~"));
}

}  // namespace
}  // namespace mochi
