/*
 * Hands out string builders from a shared pool: Get captures the first free one, or adds one when
 * all are taken, and Release frees it for the next caller.
 */
#include "core/text/str.h"

#include <deque>

#include "core/error.h"
#include "engine/base/immortal.h"

namespace mochi::Str {

StringBuilderRef& StringBuilderRef::Capture() {
  Error::Verify(!std::exchange(captured_, true), "Attempt to capture already captured builder");
  builder_.clear();
  return *this;
}

std::string StringBuilderRef::Release() {
  Error::Verify(std::exchange(captured_, false), "Attempt to release not captured builder");
  return builder_;
}

StringBuilderRef& Get() {
  // A deque, because growing it at the end leaves references to the builders already handed out
  // valid.
  auto& pool = engine::Immortal<std::deque<StringBuilderRef>>();
  const auto free = std::ranges::find(pool, false, &StringBuilderRef::captured);
  return (free == pool.end() ? pool.emplace_back() : *free).Capture();
}

}  // namespace mochi::Str
