// The packed file of all templates and assets: a MessagePack list of [path, kind, encoded fields].
// Pictures are most of it, so each asset is compressed by itself and stays so until it is loaded.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/assets/assets.h"
#include "engine/reflect/value.h"

namespace engine::ResourceStore {

inline constexpr std::string_view kFileName = "resources.bytes";

struct Entry {
  std::string path;
  std::string kind;
  std::string fields;  // From EncodeValue.
};

// Makes the store in the content folder available through Assets. Throws when it is missing or damaged.
void Mount(const std::filesystem::path& content_folder);

std::string Encode(std::span<const Entry> assets);

// Without the places in the sources. Decoding throws on damaged bytes.
std::string EncodeValue(const Value& value);
Value DecodeValue(std::string_view bytes);

}  // namespace engine::ResourceStore
