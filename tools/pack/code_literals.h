// The literal texts that the game's code passes to a function, for checks that they name something real.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pack/pack_step.h"

namespace pack {

struct CodeFile {
  std::string name;
  std::string text;
};

std::vector<CodeFile> LoadCode(const PackContext& context);

// Of each call that starts with `call`, such as "L::T(", and goes on with a literal. Each knows its file and line.
std::vector<engine::Value> FirstLiterals(const std::vector<CodeFile>& code, std::string_view call);

}  // namespace pack
