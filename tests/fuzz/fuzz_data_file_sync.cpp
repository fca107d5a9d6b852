// Synchronises a list of a few data files from a server whose every answer the input may bend: its status, its range,
// whether it serves ranges, and its bytes. The sync must end within a frame of its last answer, and a sync that says
// it succeeded leaves each file whole, as listed; one that fails leaves the file that was there before.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>

#include "app/files/ext_files.h"
#include "app/server_clock.h"
#include "core/hash.h"
#include "core/prelude.h"
#include "data/rpc/messages.h"
#include "engine/base/engine_log.h"
#include "engine/scene/frame.h"
#include "engine/services/files.h"
#include "engine/services/http.h"
#include "engine/services/service.h"
#include "fuzz/own_data_folder.h"

namespace {

using namespace mochi;
namespace fs = std::filesystem;

constexpr char kServer[] = "http://server.test/";

// The files as the server holds them, by address.
std::map<std::string, std::string>& Published() { return engine::Immortal<std::map<std::string, std::string>>(); }

class Answer final : public engine::HttpTransfer {
 public:
  void Abort() override { aborted = true; }
  void End(engine::HttpResponse response) { response_ = std::move(response); }
  bool aborted = false;
};

// Answers as a server that serves ranges would, unless the input bends the answer. One answer a frame.
class BendingServer final : public engine::Http {
 public:
  std::shared_ptr<engine::HttpTransfer> Send(engine::HttpRequest request, engine::HttpCallbacks callbacks) override {
    auto transfer = std::make_shared<Answer>();
    waiting_.push_back({std::move(request), std::move(callbacks), transfer});
    return transfer;
  }
  engine::HttpResponse SendAndWait(engine::HttpRequest, std::stop_token) override { return {}; }

  void Poll() override {
    if (waiting_.empty()) return;
    Waiting next = std::move(waiting_.front());
    waiting_.pop_front();
    ++answered;
    engine::HttpResponse response = AnswerTo(next.request);
    if (next.transfer->aborted) response = {.state = engine::HttpState::Aborted};
    const bool whole = response.is_success() && next.callbacks.on_fragment;
    if (whole && !response.body.empty()) next.callbacks.on_fragment(std::exchange(response.body, ""));
    next.transfer->End(response);
    if (next.callbacks.on_done) next.callbacks.on_done(next.transfer->response());
  }

  bool idle() const { return waiting_.empty(); }

  FuzzedDataProvider* in = nullptr;
  int answered = 0;

 private:
  struct Waiting {
    engine::HttpRequest request;
    engine::HttpCallbacks callbacks;
    std::shared_ptr<Answer> transfer;
  };

  engine::HttpResponse AnswerTo(const engine::HttpRequest& request) {
    // An input that has run out is a server that no longer answers.
    if (in->remaining_bytes() == 0) return {.state = engine::HttpState::Error, .error = "gone"};
    const std::string& file = Published()[request.url];
    int64_t first = 0;
    int64_t last = std::ssize(file) - 1;
    for (const auto& [name, value] : request.headers) {
      if (name == "Range") std::sscanf(value.c_str(), "bytes=%ld-%ld", &first, &last);
    }
    last = std::min<int64_t>(last, std::ssize(file) - 1);
    engine::HttpResponse response{.state = engine::HttpState::Finished, .status = 206};
    const uint8_t bend = in->ConsumeIntegral<uint8_t>();
    if (bend & 1) response.status = in->PickValueInArray({200, 204, 304, 404, 416, 500});
    if (bend & 2) {
      first = in->ConsumeIntegralInRange<int64_t>(-1, 1 << 21);
      last = in->ConsumeIntegralInRange<int64_t>(-1, 1 << 21);
    }
    const int64_t total = bend & 4 ? in->ConsumeIntegralInRange<int64_t>(0, int64_t{1} << 32) : std::ssize(file);
    if (response.status == 206) {
      response.headers.emplace_back("Content-Range", Format("bytes {0}-{1}/{2}", first, last, total));
    }
    if (bend & 8) response.headers.emplace_back("Accept-Ranges", "none");
    if (request.method != engine::HttpMethod::Head) {
      if (response.status == 200) first = 0, last = std::ssize(file) - 1;
      if (first >= 0 && first < std::ssize(file) && last >= first) response.body = file.substr(first, last - first + 1);
      if (bend & 16) response.body = in->ConsumeRandomLengthString(64);
    }
    if (static_cast<int64_t>(response.body.size()) > request.max_body && request.max_body >= 0) {
      return {.state = engine::HttpState::Error, .error = "too long"};
    }
    return response;
  }

  std::deque<Waiting> waiting_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static BendingServer* server = [] {
    engine::EngineLog::SetPrintThreshold(engine::LogType::Exception);
    auto made = std::make_unique<BendingServer>();
    BendingServer* kept = made.get();
    engine::Provide<engine::Http>(std::move(made));
    return kept;
  }();
  static const fs::path folder = fuzz::ProvideOwnDataFolder("fuzz_data_file_sync") / ExtFiles::DIR;
  FuzzedDataProvider in(data, size);
  server->in = &in;
  server->answered = 0;
  fs::remove_all(folder);
  fs::create_directories(folder);
  Published().clear();

  // A few files, some of them there already, as they were or as an older copy.
  std::vector<NetResourceFile> files;
  std::map<std::string, std::string> before;
  const int count = in.ConsumeIntegralInRange(1, 3);
  for (int i = 0; i < count; ++i) {
    NetResourceFile& file = files.emplace_back();
    file.path = Format("file{0}.bytes", i);
    file.url = Format("{0}files/{1}", kServer, i);
    const std::string bytes = in.ConsumeRandomLengthString(48);
    Published()[file.url] = bytes;
    file.size = static_cast<uint32_t>(bytes.size());
    file.crc = Hash::CRC32(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    switch (in.ConsumeIntegralInRange(0, 2)) {
      case 1: before[file.path] = bytes; break;
      case 2: before[file.path] = in.ConsumeRandomLengthString(16); break;
    }
    if (in.ConsumeBool()) engine::WriteFileAtomically(folder / (file.path + "~"), in.ConsumeRandomLengthString(16));
  }
  for (const auto& [path, bytes] : before) engine::WriteFileAtomically(folder / path, bytes);

  const auto status = std::make_shared<ErrorStatus>();
  const RoutineHandle sync = Ticklane::Instance()->StartRoutine(ExtFiles::Sync(files, kServer, status, nullptr));
  for (int idle_frames = 0; sync.is_running(); idle_frames = server->idle() ? idle_frames + 1 : 0) {
    if (idle_frames > 3) std::abort();  // Waits for nothing.
    engine::Frame::Run();
  }

  for (const NetResourceFile& file : files) {
    const fs::path local = folder / file.path;
    const bool whole = ExtFiles::IsValidFile(local, file.size, file.crc);
    if (status->IsOk() && !whole) std::abort();  // Said to be synchronised, and is not.
    if (whole) continue;
    // A file not fetched whole is the one that was there, or none.
    const auto found = before.find(file.path);
    const auto held = engine::StatusOf(local);
    if (found == before.end() ? held.has_value() : engine::ReadWholeFile(local) != found->second) std::abort();
  }
  return 0;
}
