// One server call of any kind: its request, its response and, once it has ended, its outcome.
#pragma once

#include "data/runtime/record.h"
#include "engine/base/object.h"

namespace mochi {

class IRpcError : public engine::Object {
 public:
  // The reply arrived and was read. A verdict inside the response is not an error of the call.
  virtual bool isOk() const = 0;
  // An EnumServerError; 0 unless the server refused the call.
  virtual int32_t getServerError() const = 0;
};

class IRpc : public engine::Object {
 public:
  virtual int32_t getCode() const = 0;
  virtual IMetaStruct& getRequest() = 0;
  virtual IMetaStruct& getResponse() = 0;
  // Why an answer that was read does not give its flow what the call is for, or "": a verdict that the flow takes as a
  // failure, or a field that it cannot go on without. The transport logs it as the call's failure; the call's error
  // stays as it is, as the flows tell the verdicts apart.
  virtual std::string Refusal() const { return ""; }
  // Why a value of an answer that was read cannot be the server's, or "": a version that no push could follow, or one
  // that does not follow the version that a push was made against. The transport ends such a call as failed, as one
  // whose answer does not read, so that no flow takes the value.
  virtual std::string Untrue() const { return ""; }

  // Unset until the call has ended.
  engine::Ref<IRpcError> getError() const { return error; }
  void setError(engine::Ref<IRpcError> outcome) { error = std::move(outcome); }

  bool isDone() const { return error.is_set(); }
  // Also true before the call has ended: ask isDone first, or ask isFailed.
  bool isSuccess() const { return !isDone() || error->isOk(); }
  bool isFailed() const { return !isSuccess(); }
  // It ended, was read, and its answer gives what the call is for.
  bool gotThrough() const { return isDone() && error->isOk() && Refusal().empty(); }

  // Makes the object ready for another call.
  void reset() {
    error = nullptr;
    misfit_numbers = 0;
    getRequest().reset();
    getResponse().reset();
  }

  engine::Ref<IRpcError> error;
  // How many numbers of the answer were below zero or past the range of their unsigned fields, which hold them
  // wrapped. The flows that take a world from the answer refuse it for them.
  size_t misfit_numbers = 0;
};

template <int32_t Code, class Request, class Response>
class Rpc : public IRpc {
 public:
  static constexpr int32_t kCode = Code;

  int32_t getCode() const override { return Code; }
  IMetaStruct& getRequest() override { return req; }
  IMetaStruct& getResponse() override { return rsp; }

  Request req;
  Response rsp;
};

}  // namespace mochi
