#include "pack/files.h"

#include "engine/base/exception.h"
#include "engine/services/files.h"

namespace pack {

// The sources and the packer's cache are the developer's own, and may be linked.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  try {
    return engine::ReadWholeFile(path, engine::InputFile::Links::Followed);
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  if (ReadFile(path) == bytes) return;
  try {
    engine::MakeFolders(path.parent_path());
    engine::WriteFileAtomically(path, bytes);
  } catch (const std::system_error& failure) {
    throw engine::Exception(failure.what());
  }
}

}  // namespace pack
