// Facts about the device, and the files that come with the program.
#pragma once

#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "engine/reflect/enum_names.h"

namespace mochi {

NAMED_ENUM(EnumPlatform, NONE, IOS, ANDROID);

namespace Platform {

inline constexpr std::string_view BundlePrefix = "android";

EnumPlatform Get();
inline bool IsiOS() { return Get() == EnumPlatform::IOS; }
inline bool IsGoogle() { return Get() == EnumPlatform::ANDROID; }
inline bool IsIpad() { return false; }
bool IsOldDevice();

// A missing resource throws when `strict`.
std::optional<std::string> ReadResourceBytes(std::string_view rel_path, bool strict);
// Over a copy in the data folder, or over memory when that cannot be written.
std::unique_ptr<std::istream> GetResourceStream(std::string_view rel_path);
std::filesystem::path GetPersistentPath(const std::filesystem::path& rel_path);

}  // namespace Platform
}  // namespace mochi
