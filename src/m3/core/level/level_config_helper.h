// For level design: writes a profile out as the macro text of a level's config.
#pragma once

#include <filesystem>

#include "m3/core/level/level_profile.h"

namespace mochi::LevelConfigHelper {

// Merges the profile's duplicate goals first. Throws when the file cannot be written.
void SaveLevelToConfig(LevelProfile& profile, const std::filesystem::path& save_path);

// Of a kind that must be unique the first goal stays. Others of one kind and sub-type are added up.
void CheckForSameTargets(std::vector<LevelProfileTarget>& targets);

}  // namespace mochi::LevelConfigHelper
