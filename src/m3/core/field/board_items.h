// Copies of the content items that a board is made of. A missing item is an error that names it.
#pragma once

#include <string>
#include <string_view>

#include "core/prelude.h"

namespace mochi::BoardItems {

// Checks what the registry gave for that name.
Ref<SceneObject> Required(const Ref<SceneObject>& item, std::string_view name);
Ref<SceneObject> Make(std::string_view name);

// Names the item, unless the name is empty, and puts it at the parent's origin.
Ref<SceneObject> Place(const Ref<SceneObject>& item, const Ref<SceneObject>& parent, std::string name = "");

}  // namespace mochi::BoardItems
