// Stands between the game and its server over real HTTP, notes what passes, and can answer calls in the server's place.
// Make it before the game's first server call, that is, before stepping a new driver. It can also break the server's
// calls in the ways a real network does.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "data/rpc/calls.h"
#include "server/loopback_listener.h"
#include "server/wire.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace test {

class ServerProxy {
 public:
  enum class Fault {
    Stall,          // Answers nothing for longer than the game waits.
    Drop,           // Closes the connection in the middle of the answer.
    Rubbish,        // Answers a web page, as the sign-in page of a hotel's network would.
    LoseTheAnswer,  // Passes the call on, and closes the connection before the server's answer.
    Trickle,        // Says that its answer is kLargestBody long, and sends two bytes of the server's a second.
  };
  // What every download meets while the files are broken.
  enum class FileFault {
    Drop,     // Closes the connection halfway through the file.
    Rubbish,  // Sends random bytes of the file's length.
    Stall,    // Sends the headers, and then nothing.
    Trickle,  // Sends a byte now and then.
    Endless,  // Sends the file, and more, for ever.
    Flood,    // Sends random bytes, and more, for ever.
  };
  using FileListEdit = std::function<void(std::vector<mochi::NetResourceFile>&)>;

  // While a call is broken the game waits this long for each, so that a stall past it stays short.
  static constexpr std::chrono::seconds kGameWait{4};
  static constexpr std::chrono::seconds kStall = kGameWait + std::chrono::seconds(2);
  // While anything is broken an exchange past its floor keeps its pace over so short a stretch.
  static constexpr double kPaceSeconds = 0.5;
  // A trickle ends by itself after this, so that a game that waits for it all fails in good time.
  static constexpr std::chrono::seconds kLongestTrickle{30};

  ServerProxy();
  ~ServerProxy();

  // Until Mend, every call of the class meets the fault, and the game waits kGameWait for a call.
  template <class Call>
  void Break(Fault fault) {
    Break(Call::kCode, fault);
  }
  void Break(int32_t code, Fault fault);
  // Until Mend, and with short deadlines for downloads.
  void Break(FileFault fault);
  // Until Mend, the server's answers to calls of the class pass through the edit, as a server that lies would send
  // them.
  // Then the bytes of the edited answer pass through `bytes`, when it is given, for a lie that no record writes.
  template <class Call>
  void Edit(std::function<void(decltype(Call::rsp)&)> edit, std::function<void(std::string&)> bytes = nullptr) {
    Edit(Call::kCode, [edit = std::move(edit), bytes = std::move(bytes)](mochi::IDataReader& reader) {
      decltype(Call::rsp) response;
      server::Require(response.read(reader));
      edit(response);
      std::string body = server::Frame(Call::kCode, response);
      if (bytes) bytes(body);
      return body;
    });
  }
  // The same for the server's list of data files.
  void EditFileList(FileListEdit edit);
  void Mend();

  // Each of these answers one coming call of the class, in the order given.
  template <class Call>
  void Answer(const decltype(Call::rsp)& response) {
    Script(Call::kCode, server::Frame(Call::kCode, response));
  }
  template <class Call>
  void Refuse(mochi::EnumServerError error) {
    Script(Call::kCode, server::Frame(error, "Refused by the test"));
  }
  void Script(int32_t code, std::string reply_body);

  template <class Call>
  int Count() const {
    return static_cast<int>(std::ranges::count(calls(), Call::kCode));
  }
  std::vector<int32_t> calls() const;
  int downloads() const { return downloads_; }

 private:
  void AddRoutes(httplib::Server& http);
  std::optional<std::string> TakeReply(int32_t code);
  // Whether the call was answered by its fault.
  bool Fail(int32_t code, const httplib::Request& request, httplib::Response& response);
  std::string Forward(const httplib::Request& request) const;
  void SendFile(const httplib::Request& request, httplib::Response& response);
  // Whether the download was answered by its fault.
  bool FailFile(const httplib::Request& request, httplib::Response& response);
  // Gives the new body of an answer whose code the reader has passed.
  using AnswerEdit = std::function<std::string(mochi::IDataReader&)>;
  void Edit(int32_t code, AnswerEdit edit);
  std::string Edited(int32_t code, std::string reply) const;

  const std::string upstream_;
  mutable std::mutex mutex_;
  std::map<int32_t, std::deque<std::string>> replies_;
  std::vector<int32_t> calls_;
  std::map<int32_t, Fault> faults_;
  std::optional<FileFault> file_fault_;
  std::map<int32_t, AnswerEdit> edits_;
  std::condition_variable mended_;
  std::atomic<int> downloads_ = 0;
  server::LoopbackListener listener_;
};

}  // namespace test
