// Lies under a cell's chip for good, and spreads with the matches and blasts that touch it.
#pragma once

#include "core/prelude.h"

namespace engine {
class Sprite;
}

namespace mochi {

class Jam : public Component {
 public:
  static constexpr std::string_view TYPE_EMPTY = "";
  static constexpr std::string_view TYPE_JAM_A = "Jam A";

  static void Describe(Description<Jam>& d);

  std::string type;

 private:
  void OnStart() override;

  Ref<Sprite> jamAsprite_;
};

}  // namespace mochi
