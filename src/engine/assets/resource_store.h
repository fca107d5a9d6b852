// The packed file of all templates and assets: a MessagePack list of [path, kind, encoded fields, checksum], where the
// checksum is the CRC-32 of the other three. Pictures are most of it, so each asset is compressed by itself and stays
// so until it is loaded; its checksum is checked then.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/reflect/value.h"

namespace engine::ResourceStore {

inline constexpr std::string_view kFileName = "resources.bytes";

struct Entry {
  std::string path;
  std::string kind;
  std::string fields;  // From EncodeValue.
};

// The store's assets, each to be read when it is first loaded. Throws when the store is missing, and DamagedFile when
// its list is damaged; an asset's read throws DamagedFile, which names the asset, when its bytes are.
std::vector<AssetSource> Open(const std::filesystem::path& content_folder);
// Makes the store in the content folder available through Assets.
void Mount(const std::filesystem::path& content_folder);

std::string Encode(std::span<const Entry> assets);

// Without the places in the sources. Decoding throws on damaged bytes.
std::string EncodeValue(const Value& value);
Value DecodeValue(std::string_view bytes);

}  // namespace engine::ResourceStore
