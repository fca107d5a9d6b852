// The transport of server calls, over a server that answers each call at once with the bytes given.
#pragma once

#include <cstdlib>

#include "app/rpc/http_rpc.h"
#include "app/server_clock.h"
#include "engine/base/engine_log.h"
#include "engine/scene/frame.h"
#include "engine/services/http.h"
#include "engine/services/service.h"

namespace fuzz {

// An exchange that has ended with these bytes for its answer.
class Answer final : public engine::HttpTransfer {
 public:
  explicit Answer(std::string body) {
    response_.state = engine::HttpState::Finished;
    response_.status = 200;
    response_.body = std::move(body);
  }
  void Abort() override {}
};

class AnsweringServer {
 public:
  AnsweringServer() {
    engine::EngineLog::SetPrintThreshold(engine::LogType::Exception);
    auto server = std::make_unique<Answering>();
    answering_ = server.get();
    engine::Provide<engine::Http>(std::move(server));
    rpc_->Init("http://server.test/", [] { return 0.0f; });
    mochi::Ticklane::Instance()->StartRoutine(rpc_->Thread());
  }

  // The call as the transport ends it, after that answer.
  void Call(const engine::Ref<mochi::IRpc>& call, std::string answer) {
    answering_->body = std::move(answer);
    rpc_->CallAsync(call);
    for (int frame = 0; !call->isDone(); ++frame) {
      if (frame == 10) std::abort();  // The transport did not end the call.
      engine::Frame::Run();
    }
  }

 private:
  class Answering final : public engine::Http {
   public:
    std::shared_ptr<engine::HttpTransfer> Send(engine::HttpRequest, engine::HttpCallbacks) override {
      return std::make_shared<Answer>(body);
    }
    engine::HttpResponse SendAndWait(engine::HttpRequest, std::stop_token) override { return {}; }
    void Poll() override {}

    std::string body;
  };

  Answering* answering_ = nullptr;
  engine::Ref<mochi::HttpRPC> rpc_ = engine::New<mochi::HttpRPC>();
};

}  // namespace fuzz
