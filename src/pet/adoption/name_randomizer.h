// Deals names in a random order, and repeats none until all have been dealt.
#pragma once

#include <string>
#include <vector>

namespace mochi {

class NameRandomizer {
 public:
  explicit NameRandomizer(std::vector<std::string> names) : original_names_(std::move(names)) {}

  // Empty when there are no names.
  std::string GetNext();

 private:
  std::vector<std::string> original_names_;
  std::vector<std::string> names_;  // Not yet dealt in this round.
};

}  // namespace mochi
