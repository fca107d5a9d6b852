// Reads YAML into Values that know their file and line.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/reflect/value.h"

namespace pack {

// Both throw ContentError on malformed text and on a key that is given twice. A map's entry has its key's line.
engine::Value ParseYaml(std::string_view text, std::string_view file_name);
engine::Value LoadYaml(const std::filesystem::path& file);

}  // namespace pack
