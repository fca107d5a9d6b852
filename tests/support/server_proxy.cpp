/*
 * Puts a listener between the game and its server and settles how each call or file request is
 * answered. A call meets its fault first, then a scripted reply, and only then the server, whose
 * answer may be edited on the way back. Handlers run while a test sets faults, scripts and edits,
 * so mutex_ guards these, and mended_ wakes handlers that are waiting out a fault. Break also
 * shortens the game's global deadlines, which Mend puts back.
 */
#include "support/server_proxy.h"

#include <httplib.h>

#include "app/rpc/http_rpc.h"
#include "app/settings.h"
#include "engine/math/random.h"
#include "engine/services/http.h"

namespace test {
namespace {

// Copied at start-up, before Break can overwrite the deadlines, so that Mend has values to
// restore.
const double kDownloadFloor = engine::HttpDeadline::floor_seconds;
const double kSlowRate = engine::HttpDeadline::slow_bytes_per_second;
const double kPace = engine::HttpDeadline::pace_seconds;

}  // namespace

// upstream_ must take the address before the body points the game at the proxy, or the proxy would
// forward to itself. listener_ is declared last in the class, so the state that its handlers use
// is built before it and destroyed after it.
ServerProxy::ServerProxy()
    : upstream_(mochi::Settings::SERVER_URL), listener_(0, [this](httplib::Server& http) { AddRoutes(http); }) {
  mochi::Settings::SERVER_URL = listener_.url();
}

// A stalled call would hold the listener's end.
ServerProxy::~ServerProxy() { Mend(); }

void ServerProxy::AddRoutes(httplib::Server& http) {
  http.Post("/gateway", [this](const httplib::Request& request, httplib::Response& response) {
    mochi::MsgPackDataReader reader(server::AsBytes(request.body));
    const int32_t code = server::ReadCode(reader);
    // A fault leaves scripted replies in their queue, so they are still there for calls after
    // Mend.
    if (Fail(code, request, response)) return;
    auto reply = TakeReply(code);
    response.body = reply ? std::move(*reply) : Forward(request);
    // Moving the string out leaves the optional engaged, so this still tells a scripted reply from
    // a forwarded one. Scripted replies are sent as they were written.
    if (!reply) response.body = Edited(code, std::move(response.body));
  });
  // The files are listed at the proxy's origin, and the game follows no redirection off it, so the proxy passes them
  // on itself, as the server answers: the part asked for, with its range.
  http.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    // httplib routes HEAD requests here too, and those are not counted as downloads.
    downloads_ += request.method == "GET";
    // httplib would cut the parsed ranges out of the body that is set here. The upstream reply is
    // already the part asked for: for bytes 100-199 it holds just 100 bytes, and a second cut
    // would look for offset 100 in them.
    const_cast<httplib::Request&>(request).ranges.clear();
    if (FailFile(request, response)) return;
    httplib::Headers asked;
    if (request.has_header("Range")) asked.emplace("Range", request.get_header_value("Range"));
    const httplib::Result file = httplib::Client(upstream_).Get(request.path, asked);
    if (!file) {
      return response.set_content_provider(64, "application/octet-stream",
                                           [](size_t, size_t, httplib::DataSink&) { return false; });
    }
    response.status = file->status;
    for (const char* header : {"Content-Range", "Accept-Ranges"}) {
      if (file->has_header(header)) response.set_header(header, file->get_header_value(header));
    }
    response.set_content(file->body, file->get_header_value("Content-Type").c_str());
  });
}

// A refusal passes unedited.
std::string ServerProxy::Edited(int32_t code, std::string reply) const {
  // The lock is held while the edit runs, so an edit must not call the proxy's locking methods,
  // such as calls().
  const std::lock_guard lock(mutex_);
  const auto edit = edits_.find(code);
  if (edit == edits_.end()) return reply;
  mochi::MsgPackDataReader reader(server::AsBytes(reply));
  if (server::ReadCode(reader) != code) return reply;
  return edit->second(reader);
}

// Each fault answers the whole file, as a server without ranges would.
bool ServerProxy::FailFile(const httplib::Request& request, httplib::Response& response) {
  std::optional<FileFault> fault;
  {
    // Copied out, so that the lock is free during the download and Mend can get in.
    const std::lock_guard lock(mutex_);
    fault = file_fault_;
  }
  if (!fault) return false;
  // Shared, because the content providers below run after this method has returned.
  const auto file = std::make_shared<std::string>(httplib::Client(upstream_).Get(request.path)->body);
  const size_t size = file->size();
  // Waits that end early once the fault is mended, and false when it has been.
  const auto wait = [this](std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex_);
    return !mended_.wait_for(lock, delay, [&] { return !file_fault_; });
  };
  switch (*fault) {
    case FileFault::Drop:
      // For a file of 1001 bytes the headers promise 1001, and 500 are sent.
      response.set_content_provider(size, "application/octet-stream", [file](size_t, size_t, httplib::DataSink& sink) {
        sink.write(file->data(), file->size() / 2);
        return false;
      });
      break;
    case FileFault::Rubbish: {
      std::string rubbish(size, 0);
      engine::RandomStream random(size);
      for (char& byte : rubbish) byte = static_cast<char>(random.Bits());
      response.set_content(rubbish, "application/octet-stream");
      break;
    }
    case FileFault::Stall:
      response.set_content_provider(size, "application/octet-stream", [wait](size_t, size_t, httplib::DataSink&) {
        wait(kStall);
        return false;
      });
      break;
    case FileFault::Trickle:
      response.set_content_provider(
          size, "application/octet-stream", [file, wait](size_t offset, size_t, httplib::DataSink& sink) {
            // At five bytes a second, a file of 1000 bytes would take 200 seconds.
            return wait(std::chrono::milliseconds(200)) && sink.write(file->data() + offset, 1);
          });
      break;
    case FileFault::Endless:
      response.set_chunked_content_provider("application/octet-stream", [file](size_t offset, httplib::DataSink& sink) {
        // The cap of 300 MiB bounds the traffic if the game never hangs up. It is checked before
        // each write, so the last one may run past it.
        return offset < (300u << 20) && sink.write(file->data(), file->size());
      });
      break;
    case FileFault::Flood:
      response.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
        std::string rubbish(1 << 16, 0);
        engine::RandomStream random(offset + 1);
        for (char& byte : rubbish) byte = static_cast<char>(random.Bits());
        return offset < (300u << 20) && sink.write(rubbish.data(), rubbish.size());
      });
      break;
  }
  return true;
}

void ServerProxy::Break(FileFault fault) {
  engine::HttpDeadline::floor_seconds = 2;
  engine::HttpDeadline::slow_bytes_per_second = 1 << 20;
  engine::HttpDeadline::pace_seconds = kPaceSeconds;
  const std::lock_guard lock(mutex_);
  file_fault_ = fault;
}

// Uses the one edit slot of RPC_SYS_INFO, so it replaces an earlier edit of that call, and a later
// one replaces it.
void ServerProxy::EditFileList(FileListEdit edit) {
  Edit<mochi::RPC_SYS_INFO>([edit = std::move(edit)](auto& info) { edit(info.resource_files); });
}

void ServerProxy::Edit(int32_t code, AnswerEdit edit) {
  const std::lock_guard lock(mutex_);
  edits_[code] = std::move(edit);
}

void ServerProxy::Script(int32_t code, std::string reply_body) {
  const std::lock_guard lock(mutex_);
  replies_[code].push_back(std::move(reply_body));
}

// Notes the call even when nothing is scripted for it. Fail notes the calls that it answers
// itself, which never get here, so each call is counted once.
std::optional<std::string> ServerProxy::TakeReply(int32_t code) {
  const std::lock_guard lock(mutex_);
  calls_.push_back(code);
  std::deque<std::string>& replies = replies_[code];
  if (replies.empty()) return std::nullopt;
  std::string reply = std::move(replies.front());
  replies.pop_front();
  return reply;
}

void ServerProxy::Break(int32_t code, Fault fault) {
  // With 4 seconds here, a stalled call outlasts the game's wait by 2, as kStall is 6.
  mochi::HttpRPC::flow_timeout_sec = static_cast<double>(kGameWait.count());
  engine::HttpDeadline::pace_seconds = kPaceSeconds;
  const std::lock_guard lock(mutex_);
  faults_[code] = fault;
}

// The faults are cleared under the lock before the wake-up, so a waiting handler finds its fault
// gone and ends at once. Scripted replies and noted calls stay.
void ServerProxy::Mend() {
  mochi::HttpRPC::flow_timeout_sec = mochi::HttpRPC::CALL_TIMEOUT_SEC;
  engine::HttpDeadline::floor_seconds = kDownloadFloor;
  engine::HttpDeadline::slow_bytes_per_second = kSlowRate;
  engine::HttpDeadline::pace_seconds = kPace;
  const std::lock_guard lock(mutex_);
  faults_.clear();
  file_fault_.reset();
  edits_.clear();
  mended_.notify_all();
}

std::string ServerProxy::Forward(const httplib::Request& request) const {
  return httplib::Client(upstream_).Post(request.path, request.headers, request.body, "")->body;
}

bool ServerProxy::Fail(int32_t code, const httplib::Request& request, httplib::Response& response) {
  std::unique_lock lock(mutex_);
  const auto fault = faults_.find(code);
  if (fault == faults_.end()) return false;
  calls_.push_back(code);
  const auto drop = [&] {
    response.set_content_provider(64, "application/octet-stream",
                                  [](size_t, size_t, httplib::DataSink&) { return false; });
  };
  switch (fault->second) {
    case Fault::Stall:
      // The server never sees the call, even when the proxy goes first.
      mended_.wait_for(lock, kStall, [&] { return !faults_.contains(code); });
      drop();
      break;
    case Fault::Drop: drop(); break;
    case Fault::LoseTheAnswer:
      // The upstream call can take long, and holding the lock would block other calls and Mend.
      // The iterator must not be used after this, since Mend may erase its entry.
      lock.unlock();
      Forward(request);
      drop();
      break;
    case Fault::Rubbish:
      response.set_content("<html><body>Sign in to use the network</body></html>", "text/html");
      break;
    case Fault::Trickle: {
      lock.unlock();
      const auto answer = std::make_shared<std::string>(Forward(request));
      const auto until = std::chrono::steady_clock::now() + kLongestTrickle;
      response.set_content_provider(engine::NetLimits::kLargestBody, "application/octet-stream",
                                    [this, answer, code, until](size_t offset, size_t, httplib::DataSink& sink) {
                                      std::unique_lock held(mutex_);
                                      const bool broken = !mended_.wait_for(held, std::chrono::milliseconds(500),
                                                                            [&] { return !faults_.contains(code); });
                                      held.unlock();
                                      // Two bytes go out per pass while two are left: of a 5-byte
                                      // answer, those at offsets 0 and 2 are sent, and the pass at
                                      // 4 ends the connection.
                                      return broken && offset + 2 <= answer->size() &&
                                             std::chrono::steady_clock::now() < until &&
                                             sink.write(answer->data() + offset, 2);
                                    });
      break;
    }
  }
  return true;
}

// Returns a copy, so that Count can walk it while handlers go on adding calls.
std::vector<int32_t> ServerProxy::calls() const {
  const std::lock_guard lock(mutex_);
  return calls_;
}

}  // namespace test
