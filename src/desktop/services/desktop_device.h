// What a Linux desktop knows about itself.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/device.h"

namespace desktop {

// An empty `language` stands for that of the user's locale.
engine::Device DescribeDevice(const std::filesystem::path& data_folder, std::string_view language);

// The two letters of the language, or else of the user's locale; "en" when they name none.
std::string UserLanguage(std::string_view language);

// 32 random hexadecimal digits, made at the first call and kept in the file. They say nothing about the machine. A file
// that cannot be read may be sound, and is not replaced: that std::system_error ends the start.
std::string ReadOrCreateId(const std::filesystem::path& file);

}  // namespace desktop
