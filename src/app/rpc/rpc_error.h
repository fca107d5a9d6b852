// How a server call ended: refused by the server, unreadable, lost on the way, or none of these.
#pragma once

#include <string>

#include "data/rpc/rpc.h"
#include "data/rpc/rpc_errors.h"

namespace mochi {

class RpcError : public IRpcError {
 public:
  RpcError() = default;
  RpcError(EnumServerError code, std::string text) : serr(code), descr(std::move(text)) {}
  RpcError(MetaIoError code, std::string text) : merr(code), descr(std::move(text)) {}
  RpcError(EnumRpcError code, std::string text) : rerr(code), descr(std::move(text)) {}

  bool isOk() const override;
  int32_t getServerError() const override { return static_cast<int32_t>(serr); }
  std::string ToString() const;

  EnumServerError serr = EnumServerError::SUCCESS;
  MetaIoError merr = MetaIoError::SUCCESS;
  EnumRpcError rerr = EnumRpcError::SUCCESS;
  std::string descr;
};

}  // namespace mochi
