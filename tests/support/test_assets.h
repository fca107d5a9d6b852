// Templates and assets for tests: written in place, in the source form of docs/content.md, or the game's own.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"

namespace test {

// Makes what the text declares loadable. Throws with all its mistakes, which name the file "inline".
void AddAssets(std::string_view yaml);

// Builds the template whose root object the text describes, named "test", and instantiates it.
engine::Ref<engine::SceneObject> Spawn(std::string_view yaml, const engine::Ref<engine::SceneObject>& parent = nullptr);

// Makes the game's packed assets loadable. After it, the texts above can also extend its templates.
void MountContent();

std::filesystem::path PackedContentFolder();
std::filesystem::path RepositoryFolder();

}  // namespace test
