// Turns what the builder describes into the records that the interpreter reads.
#pragma once

#include <span>

#include "pack/scripts/script_builder.h"

namespace tql {
class BaseScope;
}

namespace script {

using Trees = std::vector<engine::Ref<tql::AST_Module>>;

// `bound` holds the built-in symbols and the game's. An unknown name, or a wrong number of arguments or results, throws
// with the file and the line.
Trees MakeTrees(std::span<const Module> modules, tql::BaseScope& bound);

}  // namespace script
