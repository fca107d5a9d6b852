#include "server/data_files.h"

#include "core/hash.h"
#include "engine/assets/resource_store.h"
#include "engine/services/files.h"
#include "server/wire.h"

namespace server {

namespace fs = std::filesystem;

std::vector<std::string> DataFiles::Names() const {
  std::vector<std::string> names;
  for (const fs::path& file : fs::recursive_directory_iterator(content_)) {
    if (file.extension() != ".bytes" || file.filename() == engine::ResourceStore::kFileName) continue;
    names.push_back(file.lexically_relative(content_));
  }
  std::ranges::sort(names);
  return names;
}

std::vector<mochi::NetResourceFile> DataFiles::List(const std::string& origin) const {
  std::vector<mochi::NetResourceFile> files;
  for (const std::string& name : Names()) {
    const std::string bytes = engine::ReadWholeFile(content_ / name);
    mochi::NetResourceFile& file = files.emplace_back();
    file.path = "/" + name;
    file.url = origin + kUrlPath + name;
    file.crc = mochi::Hash::CRC32(AsBytes(bytes));
    file.size = static_cast<uint32_t>(bytes.size());
  }
  return files;
}

std::optional<std::string> DataFiles::Read(const std::string& name) const {
  if (!std::ranges::binary_search(Names(), name)) return std::nullopt;
  return engine::ReadWholeFile(content_ / name);
}

}  // namespace server
