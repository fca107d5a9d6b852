// One record to and from its stored bytes.
#pragma once

#include "data/runtime/msgpack_reader.h"
#include "data/runtime/msgpack_writer.h"

namespace mochi {

// Writing into memory cannot fail: a record always writes as many fields as it announces.
template <class Record>
Bytes ToBytes(const Record& record) {
  MsgPackDataWriter writer;
  record.write(writer);
  return writer.TakeBytes();
}

// Throws, like the reader, on bytes that are not MessagePack at all.
template <class Record>
[[nodiscard]] MetaIoError FromBytes(ByteView bytes, Record& record) {
  MsgPackDataReader reader(bytes);
  return record.read(reader);
}

// The same, and counts the numbers that did not fit their unsigned fields (MsgPackDataReader::misfit_numbers).
template <class Record>
[[nodiscard]] MetaIoError FromBytes(ByteView bytes, Record& record, size_t& misfit_numbers) {
  MsgPackDataReader reader(bytes);
  const MetaIoError error = record.read(reader);
  misfit_numbers = reader.misfit_numbers();
  return error;
}

}  // namespace mochi
