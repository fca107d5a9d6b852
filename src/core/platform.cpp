/*
 * Answers questions about the device from the engine's Device service, and reads the resources
 * that come with the program as text assets. A resource wanted as a stream is first copied into
 * the data folder and opened there. Only when that copy fails does the caller get a stream over
 * memory.
 */
#include "core/platform.h"

#include <sstream>

#include "core/prelude.h"
#include "engine/assets/text_asset.h"
#include "engine/services/device.h"
#include "engine/services/directories.h"
#include "engine/services/files.h"
#include "engine/services/service.h"

namespace mochi::Platform {

EnumPlatform Get() {
  switch (Service<Device>().platform) {
    case DevicePlatform::IPhone: return EnumPlatform::IOS;
    case DevicePlatform::Android: return EnumPlatform::ANDROID;
    case DevicePlatform::Desktop: break;
  }
  return EnumPlatform::NONE;
}

bool IsOldDevice() {
  // A system whose name holds none of "API-10" to "API-22" counts as not old.
  for (int level = 10; level <= 22; ++level) {
    if (Service<Device>().operating_system.find(Format("API-{0}", level)) != std::string::npos) return true;
  }
  return false;
}

std::optional<std::string> ReadResourceBytes(std::string_view rel_path, bool strict) {
  if (const Ref<TextAsset> asset = Assets::Load<TextAsset>(rel_path)) return asset->text();
  Error::Verify(!strict, "No such resource file {0}", rel_path);
  return std::nullopt;
}

std::unique_ptr<std::istream> GetResourceStream(std::string_view rel_path) {
  // Strict reading gives a value or throws, so the dereference always has one. This stands before
  // the try: a missing resource reaches the caller and gets no fallback.
  const std::string bytes = *ReadResourceBytes(rel_path, true);
  const std::filesystem::path path = GetPersistentPath(Format("{0}.bytes", rel_path));
  try {
    // A resource name may hold folders: "a/b" is copied to "a/b.bytes" under the data folder.
    MakeFolders(path.parent_path());
    WriteFileAtomically(path, bytes);
    return std::make_unique<InputFileStream>(path);
  } catch (const std::exception& failure) {
    Log::Errorf(
        "Failed attempt to copy resource {0} into file stream into {1}. Fall back to memory stream. Exception: {2}",
        rel_path, path, failure.what());
    return std::make_unique<std::istringstream>(bytes);
  }
}

std::filesystem::path GetPersistentPath(const std::filesystem::path& rel_path) {
  return Service<Directories>().data() / rel_path;
}

}  // namespace mochi::Platform
