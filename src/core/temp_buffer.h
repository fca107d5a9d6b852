// Three rotating scratch buffers. One stays the caller's until two more have been handed out, and keeps what it grew
// to.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/immortal.h"

namespace mochi {

class TempBuffer {
 public:
  // Empty, with its old capacity.
  static std::vector<uint8_t>& Get() {
    TempBuffer& self = engine::Immortal<TempBuffer>();
    std::vector<uint8_t>& buffer = self.tmp_bufs_[self.tmp_buf_counter_++ % self.tmp_bufs_.size()];
    buffer.clear();
    buffer.reserve(512);
    return buffer;
  }

 private:
  std::array<std::vector<uint8_t>, 3> tmp_bufs_;
  size_t tmp_buf_counter_ = 0;
};

}  // namespace mochi
