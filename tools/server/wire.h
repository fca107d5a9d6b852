// The framing of calls: [code, record] both ways, or [server error, text] in reply.
#pragma once

#include <string>
#include <string_view>

#include "data/rpc/rpc_errors.h"
#include "data/runtime/msgpack_reader.h"
#include "data/runtime/msgpack_writer.h"
#include "data/runtime/record.h"

namespace server {

inline mochi::ByteView AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsText(mochi::ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Throws unless it is SUCCESS.
void Require(mochi::MetaIoError result);

std::string Frame(int32_t code, const mochi::IMetaStruct& record);
std::string Frame(mochi::EnumServerError error, std::string_view text);
// Leaves the reader at the record.
int32_t ReadCode(mochi::IDataReader& reader);

}  // namespace server
