// Checks that every template, sprite, sound, clip and config id that the game's code names by a literal is in the
// packed content. The calls that name them are listed in the .cpp; an id that is built at run time is not seen.
#pragma once

#include <vector>

#include "pack/code_literals.h"

namespace mochi {
class Configs;
}

namespace pack {

// Reports each id that the content lacks, at the file and line that names it. Assets are what engine::Assets loads.
void CheckCodeIds(PackContext& context, const std::vector<CodeFile>& code, mochi::Configs& configs);

}  // namespace pack
