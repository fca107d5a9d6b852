// How a template's objects are written. In an object's map, "/Name" is a child, "Class" is a component, and any other
// key is a property of the object. A suffix such as "#2" tells apart two children, or two components, of one name.
#pragma once

#include <string_view>

#include "engine/reflect/class_info.h"

namespace engine::template_form {

inline bool IsChild(std::string_view key) { return key.starts_with('/'); }

inline bool IsComponent(std::string_view key) {
  return !key.empty() && !IsChild(key) && ((key[0] >= 'A' && key[0] <= 'Z') || key.find("::") != key.npos);
}

inline std::string_view WithoutSuffix(std::string_view key) { return key.substr(0, key.find('#')); }

// The class that the entry's key names. Fails when there is none.
const ClassInfo& ComponentClass(const Value& entry);

}  // namespace engine::template_form
