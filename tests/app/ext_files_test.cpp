#include "app/files/ext_files.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <thread>

#include "app/rpc/err_code.h"
#include "core/hash.h"
#include "data/rpc/messages.h"
#include "desktop/services/desktop_services.h"
#include "engine/services/http.h"
#include "pack/files.h"
#include "server/data_files.h"
#include "server/stand_in.h"
#include "server/wire.h"
#include "engine/services/files.h"
#include "support/disk_faults.h"
#include "support/frames.h"
#include "support/temp_dir.h"

namespace mochi {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr size_t kPart = 1048577;

std::string Noise(size_t size) {
  std::string bytes(size, 0);
  RandomStream random(size);
  for (char& byte : bytes) byte = static_cast<char>(random.Bits());
  return bytes;
}

class ExtFilesTest : public testing::Test {
 protected:
  // Puts the file on the real server, as the packer would.
  NetResourceFile Publish(const std::string& name, const std::string& bytes) {
    pack::WriteFile(folder / "content" / name, bytes);
    published[name] = bytes;
    pack::WriteFile(folder / "content" / server::DataFiles::kChecksumsFile, server::DataFiles::Checksums(published));
    NetResourceFile file;
    file.path = "/" + name;
    file.url = stand_in.url() + "/mochi/ext_config/" + name;
    file.crc = Hash::CRC32(server::AsBytes(bytes));
    file.size = static_cast<uint32_t>(bytes.size());
    return file;
  }

  ErrorStatus Sync(std::vector<NetResourceFile> files) {
    const auto status = std::make_shared<ErrorStatus>();
    const auto note = [this](uint32_t total, uint32_t done) { progress.emplace_back(total, done); };
    const RoutineHandle sync = host->StartRoutine(ExtFiles::Sync(std::move(files), status, {NoOwner(), note}));
    EXPECT_TRUE(test::RunUntil([&] { return !sync.is_running(); }));
    return *status;
  }

  fs::path Local(const std::string& name) const { return folder / "data/ext_config" / name; }

  test::TempDir folder;
  desktop::DesktopServices services{{.data_dir = folder / "data"}};
  server::StandIn stand_in{folder / "server", folder / "content"};
  Ref<Component> host = SceneObject::Create("host")->AddComponent<Component>();
  std::vector<std::pair<uint32_t, uint32_t>> progress;
  std::map<std::string, std::string> published;
};

// Answers as it is told, without the library's own handling of ranges.
server::LoopbackListener Crooked(httplib::Server::Handler answer) {
  return {0, [&](httplib::Server& http) {
            http.Get(".*", [answer](const httplib::Request& request, httplib::Response& response) {
              answer(request, response);
              const_cast<httplib::Request&>(request).ranges.clear();
            });
          }};
}

TEST_F(ExtFilesTest, FetchesFilesOfAnySizeAndThenOnlyThoseThatDiffer) {
  std::vector<NetResourceFile> files;
  for (const size_t size : {size_t{0}, kPart, kPart + 1})
    files.push_back(Publish(Format("a/{0}.bytes", size), Noise(size)));
  EXPECT_TRUE(Sync(files).IsOk());
  for (const auto& file : files) EXPECT_TRUE(server::AsText(ExtFiles::ReadAllBytes(file.path)) == Noise(file.size));

  progress.clear();
  files.push_back(Publish("ten.bytes", Noise(10)));
  files.push_back(Publish("thirty.bytes", Noise(30)));
  pack::WriteFile(Local("ten.bytes"), "same size!");
  EXPECT_TRUE(Sync(files).IsOk());
  EXPECT_THAT(progress, ElementsAre(std::pair(40, 10), std::pair(40, 40)));

  EXPECT_EQ(Sync({}).error, 93);
  EXPECT_ANY_THROW(ExtFiles::GetStream("absent.bytes"));
}

TEST_F(ExtFilesTest, ADownloadCutInTheMiddleResumes) {
  const std::string bytes = Noise(2 * kPart);
  NetResourceFile file = Publish("big.bytes", bytes);
  std::atomic<bool> is_cut = true;
  std::atomic<int> parts_from_the_start = 0;
  const auto flaky = Crooked([&](const httplib::Request& request, httplib::Response& response) {
    const size_t first = request.ranges.at(0).first;
    parts_from_the_start += first == 0 && request.method == "GET";
    response.status = 206;
    response.set_header("Content-Range", Format("bytes {0}-{1}/{2}", first, first + kPart - 1, bytes.size()));
    response.set_content_provider(kPart, "", [&, first](size_t, size_t, httplib::DataSink& sink) {
      const bool hangs_up = is_cut && first > 0;
      return sink.write(bytes.data() + first, hangs_up ? 100 : kPart) && !hangs_up;
    });
  });
  file.url = flaky.url() + "/big";

  EXPECT_THAT(Sync({file}).msg, HasSubstr("connection lost"));
  EXPECT_FALSE(ExtFiles::Exists("big.bytes"));
  is_cut = false;
  EXPECT_TRUE(Sync({file}).IsOk());
  EXPECT_EQ(parts_from_the_start, 1);
  EXPECT_TRUE(pack::ReadFile(Local("big.bytes")) == bytes);
  EXPECT_FALSE(fs::exists(Local("big.bytes~")));
}

TEST_F(ExtFilesTest, AServerWithoutRangesSendsTheWholeFileOverAnyPartialOne) {
  NetResourceFile file = Publish("a.bytes", "0123456789");
  const auto plain = Crooked([](const httplib::Request&, httplib::Response& response) {
    response.status = 200;
    response.body = "0123456789";
  });
  file.url = plain.url() + "/a";
  pack::WriteFile(Local("a.bytes~"), "0123");
  EXPECT_TRUE(Sync({file}).IsOk());
  EXPECT_EQ(pack::ReadFile(Local("a.bytes")), "0123456789");
}

TEST_F(ExtFilesTest, AWrongAnswerLeavesTheGoodFileAndStopsTheRest) {
  struct Case {
    int status;
    std::string range, body, complaint;
    bool has_crc = true;
  };
  const Case cases[] = {
      {206, "bytes 5-9/10", "56789", "Asked for the bytes from 0"},
      {206, "bytes 0-4/10", "01234", "Asked for the bytes from 5"},  // It never advances.
      {206, "bytes 0-9/10", "01234", "got 5 bytes"},
      {206, "", "0123456789", "No 'Content-Range'"},
      {206, "bytes */10", "0123456789", "No valid 'Content-Range'"},
      {500, "bytes 0-9/10", "0123456789", "Response 500."},
      {206, "bytes 0-9/10", "0123456780", "CRC32 doesn't match(download)"},
      {206, "bytes 0-4/5", "01234", "Size doesn't match(download)", false},
  };
  pack::WriteFile(Local("a.bytes"), "good");
  for (const Case& bad : cases) {
    const auto crooked = Crooked([&](const httplib::Request& request, httplib::Response& response) {
      const bool is_probe = request.method == "HEAD";
      response.status = is_probe ? 206 : bad.status;
      if (is_probe || !bad.range.empty()) response.set_header("Content-Range", is_probe ? "bytes 0-9/10" : bad.range);
      response.body = bad.body;
    });
    NetResourceFile file = Publish("a.bytes", "0123456789");
    file.url = crooked.url() + "/a";
    if (!bad.has_crc) file.crc = 0;

    const ErrorStatus status = Sync({file, Publish("next.bytes", "next")});
    EXPECT_THAT(status.msg, HasSubstr(bad.complaint));
    EXPECT_EQ(status.error, 91) << "The server's fault, not the device's";
    EXPECT_EQ(pack::ReadFile(Local("a.bytes")), "good");
    EXPECT_FALSE(ExtFiles::Exists("next.bytes"));
    EXPECT_FALSE(bad.complaint.ends_with("(download)") && fs::exists(Local("a.bytes~")));
    fs::remove(Local("a.bytes~"));
  }
}

// Each lie ends the download within the deadline of the listed size, with no more than that size held on the disk or
// in memory, and the good copy stays.
TEST_F(ExtFilesTest, AServerThatSendsTooMuchOrTooSlowlyIsCutOff) {
  HttpDeadline::floor_seconds = 0.5;
  HttpDeadline::slow_bytes_per_second = 1e6;
  using Answer = std::function<void(const httplib::Request&, httplib::Response&)>;
  const auto endless = [](httplib::Response& response) {
    response.set_chunked_content_provider("", [](size_t offset, httplib::DataSink& sink) {
      return offset < (300u << 20) && sink.write(std::string(65536, 'x').data(), 65536);
    });
  };
  const auto trickle = [](httplib::Response& response) {
    response.set_content_provider(10, "", [](size_t offset, size_t, httplib::DataSink& sink) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      static constexpr char kDigits[] = "0123456789";
      return sink.write(&kDigits[offset], 1);
    });
  };
  const auto ranged = [](const httplib::Request& request, httplib::Response& response, std::string range) {
    response.status = 206;
    response.set_header("Content-Range", request.method == "HEAD" ? "bytes 0-9/10" : range);
  };
  const std::pair<Answer, std::string> cases[] = {
      {[&](auto&, auto& response) { endless(response); }, "longer than the 10 bytes"},
      {[&](auto& request, auto& response) {
         ranged(request, response, "bytes 0-299999999/300000000");
         endless(response);
       },
       "longer than the 10 bytes"},
      {[](auto&, auto& response) {
         response.status = 206;
         response.set_header("Content-Range", "bytes 0-1048576/300000000");
       },
       "lists it as 10"},
      {[&](auto&, auto& response) { trickle(response); }, "timed out"},
      {[&](auto& request, auto& response) {
         ranged(request, response, "bytes 0-9/10");
         if (request.method == "GET") trickle(response);
       },
       "timed out"},
  };
  pack::WriteFile(Local("a.bytes"), "good");
  for (const auto& [answer, complaint] : cases) {
    const auto crooked = Crooked(answer);
    NetResourceFile file = Publish("a.bytes", "0123456789");
    file.url = crooked.url() + "/a";
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THAT(Sync({file}).msg, HasSubstr(complaint));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << complaint;
    EXPECT_EQ(pack::ReadFile(Local("a.bytes")), "good");
    EXPECT_LE(fs::exists(Local("a.bytes~")) ? fs::file_size(Local("a.bytes~")) : 0, 10u) << complaint;
    fs::remove(Local("a.bytes~"));
  }
}

TEST_F(ExtFilesTest, TheServerCannotReachOutsideTheFolder) {
  pack::WriteFile(folder / "data/precious", "good");
  NetResourceFile file = Publish("a.bytes", "evil");
  for (const char* path : {"../precious", "/x/../../precious", "", "//"}) {
    file.path = path;
    EXPECT_THAT(Sync({file}).msg, HasSubstr("Bad path"));
  }
  EXPECT_EQ(pack::ReadFile(folder / "data/precious"), "good");

  file.path = "a.bytes";
  file.url = "file://" + (folder / "content/a.bytes").string();
  EXPECT_THAT(Sync({file}).msg, HasSubstr("Not a web address"));
}

class DownloadFaultWalk : public ExtFilesTest, public testing::WithParamInterface<test::DiskFault> {};

// Each step of a download of two parts fails in turn: the file is wholly old or wholly new and no part of it is left
// beside it, the start is told that the device would not take it (and asks for room), and the next start fetches it.
TEST_P(DownloadFaultWalk, EachStepLeavesOldOrNewAndNoPartIsToldAndIsMadeGood) {
  const auto [error, from_then_on] = GetParam();
  const std::vector<engine::FileStep> steps_of_a_download = {engine::FileStep::Open, engine::FileStep::Write,
                                                             engine::FileStep::Sync, engine::FileStep::Rename};
  const std::string old_bytes = Noise(100), new_bytes = Noise(kPart + 100);
  const NetResourceFile file = Publish("walk.bytes", new_bytes);
  const fs::path data = folder / "data";
  pack::WriteFile(Local("walk.bytes"), old_bytes);
  int steps = 0;
  {
    const engine::FileFaults count({.nth = 0, .steps = steps_of_a_download, .under = data});
    ASSERT_TRUE(Sync({file}).IsOk());
    steps = count.steps();
  }
  ASSERT_GE(steps, 6) << "Two parts written, synced, and put in place";
  for (int nth = 1; nth <= steps; ++nth) {
    SCOPED_TRACE(nth);
    pack::WriteFile(Local("walk.bytes"), old_bytes);
    {
      const engine::FileFaults faults(
          {.nth = nth, .error = error, .from_then_on = from_then_on, .steps = steps_of_a_download, .under = data});
      EXPECT_EQ(Sync({file}).error, static_cast<int32_t>(ErrCode::EXT_FILES_WRITE_FAILED));
      const std::string found = pack::ReadFile(Local("walk.bytes")).value_or("(none)");
      EXPECT_TRUE(found == old_bytes || found == new_bytes);
      EXPECT_FALSE(fs::exists(Local("walk.bytes~")));
    }
    EXPECT_TRUE(Sync({file}).IsOk());
    EXPECT_TRUE(pack::ReadFile(Local("walk.bytes")) == new_bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(, DownloadFaultWalk, testing::ValuesIn(test::EveryDiskFault()), test::NameOf);

}  // namespace
}  // namespace mochi
