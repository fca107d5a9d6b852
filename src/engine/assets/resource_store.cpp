#include "engine/assets/resource_store.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <lz4.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <msgpack.hpp>

#include "engine/assets/assets.h"

namespace engine::ResourceStore {
namespace {

using Row = std::tuple<std::string_view, std::string_view, std::string_view>;

// LZ4 shrinks nothing more than this many times.
constexpr size_t kBestRatio = 255;

// A bare scalar is a str, and a quoted one a bin.
void Pack(const Value& value, msgpack::packer<msgpack::sbuffer>& packer) {
  const auto count = static_cast<uint32_t>(value.items().size());
  switch (value.kind()) {
    case Value::Kind::Null: packer.pack_nil(); break;
    case Value::Kind::List: packer.pack_array(count); break;
    case Value::Kind::Map: packer.pack_map(count); break;
    case Value::Kind::Scalar: {
      const std::string& text = value.AsText();
      const auto size = static_cast<uint32_t>(text.size());
      (value.is_quoted() ? packer.pack_bin(size) : packer.pack_str(size)).pack_bin_body(text.data(), size);
    }
  }
  for (const Value& item : value.items()) {
    if (value.is_map()) packer.pack(item.key());
    Pack(item, packer);
  }
}

Value Unpack(const msgpack::object& object) {
  switch (object.type) {
    case msgpack::type::NIL: return {};
    case msgpack::type::BIN: return Value::Text(object.as<std::string>());
    case msgpack::type::ARRAY: {
      Value list = Value::List();
      for (const auto& element : std::span(object.via.array.ptr, object.via.array.size)) list.Add(Unpack(element));
      return list;
    }
    case msgpack::type::MAP: {
      Value map = Value::Map();
      for (const auto& [key, item] : std::span(object.via.map.ptr, object.via.map.size)) {
        map.Add(Unpack(item)).set_key(key.as<std::string>());
      }
      return map;
    }
    default: return Value::Scalar(object.as<std::string>());
  }
}

// The result points into the bytes. No count may exceed their number, so a damaged one cannot ask for all of memory.
msgpack::object_handle Parse(std::string_view bytes) {
  const size_t most = bytes.size();
  const auto always_refer = [](msgpack::type::object_type, size_t, void*) { return true; };
  return msgpack::unpack(bytes.data(), most, always_refer, nullptr,
                         msgpack::unpack_limit(most, most, most, most, most, 256));
}

// The packed file stays open, and an asset's bytes are read from it when the asset is loaded, so that the game holds
// only those in use. The packer replaces the file by renaming, which leaves an open one whole.
class PackedFile {
 public:
  explicit PackedFile(const std::filesystem::path& path)
      : path_(path), descriptor_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (descriptor_ < 0) throw Exception("Cannot read " + path.string());
  }
  PackedFile(const PackedFile&) = delete;
  ~PackedFile() { close(descriptor_); }

  // The index alone is wanted of it, and its pages go when it is dropped.
  std::shared_ptr<const std::string_view> MapWhole() const {
    struct stat status{};
    if (fstat(descriptor_, &status) != 0) throw Exception("Cannot read " + path_.string());
    const auto size = static_cast<size_t>(status.st_size);
    if (size == 0) return std::make_shared<const std::string_view>();
    void* bytes = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor_, 0);
    if (bytes == MAP_FAILED) throw Exception("Cannot read " + path_.string());
    return {new std::string_view(static_cast<const char*>(bytes), size), [](const std::string_view* mapped) {
              munmap(const_cast<char*>(mapped->data()), mapped->size());
              delete mapped;
            }};
  }

  std::string Read(size_t offset, size_t size) const {
    std::string bytes(size, '\0');
    for (size_t done = 0; done < size;) {
      const ssize_t count = pread(descriptor_, bytes.data() + done, size - done, static_cast<off_t>(offset + done));
      if (count <= 0) throw Exception("Cannot read " + path_.string());
      done += static_cast<size_t>(count);
    }
    return bytes;
  }

 private:
  std::filesystem::path path_;
  int descriptor_;
};

}  // namespace

void Mount(const std::filesystem::path& content_folder) {
  const std::filesystem::path path = content_folder / kFileName;
  const auto file = std::make_shared<const PackedFile>(path);
  const auto whole = file->MapWhole();
  std::vector<Row> rows;
  try {
    Parse(*whole)->convert(rows);
  } catch (const std::exception& error) {
    throw Exception(fmt::format("{} is damaged: {}", path.string(), error.what()));
  }
  for (const auto& [asset_path, kind, fields] : rows) {
    const auto offset = static_cast<size_t>(fields.data() - whole->data());
    Assets::Add({std::string(asset_path), std::string(kind),
                 [file, offset, size = fields.size()] { return DecodeValue(file->Read(offset, size)); }});
  }
}

std::string Encode(std::span<const Entry> assets) {
  std::vector<Row> rows;
  for (const Entry& asset : assets) rows.emplace_back(asset.path, asset.kind, asset.fields);
  msgpack::sbuffer buffer;
  msgpack::pack(buffer, rows);
  return {buffer.data(), buffer.size()};
}

// The size of the MessagePack text, and then its LZ4 block.
std::string EncodeValue(const Value& value) {
  msgpack::sbuffer plain;
  msgpack::packer packer(plain);
  Pack(value, packer);

  const auto size = static_cast<int32_t>(plain.size());
  std::string bytes(sizeof size + LZ4_compressBound(size), '\0');
  std::memcpy(bytes.data(), &size, sizeof size);
  bytes.resize(sizeof size + LZ4_compress_default(plain.data(), &bytes[sizeof size], size, LZ4_compressBound(size)));
  bytes.shrink_to_fit();
  return bytes;
}

Value DecodeValue(std::string_view bytes) {
  int32_t size = 0;
  if (bytes.size() > sizeof size) std::memcpy(&size, bytes.data(), sizeof size);
  if (size > 0 && size / kBestRatio <= bytes.size()) {
    bytes.remove_prefix(sizeof size);
    const auto plain = std::make_unique_for_overwrite<char[]>(size);
    if (LZ4_decompress_safe(bytes.data(), plain.get(), bytes.size(), size) == size) {
      return Unpack(Parse({plain.get(), static_cast<size_t>(size)}).get());
    }
  }
  throw Exception("A packed asset is damaged");
}

}  // namespace engine::ResourceStore
