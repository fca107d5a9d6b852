#include "pack/files.h"

#include <fstream>
#include <sstream>

#include "engine/base/exception.h"

namespace pack {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return std::move(bytes).str();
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
