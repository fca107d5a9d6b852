// One line of a config bundle's table.
#pragma once

#include <functional>

#include "config/conf_base.h"

namespace mochi {

struct ConfEntry {
  // How the payload is stored. A format above 0 is a binary patch, on the entry of that id.
  static constexpr int32_t FMT_BIN = 0;
  static constexpr int32_t FMT_REGULAR = -1;  // Inline: read with the table, and never again.
  static constexpr int32_t FMT_LZ4 = -2;

  enum Status : uint8_t { ST_UNRESOLVED, ST_RESOLVED, ST_MARK_RELEASED };

  // Null when the class is not registered.
  const RecordType* class_type() const;

  size_t stream_pos = 0;  // Of the payload.
  int32_t format = FMT_BIN;
  uint32_t id = 0;
  uint32_t class_id = 0;
  uint32_t strid_hash = 0;  // 0 when it has no string id.
  ConfRef<ConfBase> conf;   // Once it has been read.
  Status status = ST_UNRESOLVED;
};

using ConfigCb = std::function<void(const ConfEntry&)>;

}  // namespace mochi
