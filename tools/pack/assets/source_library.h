// The templates and assets that the sources declare, with what they extend and include merged in.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/reflect/value.h"

namespace pack {

inline constexpr std::string_view kTemplateKind = "Template";

// Whether the value is `{Kind: source}`: an asset of a stated kind, written in place of a path.
bool IsInlineAsset(const engine::Value& value);

// A list's elements, or the one value that is not a list.
std::span<const engine::Value> OneOrMany(const engine::Value* value);

class SourceLibrary {
 public:
  struct Declaration {
    std::string path;
    std::string kind;  // A registered class or a baker.
    engine::Value source;
    bool is_abstract = false;
    bool is_expanding = false;
    std::optional<engine::Value> expanded;
  };

  // Takes one top-level entry of a file: `path`, `Kind path`, `Kind folder/` with several below it, or a `$constant`.
  void Declare(const engine::Value& entry);

  std::map<std::string, Declaration>& declarations() { return declarations_; }
  const engine::Value& constants() const { return constants_; }

  // With nothing left to extend or include. Parameters are not yet substituted.
  const engine::Value& Expand(Declaration& declaration);
  // The expanded source that an `extends` names. Fails unless it is of this kind.
  const engine::Value& Base(const engine::Value& path, std::string_view kind);
  // Expands the assets that are written in place anywhere within a field's value.
  engine::Value ExpandField(const engine::Value& value);

 private:
  void Declare(const std::string& kind, const std::string& path, engine::Value source);
  Declaration& Find(const engine::Value& path);
  engine::Value ExpandSource(std::string_view kind, const engine::Value& source);

  std::map<std::string, Declaration> declarations_;
  engine::Value constants_ = engine::Value::Map();
};

}  // namespace pack
