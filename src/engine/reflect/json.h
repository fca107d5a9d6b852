// JSON to and from Values. With ReadValue, WriteValue and OverwriteFields, that covers whatever is described.
#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/value.h"

namespace engine {

// Throws ContentError on malformed text.
Value ParseJson(std::string_view json);
std::string ToJson(const Value& value, bool indented = false);

}  // namespace engine
