#include "engine/assets/resource_store.h"

#include <fmt/format.h>

#include <fstream>
#include <msgpack.hpp>
#include <sstream>

namespace engine::ResourceStore {
namespace {

using Entry = std::tuple<std::string, std::string, std::string>;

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

// No count may exceed the number of bytes, so a damaged one cannot ask for all of memory.
msgpack::object_handle Parse(std::string_view bytes) {
  const size_t most = bytes.size();
  return msgpack::unpack(bytes.data(), most, nullptr, nullptr,
                         msgpack::unpack_limit(most, most, most, most, most, 256));
}

}  // namespace

void Mount(const std::filesystem::path& content_folder) {
  const std::filesystem::path path = content_folder / kFileName;
  std::ostringstream bytes;
  if (!(bytes << std::ifstream(path, std::ios::binary).rdbuf())) throw Exception("Cannot read " + path.string());

  std::vector<Entry> entries;
  try {
    Parse(bytes.view())->convert(entries);
  } catch (const std::exception& error) {
    throw Exception(fmt::format("{} is damaged: {}", path.string(), error.what()));
  }
  for (auto& [asset_path, kind, fields] : entries) {
    Assets::Add({std::move(asset_path), std::move(kind), [fields = std::move(fields)] { return DecodeValue(fields); }});
  }
}

std::string Encode(std::span<const AssetSource> assets) {
  std::vector<Entry> entries;
  for (const AssetSource& asset : assets) entries.emplace_back(asset.path, asset.kind, EncodeValue(asset.read()));
  msgpack::sbuffer buffer;
  msgpack::pack(buffer, entries);
  return {buffer.data(), buffer.size()};
}

std::string EncodeValue(const Value& value) {
  msgpack::sbuffer buffer;
  msgpack::packer packer(buffer);
  Pack(value, packer);
  return {buffer.data(), buffer.size()};
}

Value DecodeValue(std::string_view bytes) { return Unpack(Parse(bytes).get()); }

}  // namespace engine::ResourceStore
