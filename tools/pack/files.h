// Whole files in and out.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pack {

std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Makes the folders, and replaces the file in one step, so that a running game never reads half of it.
// A file that already holds these bytes is left alone. Throws when it cannot write.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace pack
