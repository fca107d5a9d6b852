// What records are written to and read from: nested arrays of numbers and strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/enum_names.h"

namespace mochi {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

// DATA_MISSING: the array has no element left. DATA_MISSING0: the same, where a whole record was expected.
NAMED_ENUM(MetaIoError, NONE = -1, SUCCESS, NO_SPACE_LEFT_IN_ARRAY, HAS_LEFT_SPACE, ARRAY_STACK_IS_EMPTY, FAIL_READ,
           TYPE_DONT_MATCH, DATA_MISSING = 7, DATA_MISSING0);

// Leaves the calling function with the code, unless it is SUCCESS.
#define RETURN_IF_FAILED(call) \
  if (const auto io_error = (call); io_error != ::mochi::MetaIoError::SUCCESS) return io_error

class IDataReader {
 public:
  // A failed read stores 0.
  virtual MetaIoError ReadU8(uint8_t& value) = 0;
  virtual MetaIoError ReadI32(int32_t& value) = 0;
  virtual MetaIoError ReadU32(uint32_t& value) = 0;
  virtual MetaIoError ReadBool(bool& value) = 0;

  // A failed read leaves the value as it was.
  virtual MetaIoError ReadFloat(float& value) = 0;
  virtual MetaIoError ReadDouble(double& value) = 0;
  virtual MetaIoError ReadString(std::string& value) = 0;

  virtual MetaIoError BeginArray() = 0;
  // Right after BeginArray. The size is only what the data claims: never reserve more than bytes_left().
  virtual MetaIoError GetArraySize(int32_t& size) = 0;
  // Skips the elements that were not read, which is how newer data stays readable.
  virtual MetaIoError EndArray() = 0;

  virtual size_t bytes_left() const = 0;

 protected:
  ~IDataReader() = default;
};

class IDataWriter {
 public:
  virtual MetaIoError WriteU8(uint8_t value) = 0;
  virtual MetaIoError WriteI32(int32_t value) = 0;
  virtual MetaIoError WriteU32(uint32_t value) = 0;
  virtual MetaIoError WriteBool(bool value) = 0;
  virtual MetaIoError WriteFloat(float value) = 0;
  virtual MetaIoError WriteDouble(double value) = 0;
  virtual MetaIoError WriteString(std::string_view value) = 0;

  // Exactly `size` elements must follow.
  virtual MetaIoError BeginArray(int32_t size) = 0;
  virtual MetaIoError EndArray() = 0;

 protected:
  ~IDataWriter() = default;
};

}  // namespace mochi
