// Turns a short source, such as a note list, into the fields of an asset that the game can load, such as samples.
//
//   const AssetBaker kSound("Sound", "AudioClip", [](const Value& source) {
//     Value fields = Value::Map();
//     fields.Set("samples", Value::Text(Synthesise(ReadValue<Score>(source))));
//     return fields;
//   });
//
// Sources then write `Sound sounds/pop: {...}`, or in place of a path `{Sound: {...}}`. A text may hold any bytes, and
// a std::string field reads it. Results are cached by their source, so a baker must depend on nothing else.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/value.h"

namespace pack {

// A name that differs for each source, wherever it is written.
std::string Fingerprint(std::string_view kind, const engine::Value& source);

class AssetBaker {
 public:
  using Function = engine::Value (*)(const engine::Value& source);

  // Define it statically. `name` may be the same as `kind`, the registered class that reads the result.
  AssetBaker(std::string name, std::string kind, Function bake);
  AssetBaker(const AssetBaker&) = delete;

  static const AssetBaker* Find(std::string_view name);
  static std::vector<std::string> Names();

  const std::string& kind() const { return kind_; }
  // The fields, encoded as in the resource store. An empty path means no cache.
  std::string Bake(const engine::Value& source, const std::filesystem::path& cache) const;

 private:
  std::string name_;
  std::string kind_;
  Function bake_;
};

}  // namespace pack
