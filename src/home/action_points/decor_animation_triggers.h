// The pet's animator triggers that some named sets of "@decor/decor_anim" hold, each once. There is one at least.
#pragma once

#include <string>
#include <vector>

namespace mochi {

class DecorAnimationTriggers {
 public:
  static constexpr char DEFAULT_TRIGGER[] = "Stay";

  explicit DecorAnimationTriggers(const std::vector<std::string>& set_names = {});

  const std::string& GetRandomTrigger() const;

 private:
  std::vector<std::string> triggers_;
};

}  // namespace mochi
