// Everything that the game shows to its scripts. The packer checks scripts against the same declarations.
#pragma once

#include "script/runtime/loading/script_host.h"

namespace mochi {

class BingindsRegister : public tql::UserBindings {
 public:
  void Register(tql::GlobalScope& globs) override;
};

}  // namespace mochi
