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
// Every .cpp and .h file below the folder, named from the folder's parent ("src/ui/ui.cpp"), sorted.
std::vector<CodeFile> LoadCode(const std::filesystem::path& root);

// Of each call that starts with `call`, such as "L::T(", and goes on with a literal. Each knows its file and line.
std::vector<engine::Value> FirstLiterals(const std::vector<CodeFile>& code, std::string_view call);

// A call of a function by name, whose first argument is a literal.
struct LiteralCall {
  engine::Value literal;
  std::string type_argument;  // "Sprite" of `Load<Sprite>("...")`; empty when it has none.
};

// Of each call of `function`, such as "Load" or "ObjectTemplates::New", with or without a type argument. The name must
// stand as a whole: "Play" is not found in "Display(".
std::vector<LiteralCall> CallLiterals(const std::vector<CodeFile>& code, std::string_view function);

// Every whole literal that starts with `prefix`. A literal that is joined to more, such as `"@stock/" + name`, is
// only a part of a text, and is left out, as is one that ends in '/' or holds a placeholder "{".
std::vector<engine::Value> PrefixedLiterals(const std::vector<CodeFile>& code, std::string_view prefix);

}  // namespace pack
