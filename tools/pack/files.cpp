#include "pack/files.h"

#include <fstream>

#include "engine/base/exception.h"
#include "engine/services/files.h"

namespace pack {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::error_code error;
  const size_t size = std::filesystem::file_size(path, error);
  std::string bytes(error ? 0 : size, '\0');
  if (error || !std::ifstream(path, std::ios::binary).read(bytes.data(), size)) return std::nullopt;
  return bytes;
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
