#include "engine/assets/resource_store.h"

#include <fmt/format.h>
#include <lz4.h>
#include <zlib.h>

#include <msgpack.hpp>

#include "engine/assets/assets.h"
#include "engine/base/damaged_file.h"
#include "engine/services/files.h"

namespace engine::ResourceStore {
namespace {

// Path, kind, fields, and the checksum of all three.
using Row = std::tuple<std::string_view, std::string_view, std::string_view, uint32_t>;

uint32_t Checksum(std::string_view path, std::string_view kind, std::string_view fields) {
  uLong crc = 0;
  for (const std::string_view part : {path, kind, fields}) {
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(part.data()), part.size());
  }
  return static_cast<uint32_t>(crc);
}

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
// Nothing may follow the value.
msgpack::object_handle Parse(std::string_view bytes) {
  const size_t most = bytes.size();
  const auto always_refer = [](msgpack::type::object_type, size_t, void*) { return true; };
  size_t end = 0;
  msgpack::object_handle parsed = msgpack::unpack(bytes.data(), most, end, always_refer, nullptr,
                                                  msgpack::unpack_limit(most, most, most, most, most, 256));
  if (end != most) throw Exception(fmt::format("{} bytes follow its end", most - end));
  return parsed;
}

// The packed file stays open, and an asset's bytes are read from it when the asset is loaded, so that the game holds
// only those in use. The packer replaces the file by renaming, which leaves an open one whole. Installed content may
// be linked.
class PackedFile {
 public:
  explicit PackedFile(const std::filesystem::path& path) try : file_(path, InputFile::Links::Followed) {
  } catch (const std::system_error& failure) {
    throw Exception(failure.what());
  }

  const std::filesystem::path& path() const { return file_.path(); }

  // The index alone is wanted of it, and its pages go when it is dropped.
  std::shared_ptr<const std::string_view> MapWhole() const try {
    return file_.Map();
  } catch (const std::system_error& failure) {
    throw Exception(failure.what());
  }

  std::string Read(size_t offset, size_t size) const try {
    return file_.ReadAt(offset, size);
  } catch (const std::system_error& failure) {
    throw Exception(failure.what());
  }

 private:
  InputFile file_;
};

}  // namespace

std::vector<AssetSource> Open(const std::filesystem::path& content_folder) {
  const std::filesystem::path path = content_folder / kFileName;
  const auto file = std::make_shared<const PackedFile>(path);
  const auto whole = file->MapWhole();
  std::vector<Row> rows;
  DecodingFile(path.string(), [&] { Parse(*whole)->convert(rows); });

  std::vector<AssetSource> sources;
  sources.reserve(rows.size());
  for (const auto& [asset_path, kind, fields, crc] : rows) {
    const auto offset = static_cast<size_t>(fields.data() - whole->data());
    // The check costs a pass over the bytes that are read anyway, and only for the assets that the game uses.
    const auto read = [file, offset, size = fields.size(), crc, asset_path = std::string(asset_path),
                       kind = std::string(kind)] {
      return DecodingFile(file->path().string(), [&] {
        const std::string bytes = file->Read(offset, size);
        if (Checksum(asset_path, kind, bytes) != crc) {
          throw Exception(fmt::format("its asset '{}' does not match its checksum", asset_path));
        }
        return DecodeValue(bytes);
      });
    };
    sources.push_back({std::string(asset_path), std::string(kind), read});
  }
  return sources;
}

void Mount(const std::filesystem::path& content_folder) {
  for (AssetSource& source : Open(content_folder)) Assets::Add(std::move(source));
}

std::string Encode(std::span<const Entry> assets) {
  std::vector<Row> rows;
  for (const Entry& asset : assets) {
    rows.emplace_back(asset.path, asset.kind, asset.fields, Checksum(asset.path, asset.kind, asset.fields));
  }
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
