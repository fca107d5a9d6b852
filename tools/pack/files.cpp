#include "pack/files.h"

#include <fstream>

#include "engine/base/exception.h"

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
  std::filesystem::create_directories(path.parent_path());
  const std::filesystem::path temporary = path.string() + "~";
  std::ofstream file(temporary, std::ios::binary);
  file << bytes;
  file.close();
  if (!file) throw engine::Exception("Cannot write " + path.string());
  std::filesystem::rename(temporary, path);
}

}  // namespace pack
