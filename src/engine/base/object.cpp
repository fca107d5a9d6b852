#include "engine/base/object.h"

#include <fmt/format.h>

#include "engine/base/exception.h"

namespace engine {
namespace {

// Handles may point at incomplete types, which have no type_info, so the name comes from "... [T = mochi::Chip]".
std::string_view TypeIn(std::string_view signature) {
  constexpr std::string_view kMark = "[T = ";
  signature.remove_suffix(1);
  return signature.substr(signature.rfind(kMark) + kMark.size());
}

}  // namespace

void detail::ThrowUnset(const char* where) { throw Exception(fmt::format("Use of an unset {}", TypeIn(where))); }

void detail::ThrowDestroyed(const char* where) { throw Exception(fmt::format("Use of a destroyed {}", TypeIn(where))); }

Object::~Object() { CutLinks(); }

void Object::Delete() {
  // While the destructors run nobody may reach the object by a link, and a passing Ref must not delete it again.
  CutLinks();
  refs_ = 1;
  delete this;
}

void Object::CutLinks() {
  if (!anchor_) return;
  anchor_->object = nullptr;
  std::exchange(anchor_, nullptr)->Release();
}

detail::Anchor* Object::HoldAnchor() {
  if (!anchor_) anchor_ = new detail::Anchor{.object = this, .holders = 1};
  ++anchor_->holders;
  return anchor_;
}

}  // namespace engine
