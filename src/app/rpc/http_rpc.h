// The transport of server calls: one HTTP POST at a time, in the order of the calls. It never repeats one.
//
// A request is [call code, request record]. Its reply is [call code, response record] or [server error, text].
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

#include "app/rpc/failed_exchanges.h"
#include "app/rpc/rpc_error.h"
#include "core/prelude.h"
#include "data/runtime/msgpack_writer.h"
#include "engine/services/net_limits.h"

namespace engine {
class HttpTransfer;
}

namespace mochi {

class HttpRPC : public Object {
 public:
  using RPCCb = Callback<IRpc&>;
  using GetTimeCb = std::function<float()>;

  static constexpr double CALL_TIMEOUT_SEC = engine::NetLimits::kCallSeconds;
  // What the server flows wait for each call. Only a test of a stalled server shortens it.
  static inline double flow_timeout_sec = CALL_TIMEOUT_SEC;
  static constexpr float HANG_THRESHOLD_SEC = 20;

  void Init(std::string server_url, GetTimeCb clock);
  // Sends what is queued, for as long as it runs.
  Routine Thread();

  // Both queue the call at once. The routine ends when the call has.
  Routine Call(Ref<IRpc> call, RPCCb cb = nullptr, double timeout = CALL_TIMEOUT_SEC, bool use_gzip = true);
  void CallAsync(Ref<IRpc> call, RPCCb cb = nullptr, double timeout = CALL_TIMEOUT_SEC, bool use_gzip = true);

  // The call being sent counts too.
  bool IsInQueue(std::type_index call_class) const;
  Routine WaitNotInQueue(std::type_index call_class);

  void CancelCurrent();
  void CancelAll();
  // Cancels the call being sent once it has been active for longer than HANG_THRESHOLD_SEC. Nothing calls it yet.
  void CheckHangRequests();

  // Hears of a refused call before whoever waits for it.
  RPCCb on_server_error_cb;

 private:
  struct Request {
    bool IsEmpty() const { return !p; }
    bool IsDone() const;
    std::string GetRPCName() const;
    float GetActiveTime(float now) const { return std::max(now - create_time, 0.0f); }

    // Gives the failure, or none.
    Ref<RpcError> Encode(MsgPackDataWriter& writer) const;
    void Start(const std::string& url, ByteView body);
    Ref<RpcError> Decode() const;
    Ref<RpcError> ReadReply(IDataReader& reader) const;
    void Cancel() const;
    void End(Ref<RpcError> outcome) const;

    Ref<IRpc> p;
    RPCCb cb;
    std::shared_ptr<HttpTransfer> http_req;
    double timeout = 0;
    bool use_gzip = false;
    float create_time = 0;
  };

  void HandleReply();
  // Every call that is not cancelled ends here, and a failed or refused one logs its one line: the call, its attempt
  // and why. The first that gets through after failures says so.
  void Finish(const Request& request, Ref<RpcError> outcome);

  std::string server_url_;
  GetTimeCb GetTime;
  std::deque<Request> reqs_;
  Request current_;
  FailedExchanges failures_;
};

}  // namespace mochi
