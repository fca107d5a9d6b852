// What the driver asks of the scene.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace drive {

// The objects whose path ends with the name, in the scene's order. A copy also answers to its source's name.
std::vector<engine::Ref<engine::SceneObject>> FindAll(std::string_view name,
                                                      engine::Inactive inactive = engine::Inactive::Skip);

// Why a tap at the object's place would not reach it, such as "is covered by shade"; nothing when it would.
std::optional<std::string> ObstacleToTap(const engine::SceneObject& object);

// A line for each object, indented, with its components and text. What lies below an inactive one is left out.
std::string DescribeTree(const engine::SceneObject& root);

}  // namespace drive
