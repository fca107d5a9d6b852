/*
 * Judges and prints how a call ended from its three codes.
 */
#include "app/rpc/rpc_error.h"

#include "core/text/format.h"

namespace mochi {
namespace {

template <class Code>
std::string Labelled(std::string_view label, Code code) {
  return code == Code::SUCCESS ? "" : Format("{0}: {1};", label, code);
}

}  // namespace

bool RpcError::isOk() const {
  return serr == EnumServerError::SUCCESS && merr == MetaIoError::SUCCESS && rerr == EnumRpcError::SUCCESS;
}

std::string RpcError::ToString() const {
  // A code at SUCCESS adds nothing, so a refusal alone gives "(srv: code;) " and then `descr`.
  return "(" + Labelled("srv", serr) + Labelled("meta", merr) + Labelled("rpc", rerr) + ") " + descr;
}

}  // namespace mochi
