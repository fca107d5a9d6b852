/*
 * Packs and opens the two-element MessagePack array that carries a call or its reply. Each reader
 * or writer result passes through Require, so a failed step throws instead of yielding a partial
 * frame.
 */
#include "server/wire.h"

#include "core/error.h"

namespace server {
namespace {

using namespace mochi;

std::string Framed(int32_t code, const auto& write_body) {
  MsgPackDataWriter writer;
  Require(writer.BeginArray(2));
  Require(writer.WriteI32(code));
  Require(write_body(writer));
  Require(writer.EndArray());
  // Copies the bytes, as AsText is only a view and the writer ends with this function.
  return std::string(AsText(writer.bytes()));
}

}  // namespace

void Require(MetaIoError result) { Error::Verify(result == MetaIoError::SUCCESS, "Malformed data: {0}", result); }

std::string Frame(int32_t code, const IMetaStruct& record) {
  return Framed(code, [&](IDataWriter& writer) { return record.write(writer); });
}

std::string Frame(EnumServerError error, std::string_view text) {
  return Framed(static_cast<int32_t>(error), [&](IDataWriter& writer) { return writer.WriteString(text); });
}

// Leaves the array open, since its second element is still to be read.
int32_t ReadCode(IDataReader& reader) {
  int32_t code = 0;
  Require(reader.BeginArray());
  Require(reader.ReadI32(code));
  return code;
}

}  // namespace server
