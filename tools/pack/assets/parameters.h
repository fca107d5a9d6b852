// Parameters in asset sources. `$name: value` in any map gives one a value for all that the map contains.
// A text that is just `$name` becomes that value, of whatever form. Inside a longer text, `$name` and `${name}` become
// its text, and `$$` is a dollar sign.
#pragma once

#include <string_view>

#include "engine/reflect/value.h"

namespace pack {

inline bool IsParameter(std::string_view key) { return key.starts_with('$'); }

// The source with every use replaced and the definitions dropped. `constants` is the outermost map.
engine::Value SubstituteParameters(const engine::Value& source, const engine::Value& constants);

// Catches a misspelt parameter: fails for one that `source` sets, `inherited` lacks and nothing in `merged` uses.
void CheckParametersAreUsed(const engine::Value& source, const std::vector<std::string>& inherited,
                            const engine::Value& merged);

std::vector<std::string> ParameterNames(const engine::Value& map);

}  // namespace pack
