/*
 * Draws without putting back: each call moves a random name out of the round's copy, which is
 * refilled when empty.
 */
#include "pet/adoption/name_randomizer.h"

#include "engine/math/random.h"

namespace mochi {

std::string NameRandomizer::GetNext() {
  if (original_names_.empty()) return "";
  if (names_.empty()) names_ = original_names_;
  const auto drawn = names_.begin() + engine::Random::Int(0, static_cast<int32_t>(names_.size()));
  std::string name = std::move(*drawn);
  names_.erase(drawn);
  return name;
}

}  // namespace mochi
