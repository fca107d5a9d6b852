/*
 * Drives ExtFiles::Sync, which fetches the files of a server's list into a local folder, against a
 * well-behaved server and against ones that answer wrongly, and checks what is left on the disk.
 * Publish stores a file for the server and gives its list entry, Sync runs one pass to its end,
 * and Local tells where the result lies. A test with a server of its own sets both the origin and
 * the entry's url to it, as a file must come from the origin given. An unfinished download lies
 * beside its file, under the same name with a tilde.
 */
#include "app/files/ext_files.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <thread>

#include "app/rpc/err_code.h"
#include "core/hash.h"
#include "data/rpc/messages.h"
#include "desktop/services/desktop_services.h"
#include "engine/services/files.h"
#include "engine/services/http.h"
#include "pack/files.h"
#include "server/data_files.h"
#include "server/stand_in.h"
#include "server/wire.h"
#include "support/disk_faults.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace mochi {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// The length of one part of a download, as the servers below send it: the bytes 0 to 1048576, both
// included. Files of this size and of one byte more lie on either side of the step from one part
// to two.
constexpr size_t kPart = 1048577;

// The size is also the seed, so the same size gives the same bytes each time. A test can therefore
// compare a file with Noise(file.size) without keeping what it published.
std::string Noise(size_t size) {
  std::string bytes(size, 0);
  RandomStream random(size);
  for (char& byte : bytes) byte = static_cast<char>(random.Bits());
  return bytes;
}

// The folder is declared first because the services and the server keep their data in it: members
// are destroyed in reverse order, so it goes last.
class ExtFilesTest : public testing::Test {
 protected:
  // Puts the file on the real server, as the packer would.
  NetResourceFile Publish(const std::string& name, const std::string& bytes) {
    // The checksums are written anew over all that the test has published so far, so an earlier
    // file stays listed when a later one is added. The url is built from the origin of this
    // moment: a test that wants it on its own server must set origin before the call.
    pack::WriteFile(folder / "content" / name, bytes);
    published[name] = bytes;
    pack::WriteFile(folder / "content" / server::DataFiles::kChecksumsFile, server::DataFiles::Checksums(published));
    NetResourceFile file;
    file.path = "/" + name;
    file.url = origin + "/mochi/ext_config/" + name;
    file.crc = Hash::CRC32(server::AsBytes(bytes));
    file.size = static_cast<uint32_t>(bytes.size());
    return file;
  }

  // Starts the pass as a routine and runs frames until it ends. The status is shared with the
  // routine, which fills it in, and is read only after that. Each report of progress is added to
  // `progress` as total and done, so a test that looks at one pass clears it first.
  ErrorStatus Sync(std::vector<NetResourceFile> files, std::vector<std::string> needed = {}) {
    const auto status = std::make_shared<ErrorStatus>();
    const auto note = [this](uint32_t total, uint32_t done) { progress.emplace_back(total, done); };
    const RoutineHandle sync =
        host->StartRoutine(ExtFiles::Sync(std::move(files), origin, status, {NoOwner(), note}, std::move(needed)));
    EXPECT_TRUE(test::RunUntil([&] { return !sync.is_running(); }));
    return *status;
  }

  // Takes the name without the slash that a listed path begins with: "/a.bytes" in the list is
  // data/ext_config/a.bytes here.
  fs::path Local(const std::string& name) const { return folder / "data/ext_config" / name; }

  test::TempDir folder;
  desktop::DesktopServices services{{.data_dir = folder / "data"}};
  server::StandIn stand_in{folder / "server", folder / "content"};
  // Whose origin the files must come from.
  std::string origin = stand_in.url();
  Ref<Component> host = SceneObject::Create("host")->AddComponent<Component>();
  std::vector<std::pair<uint32_t, uint32_t>> progress;
  std::map<std::string, std::string> published;
};

// Answers as it is told, without the library's own handling of ranges.
server::LoopbackListener Crooked(httplib::Server::Handler answer) {
  return {0, [&](httplib::Server& http) {
            // The inner handler holds its own copy of the answer, as requests arrive after this
            // function has returned and its parameter is gone.
            http.Get(".*", [answer](const httplib::Request& request, httplib::Response& response) {
              answer(request, response);
              // The order matters: the answer may read the ranges, and only then are they cleared.
              // With them still there the library would cut the body to the range by itself, and a
              // deliberately wrong answer would not go out as written.
              const_cast<httplib::Request&>(request).ranges.clear();
            });
          }};
}

// The first pass takes an empty file, one of exactly one part, and one whose last byte needs a
// second part.
TEST_F(ExtFilesTest, FetchesFilesOfAnySizeAndThenOnlyThoseThatDiffer) {
  std::vector<NetResourceFile> files;
  for (const size_t size : {size_t{0}, kPart, kPart + 1})
    files.push_back(Publish(Format("a/{0}.bytes", size), Noise(size)));
  EXPECT_TRUE(Sync(files).IsOk());
  // Compared inside EXPECT_TRUE, since EXPECT_EQ would print a megabyte of noise on a mismatch.
  for (const auto& file : files) EXPECT_TRUE(server::AsText(ExtFiles::ReadAllBytes(file.path)) == Noise(file.size));

  progress.clear();
  files.push_back(Publish("ten.bytes", Noise(10)));
  files.push_back(Publish("thirty.bytes", Noise(30)));
  // This has the ten bytes of the published file but other contents, so only the checksum can tell
  // that it must be fetched.
  pack::WriteFile(Local("ten.bytes"), "same size!");
  EXPECT_TRUE(Sync(files).IsOk());
  // The total is 10 + 30 = 40: the three files already in place count for nothing, though they are
  // in the list. Progress then stands at 10 after the first file and at 40 after the second.
  EXPECT_THAT(progress, ElementsAre(std::pair(40, 10), std::pair(40, 40)));

  // An empty list does not pass for a sync with nothing to do: it has an error of its own, apart
  // from the 91 of a server's wrong answer.
  EXPECT_EQ(Sync({}).error, 93);
  EXPECT_ANY_THROW(ExtFiles::GetStream("absent.bytes"));
}

TEST_F(ExtFilesTest, ADownloadCutInTheMiddleResumes) {
  const std::string bytes = Noise(2 * kPart);
  NetResourceFile file = Publish("big.bytes", bytes);
  std::atomic<bool> is_cut = true;
  std::atomic<int> parts_from_the_start = 0;
  // The counters and the bytes are declared before the server that refers to them, so they outlive
  // it. Both are atomic because the handler runs on the server's threads. It needs a range in each
  // request, and its answers fit only a start at 0 or at kPart, the two halves of the file.
  const auto flaky = Crooked([&](const httplib::Request& request, httplib::Response& response) {
    const size_t first = request.ranges.at(0).first;
    parts_from_the_start += first == 0 && request.method == "GET";
    response.status = 206;
    response.set_header("Content-Range", Format("bytes {0}-{1}/{2}", first, first + kPart - 1, bytes.size()));
    response.set_content_provider(kPart, "", [&, first](size_t, size_t, httplib::DataSink& sink) {
      // The first part goes out whole. The second promises kPart bytes, sends 100 and returns
      // false, on which the library drops the connection.
      const bool hangs_up = is_cut && first > 0;
      return sink.write(bytes.data() + first, hangs_up ? 100 : kPart) && !hangs_up;
    });
  });
  origin = flaky.url();
  file.url = flaky.url() + "/big";

  const test::LogCapture log;
  EXPECT_THAT(Sync({file}).msg, HasSubstr("connection lost"));
  EXPECT_FALSE(ExtFiles::Exists("big.bytes"));
  EXPECT_THAT(log.errors, ElementsAre(AllOf(HasSubstr(" Can't sync remote files: /big.bytes: "),
                                            HasSubstr("connection lost"), HasSubstr("(91), attempt 1\n"))));
  is_cut = false;
  EXPECT_TRUE(Sync({file}).IsOk());
  // The second pass adds no error, only the line that tells how many passes failed before it.
  EXPECT_THAT(log.errors, testing::SizeIs(1));
  EXPECT_THAT(log.lines, testing::Contains(HasSubstr("The sync of the data files got through after 1 failed")));
  // One request for the start over both passes: the second went on from the part that the first
  // had kept. The probe by HEAD also asks from 0 and is left out of the count.
  EXPECT_EQ(parts_from_the_start, 1);
  EXPECT_TRUE(pack::ReadFile(Local("big.bytes")) == bytes);
  EXPECT_FALSE(fs::exists(Local("big.bytes~")));
}

// A list that leaves out a file which the caller cannot do without is refused whole, with the name in its one line.
TEST_F(ExtFilesTest, AListWithoutANeededFileFetchesNothing) {
  const test::LogCapture log;
  // The needed names have no slash in front while the listed paths do, and still "a.bytes" counts
  // as listed: the complaint names the other file alone.
  const ErrorStatus status = Sync({Publish("a.bytes", "0123456789")}, {"a.bytes", "configs/bundle.bytes"});
  EXPECT_EQ(status.msg, "the server does not list configs/bundle.bytes");
  EXPECT_FALSE(ExtFiles::Exists("a.bytes"));
  EXPECT_THAT(
      log.errors,
      ElementsAre(HasSubstr(" Can't sync remote files: the server does not list configs/bundle.bytes(91), attempt 1")));
}

TEST_F(ExtFilesTest, AServerWithoutRangesSendsTheWholeFileOverAnyPartialOne) {
  NetResourceFile file = Publish("a.bytes", "0123456789");
  const auto plain = Crooked([](const httplib::Request&, httplib::Response& response) {
    response.status = 200;
    response.body = "0123456789";
  });
  origin = plain.url();
  file.url = plain.url() + "/a";
  // Were the answer added to this part, the file would come out as "01230123456789". A status of
  // 200 means the whole file, so the part has to give way to it.
  pack::WriteFile(Local("a.bytes~"), "0123");
  EXPECT_TRUE(Sync({file}).IsOk());
  EXPECT_EQ(pack::ReadFile(Local("a.bytes")), "0123456789");
}

// A part of a download that the disk will not show is the device's failure, named, and not taken for no part, which
// would add the file from its start to the end of what is there; the next pass goes on from it.
TEST_F(ExtFilesTest, APartThatCannotBeLookedAtFailsThePassAsTheDevicesAndTheNextGoesOn) {
  const std::string bytes = Noise(kPart + 100);
  const NetResourceFile file = Publish("part.bytes", bytes);
  // With 100 bytes there already, exactly one part of kPart bytes is left to fetch.
  pack::WriteFile(Local("part.bytes~"), bytes.substr(0, 100));
  {
    // The fault touches this one path and ends with the block, so the second pass finds a disk
    // that works.
    const engine::FileFaults fault({.steps = {engine::FileStep::Stat}, .under = Local("part.bytes~")});
    const ErrorStatus status = Sync({file});
    EXPECT_EQ(status.error, static_cast<int32_t>(ErrCode::EXT_FILES_WRITE_FAILED));
    EXPECT_THAT(status.msg, HasSubstr("part.bytes~"));
    EXPECT_TRUE(fault.fired());
  }
  EXPECT_TRUE(Sync({file}).IsOk());
  EXPECT_TRUE(pack::ReadFile(Local("part.bytes")) == bytes);
}

TEST_F(ExtFilesTest, AWrongAnswerLeavesTheGoodFileAndStopsTheRest) {
  struct Case {
    int status;
    std::string range, body, complaint;
  };
  // The listed file is "0123456789", and each row spoils one thing about the answer. In the second
  // row the first five bytes are taken, the next request asks from 5, and the same answer comes
  // again. The row ending in 80 has the right length and fails on the checksum alone; the last one
  // agrees with itself but makes the whole file five bytes long.
  const Case cases[] = {
      {206, "bytes 5-9/10", "56789", "Asked for the bytes from 0"},
      {206, "bytes 0-4/10", "01234", "Asked for the bytes from 5"},  // It never advances.
      {206, "bytes 0-9/10", "01234", "got 5 bytes"},
      {206, "", "0123456789", "No 'Content-Range'"},
      {206, "bytes */10", "0123456789", "No valid 'Content-Range'"},
      {500, "bytes 0-9/10", "0123456789", "Response 500."},
      {206, "bytes 0-9/10", "0123456780", "CRC32 doesn't match(download)"},
      {206, "bytes 0-4/5", "01234", "Size doesn't match(download)"},
  };
  pack::WriteFile(Local("a.bytes"), "good");
  for (const Case& bad : cases) {
    const auto crooked = Crooked([&](const httplib::Request& request, httplib::Response& response) {
      // The probe gets a right answer in each case, so that the complaint comes from the download
      // itself.
      const bool is_probe = request.method == "HEAD";
      response.status = is_probe ? 206 : bad.status;
      if (is_probe || !bad.range.empty()) response.set_header("Content-Range", is_probe ? "bytes 0-9/10" : bad.range);
      response.body = bad.body;
    });
    origin = crooked.url();
    NetResourceFile file = Publish("a.bytes", "0123456789");
    file.url = crooked.url() + "/a";

    // The second file is published after the origin has changed, so the list as a whole is
    // acceptable and only the first file's failure can keep the second from being fetched.
    const ErrorStatus status = Sync({file, Publish("next.bytes", "next")});
    EXPECT_THAT(status.msg, HasSubstr(bad.complaint));
    EXPECT_EQ(status.error, 91) << "The server's fault, not the device's";
    EXPECT_EQ(pack::ReadFile(Local("a.bytes")), "good");
    EXPECT_FALSE(ExtFiles::Exists("next.bytes"));
    // A download that came to its end and failed the check must not stay, or the next pass would
    // go on from bytes known to be wrong. The other cases may leave a part, which is removed below
    // so that the next case starts from 0.
    EXPECT_FALSE(bad.complaint.ends_with("(download)") && fs::exists(Local("a.bytes~")));
    fs::remove(Local("a.bytes~"));
  }
}

// Each lie ends the download within the deadline of the listed size, with no more than that size held on the disk or
// in memory, and the good copy stays.
TEST_F(ExtFilesTest, AServerThatSendsTooMuchOrTooSlowlyIsCutOff) {
  // Short limits, so that the slow cases run out within the two seconds allowed below.
  HttpDeadline::floor_seconds = 0.5;
  HttpDeadline::slow_bytes_per_second = 1e6;
  using Answer = std::function<void(const httplib::Request&, httplib::Response&)>;
  const auto endless = [](httplib::Response& response) {
    response.set_chunked_content_provider("", [](size_t offset, httplib::DataSink& sink) {
      // The bound of 300 MiB ends the answer even if the client never hangs up; when it does, the
      // write fails and ends it sooner.
      return offset < (300u << 20) && sink.write(std::string(65536, 'x').data(), 65536);
    });
  };
  const auto trickle = [](httplib::Response& response) {
    response.set_content_provider(10, "", [](size_t offset, size_t, httplib::DataSink& sink) {
      // Ten bytes at 200 ms each take two seconds. Data keeps arriving all the while, so a limit
      // on silence alone would not end this; the deadline for the whole exchange does.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      static constexpr char kDigits[] = "0123456789";
      return sink.write(&kDigits[offset], 1);
    });
  };
  // The probe is told the listed ten bytes whatever the download will claim, so a case can
  // contradict the list in its download alone.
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
         // Here the probe gets the wrong total too, and no body is sent: the header is enough to
         // refuse the file.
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
    origin = crooked.url();
    NetResourceFile file = Publish("a.bytes", "0123456789");
    file.url = crooked.url() + "/a";
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THAT(Sync({file}).msg, HasSubstr(complaint));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << complaint;
    EXPECT_EQ(pack::ReadFile(Local("a.bytes")), "good");
    // The listed size bounds the part as well, even where the server announced 300000000 bytes.
    EXPECT_LE(fs::exists(Local("a.bytes~")) ? fs::file_size(Local("a.bytes~")) : 0, 10u) << complaint;
    fs::remove(Local("a.bytes~"));
  }
}

// Everything under the data folder, with what each file holds.
std::map<fs::path, std::string> Everything(const fs::path& data) {
  std::map<fs::path, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    // Folders are entered too, so a comparison of two results also notices an empty folder made or
    // removed.
    found[entry.path().lexically_relative(data)] = entry.is_regular_file() ? *pack::ReadFile(entry.path()) : "(folder)";
  }
  return found;
}

// A list with a flaw is refused before anything of it reaches the disk or the network: the good copies stay, and the
// fault is the server's, never the device's.
TEST_F(ExtFilesTest, AListWithAFlawIsRefusedAtOnceAndTouchesNothing) {
  using Edit = std::function<void(std::vector<NetResourceFile>&)>;
  const auto path = [](std::string name) -> Edit { return [name](auto& files) { files.at(0).path = name; }; };
  std::string deep;
  // Seventeen folders, one more than the list may use.
  for (int folder = 0; folder < 17; ++folder) deep += "d/";
  const std::pair<Edit, std::string> cases[] = {
      {path("../precious"), "Bad path"},
      {path("/x/../../precious"), "Bad path"},
      {path(""), "names no file"},
      {path("//"), "names no file"},
      {path("/."), "'.' names no file"},
      {path("a//b.bytes"), "'' names no file"},
      {path(std::string(4000, 'n')), "longer than 1024 bytes"},
      {path(std::string(256, 'n')), "a name in it is longer than 255 bytes"},
      {path(deep + "x.bytes"), "deeper than 16 folders"},
      {path("a.bytes~"), "unfinished download"},
      {path("kept"), "a folder stands there"},
      {path("plain.bytes/x.bytes"), "a file stands where its folder goes"},
      {[this](auto& files) {
         // These two clash only with each other, not with anything on the disk: "/sub" would be a
         // file where "sub/x.bytes" needs a folder.
         files.push_back(Publish("sub/x.bytes", "more"));
         files.at(0).path = "/sub";
       },
       "another file of the list stands where its folder goes"},
      {[](auto& files) { files.push_back(files.at(0)); }, "names the data file '/a.bytes' twice"},
      {[](auto& files) { files.at(0).size = UINT32_MAX; }, "hold 4294967295 bytes, more than the 67108864 taken"},
      {[](auto& files) { files.resize(1001, files.at(0)); }, "names 1001 data files, more than the 1000 taken"},
      {[](auto& files) { files.at(0).crc = 0; }, "'/a.bytes' has no checksum"},
      {[](auto& files) { files.at(0).url.replace(files.at(0).url.find("127.0.0.1"), 9, "127.0.0.2"); },
       "not on the server's own"},
      {[](auto& files) { files.at(0).url.replace(0, 4, "https"); }, "not on the server's own"},
      {[](auto& files) { files.at(0).url.insert(7, "user@"); }, "not on the server's own"},
      {[](auto& files) { files.at(0).url.insert(files.at(0).url.find('/', 7), "@127.0.0.2"); },
       "not on the server's own"},
      {[this](auto& files) { files.at(0).url = "file://" + (folder / "content/a.bytes").string(); },
       "not on the server's own"},
  };
  // "../precious" and "/x/../../precious" both lead from ext_config to this file. The other files
  // give "kept" and "plain.bytes" something to collide with.
  pack::WriteFile(folder / "data/precious", "good");
  pack::WriteFile(Local("a.bytes"), "good");
  pack::WriteFile(Local("kept/inside.bytes"), "good");
  pack::WriteFile(Local("plain.bytes"), "good");
  const auto before = Everything(folder / "data");
  for (const auto& [edit, complaint] : cases) {
    std::vector<NetResourceFile> files = {Publish("a.bytes", "evil")};
    edit(files);
    const auto started = std::chrono::steady_clock::now();
    const ErrorStatus status = Sync(files);
    EXPECT_THAT(status.msg, HasSubstr(complaint));
    EXPECT_EQ(status.error, static_cast<int32_t>(ErrCode::EXT_FILES_SYNC_FAILED)) << complaint;
    // Refused before any exchange: well short of an exchange's floor of 30 s, however busy the machine.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << complaint;
    EXPECT_LE(status.msg.size(), 1200u) << "The log takes no more of what the server wrote";
    EXPECT_EQ(Everything(folder / "data"), before) << complaint;
  }
  // A refused list leaves nothing behind that would hinder the next: a sound one goes through at
  // once.
  EXPECT_TRUE(Sync({Publish("a.bytes", "good list")}).IsOk());
}

// The files that a later list no longer names are removed, with the folders that they leave empty, and nothing else. A
// disk that fails to list a folder of them leaves them all to the next clean-up, and says so once.
TEST_F(ExtFilesTest, WhatTheListNoLongerNamesIsRemoved) {
  const std::vector<NetResourceFile> files = {Publish("a/one.bytes", "1"), Publish("two.bytes", "2")};
  ASSERT_TRUE(Sync(files).IsOk());
  // One stray for each kind of place: in folders of its own, beside a listed file, as the
  // unfinished download of a listed file, and at the top.
  for (const char* stray : {"old/deep/three.bytes", "a/gone.bytes", "two.bytes~", "four.bytes"}) {
    pack::WriteFile(Local(stray), "stray");
  }
  fs::create_directories(Local("empty/folder"));
  pack::WriteFile(folder / "data/beside.bytes", "not the list's");
  // The first listing fails before anything is known, the third after other folders have been
  // looked through. Nothing may be gone in either case, so the whole search must be over before
  // the first removal.
  for (const int nth : {1, 3}) {
    SCOPED_TRACE(nth);
    const test::LogCapture log;
    const auto before = Everything(folder / "data");
    const engine::FileFaults fault({.nth = nth, .steps = {engine::FileStep::List}, .under = folder / "data"});
    ExtFiles::RemoveUnlisted(files);
    EXPECT_TRUE(fault.fired());
    EXPECT_EQ(Everything(folder / "data"), before);
    EXPECT_THAT(log.errors,
                ElementsAre(AllOf(HasSubstr("Cannot look through"), HasSubstr(fault.failed_at().string()))));
  }
  ExtFiles::RemoveUnlisted(files);
  std::map<fs::path, std::string> expected = {{"beside.bytes", "not the list's"},
                                              {"ext_config", "(folder)"},
                                              {"ext_config/a", "(folder)"},
                                              {"ext_config/a/one.bytes", "1"},
                                              {"ext_config/two.bytes", "2"}};
  auto found = Everything(folder / "data");
  // Whatever else lies in the data folder is not this test's concern; beside.bytes stays in the
  // comparison to show that the clean-up keeps to ext_config.
  std::erase_if(found, [](const auto& entry) {
    return !entry.first.string().starts_with("ext_config") && entry.first != "beside.bytes";
  });
  EXPECT_EQ(found, expected);
}

class DownloadFaultWalk : public ExtFilesTest, public testing::WithParamInterface<test::DiskFault> {};

// Each step of a download of two parts fails in turn: the file is wholly old or wholly new and no part of it is left
// beside it, the start is told that the device would not take it (and asks for room), and the next start fetches it.
TEST_P(DownloadFaultWalk, EachStepLeavesOldOrNewAndNoPartIsToldAndIsMadeGood) {
  const auto [error, from_then_on] = GetParam();
  // Removal is not among these steps, so the part can still be cleared away when each step from
  // the nth on fails. A failing look at the part has its own test above.
  const std::vector<engine::FileStep> steps_of_a_download = {engine::FileStep::Open, engine::FileStep::Write,
                                                             engine::FileStep::Sync, engine::FileStep::Rename};
  const std::string old_bytes = Noise(100), new_bytes = Noise(kPart + 100);
  const NetResourceFile file = Publish("walk.bytes", new_bytes);
  const fs::path data = folder / "data";
  pack::WriteFile(Local("walk.bytes"), old_bytes);
  int steps = 0;
  {
    // With nth at 0 no step fails and they are only counted. This pass starts from the same old
    // file as those below, so its count gives the range of the loop.
    const engine::FileFaults count({.nth = 0, .steps = steps_of_a_download, .under = data});
    ASSERT_TRUE(Sync({file}).IsOk());
    steps = count.steps();
  }
  ASSERT_GE(steps, 6) << "Two parts written, synced, and put in place";
  for (int nth = 1; nth <= steps; ++nth) {
    SCOPED_TRACE(nth);
    // The last round ended with the new file in place, and with that there would be nothing to
    // download.
    pack::WriteFile(Local("walk.bytes"), old_bytes);
    {
      const engine::FileFaults faults(
          {.nth = nth, .error = error, .from_then_on = from_then_on, .steps = steps_of_a_download, .under = data});
      EXPECT_EQ(Sync({file}).error, static_cast<int32_t>(ErrCode::EXT_FILES_WRITE_FAILED));
      // Either is right, depending on whether the step failed before or after the new file took
      // its place. A missing file reads as "(none)" and matches neither.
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
