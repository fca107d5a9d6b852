// Writes syntax trees as a script bundle.
#pragma once

#include "pack/scripts/tree_maker.h"
#include "script/runtime/loading/module_loader.h"

namespace script {

mochi::Bytes WriteModule(tql::AST_Module& tree);
// A module's id is the hash of its name.
mochi::Bytes WriteBundle(const Trees& trees, tql::ModuleFormat format);

}  // namespace script
