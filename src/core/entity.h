// The bases of the components that make up the game's entities.
#pragma once

#include "core/prelude.h"

namespace mochi {

class EntityComponent : public Component {
 public:
  virtual void OnRelease() = 0;
};

class EntityRoot : public EntityComponent {};

}  // namespace mochi
