/*
 * Sends calls to the server one at a time, as MessagePack in HTTP posts. Callers queue a request;
 * the Thread routine takes the front one, encodes it, puts it in the current slot and waits. A
 * reply is decoded into an RpcError, which Finish logs and End hands to the call and its callback.
 * Cancelling empties the slot from outside, which tells Thread to move on. Init has to come before
 * the first call, since queueing reads the clock and sending needs the address.
 */
#include "app/rpc/http_rpc.h"

#include "app/settings.h"
#include "data/runtime/msgpack_reader.h"
#include "engine/base/engine_log.h"
#include "engine/services/http.h"
#include "engine/services/service.h"

namespace mochi {
namespace {

// Holds its own reference, so the call outlives the wait even if the caller lets go of it.
Routine WaitForEnd(Ref<IRpc> call) {
  co_await WaitUntil([&] { return call->isDone(); });
}

// Through a reference to a polymorphic type, typeid gives the call's own class, not IRpc.
const std::type_info& ClassOf(const IRpc& call) { return typeid(call); }

MetaIoError WriteRequest(IDataWriter& writer, IRpc& call) {
  RETURN_IF_FAILED(writer.BeginArray(2));
  RETURN_IF_FAILED(writer.WriteI32(call.getCode()));
  RETURN_IF_FAILED(call.getRequest().write(writer));
  return writer.EndArray();
}

// Stops after the code, because what follows depends on it: a body, or the text of a server error.
MetaIoError ReadHeader(IDataReader& reader, int32_t& code) {
  RETURN_IF_FAILED(reader.BeginArray());
  return reader.ReadI32(code);
}

// The reader throws on what is not MessagePack at all, such as the web page of a hotel's network.
MetaIoError TryRead(const std::function<MetaIoError()>& read) {
  try {
    return read();
  } catch (const std::exception&) {
    return MetaIoError::FAIL_READ;
  }
}

}  // namespace

bool HttpRPC::Request::IsDone() const { return (http_req && http_req->is_done()) || p->isDone(); }

std::string HttpRPC::Request::GetRPCName() const { return IsEmpty() ? "null" : ShortTypeName(ClassOf(*p)); }

Ref<RpcError> HttpRPC::Request::Encode(MsgPackDataWriter& writer) const {
  writer.Clear();
  const MetaIoError error = WriteRequest(writer, *p);
  if (error == MetaIoError::SUCCESS) return nullptr;
  return New<RpcError>(error, Format("{0} failed to encode:{1}", GetRPCName(), error));
}

// A long push takes longer to send at the pace of a slow connection, and so does a long answer.
void HttpRPC::Request::Start(const std::string& url, ByteView body) {
  // A timeout of 0 or less selects the default. The result serves both as the connection limit and
  // as the floor of the deadline.
  const double wait = timeout > 0 ? timeout : CALL_TIMEOUT_SEC;
  http_req = Service<Http>().Send({.url = url,
                                   .method = HttpMethod::Post,
                                   .headers = {{"Accept-Encoding", use_gzip ? "gzip, identity" : "identity"},
                                               {Settings::RPC_VERSION_HEADER_NAME, Settings::VERSION}},
                                   .body = std::string(reinterpret_cast<const char*>(body.data()), body.size()),
                                   .connect_timeout = wait,
                                   .deadline_floor = wait,
                                   .max_body = engine::NetLimits::kLargestBody});
}

Ref<RpcError> HttpRPC::Request::Decode() const {
  const HttpResponse& response = http_req->response();
  if (!response.is_success()) {
    const std::string reason = response.has_answer()
                                   ? Format("HTTP {0} {1}", response.status, engine::ForLog(response.status_message))
                                   : response.error;
    return New<RpcError>(EnumRpcError::NET_ERROR,
                         Format("{0}, WWW error: ({1}) {2}", GetRPCName(), ToString(response.state), reason));
  }
  MsgPackDataReader reader({reinterpret_cast<const uint8_t*>(response.body.data()), response.body.size()});
  Ref<RpcError> outcome = ReadReply(reader);
  // Copied after the read and whatever its outcome, so a refused reply reports its numbers too.
  p->misfit_numbers = reader.misfit_numbers();
  return outcome;
}

Ref<RpcError> HttpRPC::Request::ReadReply(IDataReader& reader) const {
  const auto failure = [this](auto code, std::string_view what, const FormatArg& detail) {
    return New<RpcError>(code, Format("{0} {1}{2}", GetRPCName(), what, detail));
  };

  int32_t code = 0;
  MetaIoError error = TryRead([&] { return ReadHeader(reader, code); });
  if (error != MetaIoError::SUCCESS) return failure(error, "failed to parse header:", error);
  // A negative code is the server's own error, with a text after it. If that text cannot be read,
  // the failure is still reported by its code.
  if (code < 0) {
    std::string text;
    TryRead([&] { return reader.ReadString(text); });
    return failure(static_cast<EnumServerError>(code), "server error: ", engine::ForLog(text));
  }
  // A reply has to repeat the call's code: a call of code 12 answered with 13 fails here, before
  // its response is touched.
  if (code != p->getCode()) return failure(MetaIoError::FAIL_READ, "unexpected response code: ", code);

  // A call may come from a pool, as in GetPendings, so what an earlier answer left must go before
  // this one is read.
  p->getResponse().reset();
  error = TryRead([&] { return p->getResponse().read(reader); });
  if (error != MetaIoError::SUCCESS) return failure(MetaIoError::FAIL_READ, "failed to parse body:", error);
  // A body can parse well and still contradict itself or the call; it then fails like an
  // unreadable one.
  if (const std::string untrue = p->Untrue(); !untrue.empty())
    return failure(MetaIoError::FAIL_READ, "answered what cannot be true: ", untrue);
  return New<RpcError>();
}

void HttpRPC::Request::Cancel() const {
  // A request still in the queue has no HTTP exchange, so for it this is the whole of the
  // cancelling.
  End(New<RpcError>(EnumRpcError::CLIENT_CANCELLED, ""));
  if (http_req) http_req->Abort();
}

void HttpRPC::Request::End(Ref<RpcError> outcome) const {
  // Set before the callback runs, so that the handler finds the outcome on the call.
  p->setError(std::move(outcome));
  Guarded([this] { cb(*p); });
}

void HttpRPC::Init(std::string server_url, GetTimeCb clock) {
  server_url_ = std::move(server_url);
  GetTime = std::move(clock);
}

Routine HttpRPC::Thread() {
  MsgPackDataWriter writer;
  for (;;) {
    co_await WaitWhile([this] { return reqs_.empty(); });
    Request next = std::move(reqs_.front());
    reqs_.pop_front();
    // A request that cannot be encoded ends here without reaching the network or the slot, and the
    // next one gets its turn.
    if (const Ref<RpcError> failure = next.Encode(writer)) {
      Finish(next, failure);
      continue;
    }

    current_ = std::move(next);
    // Start copies the bytes into the request's body, so the one writer can be cleared and used
    // again for the next call.
    current_.Start(server_url_, writer.bytes());
    co_await WaitUntil([this] { return current_.IsEmpty() || current_.IsDone(); });
    // An empty slot means that CancelCurrent has already ended the call.
    if (!current_.IsEmpty()) HandleReply();
  }
}

// The slot is emptied first, so that a handler which cancels cannot end the call a second time.
void HttpRPC::HandleReply() {
  const Request request = std::exchange(current_, {});
  const Ref<RpcError> outcome = request.Decode();
  // The call's own callback runs before the general handler for server errors.
  Finish(request, outcome);
  if (outcome->serr == EnumServerError::SUCCESS || !on_server_error_cb) return;
  Guarded([&] { on_server_error_cb(*request.p); });
}

// The error's text names the call, the state of the exchange with the HTTP status or the network's reason, or what
// could not be read, with no more of what the server wrote than the log takes; a refusal names the verdict or what the
// answer lacks. Never what the call carried.
void HttpRPC::Finish(const Request& request, Ref<RpcError> outcome) {
  // Noted before End, which takes the outcome away. An answer that arrived well but refuses the
  // call counts as a failure too.
  failures_.Note(request.GetRPCName(), outcome->isOk() ? request.p->Refusal() : outcome->ToString());
  request.End(std::move(outcome));
}

// Not a coroutine itself, so the request is queued at once, even before the returned routine is
// awaited.
Routine HttpRPC::Call(Ref<IRpc> call, RPCCb cb, double timeout, bool use_gzip) {
  CallAsync(call, std::move(cb), timeout, use_gzip);
  return WaitForEnd(std::move(call));
}

void HttpRPC::CallAsync(Ref<IRpc> call, RPCCb cb, double timeout, bool use_gzip) {
  reqs_.push_back(
      {.p = std::move(call), .cb = std::move(cb), .timeout = timeout, .use_gzip = use_gzip, .create_time = GetTime()});
}

bool HttpRPC::IsInQueue(std::type_index call_class) const {
  // The slot is empty between calls, and ClassOf needs a call to look at.
  const auto matches = [&](const Request& request) { return !request.IsEmpty() && call_class == ClassOf(*request.p); };
  return matches(current_) || std::ranges::any_of(reqs_, matches);
}

Routine HttpRPC::WaitNotInQueue(std::type_index call_class) {
  while (IsInQueue(call_class)) co_await WaitEndOfFrame();
}

void HttpRPC::CancelCurrent() {
  if (current_.IsEmpty()) return;
  Log::Errorf("Cancelling current request: {0}, active {1} sec", current_.GetRPCName(),
              current_.GetActiveTime(GetTime()));
  std::exchange(current_, {}).Cancel();
}

void HttpRPC::CheckHangRequests() {
  // Tests only the call in the slot; those queued behind it are not timed here.
  if (current_.GetActiveTime(GetTime()) > HANG_THRESHOLD_SEC) CancelCurrent();
}

void HttpRPC::CancelAll() {
  CancelCurrent();
  if (reqs_.empty()) return;
  Log::Errorf("Cancelling queued: {0}", reqs_.size());
  // The queue is swapped out first, so a callback that queues a new call neither disturbs this
  // loop nor has that call cancelled by it.
  for (const Request& request : std::exchange(reqs_, {})) request.Cancel();
}

}  // namespace mochi
