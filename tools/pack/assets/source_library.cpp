/*
 * Keeps what the sources declare and expands it on demand. Declare files each entry as a constant
 * or under its normalized path, and Expand merges a declaration with its bases once and keeps the
 * result. ExpandSource leaves templates to ObjectMerger, which calls back into Base and
 * ExpandField, so expansion runs recursively across declarations. A base has to be declared before
 * anything that names it is expanded.
 */
#include "pack/assets/source_library.h"

#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "engine/base/scope_exit.h"
#include "engine/reflect/class_info.h"
#include "pack/asset_baker.h"
#include "pack/assets/object_merger.h"
#include "pack/assets/parameters.h"

namespace pack {
namespace {

using namespace engine;

bool IsKind(std::string_view name) { return AssetBaker::Find(name) || Classes::Find(Classes::Family::Asset, name); }

std::vector<std::string> KindNames() {
  std::vector<std::string> names = Classes::Names(Classes::Family::Asset);
  std::ranges::move(AssetBaker::Names(), std::back_inserter(names));
  return names;
}

[[noreturn]] void FailDeclaredTwice(const Value& second, std::string_view name, const Value& first) {
  second.Fail(fmt::format("'{}' is already declared at {}:{}", name, first.where().file, first.where().line));
}

void MergeMaps(Value& map, const Value& over) {
  for (const Value& entry : over.AsMap()) {
    Value* existing = map.Find(entry.key());
    // Inline assets are replaced whole. Merging two of different kinds would leave a map with two
    // keys, which IsInlineAsset no longer recognizes.
    if (existing && existing->is_map() && entry.is_map() && !IsInlineAsset(*existing) && !IsInlineAsset(entry)) {
      MergeMaps(*existing, entry);
    } else {
      map.Set(entry.key(), entry);
    }
  }
}

}  // namespace

bool IsInlineAsset(const Value& value) {
  // One key that is a kind decides it, so a plain map with a single field must not name that field
  // like a kind.
  return value.is_map() && value.items().size() == 1 && IsKind(value.items()[0].key());
}

std::span<const Value> OneOrMany(const Value* value) {
  if (!value) return {};
  // The span views the given value, which has to outlive it.
  return value->is_list() ? std::span(value->items()) : std::span(value, 1);
}

void SourceLibrary::Declare(const Value& entry) {
  const std::string& key = entry.key();
  if (IsParameter(key)) {
    if (const Value* first = constants_.Find(key)) FailDeclaredTwice(entry, key, *first);
    constants_.Set(key, entry);
    return;
  }
  const size_t space = key.find(' ');
  // The first space ends the kind, so a template whose path has a space needs `Template` written
  // in front.
  const std::string kind = space == key.npos ? std::string(kTemplateKind) : key.substr(0, space);
  if (!IsKind(kind)) entry.Fail(UnknownName("kind of asset", kind, KindNames()));
  // Without a space this is npos + 1, which wraps to 0, and the whole key is the path.
  Declare(kind, key.substr(space + 1), entry);
}

void SourceLibrary::Declare(const std::string& kind, const std::string& path, Value source) {
  if (path.ends_with('/')) {
    // The key of each entry is appended to the folder, and a key that ends in a slash opens a
    // folder within it.
    for (const Value& entry : source.AsMap()) Declare(kind, path + entry.key(), entry);
    return;
  }
  if (path.empty() || path.starts_with('/')) source.Fail(fmt::format("'{}' is not the path of an asset", path));
  // The normalized path is the key, so two spellings of one path count as the same asset.
  const auto [entry, is_new] = declarations_.try_emplace(Assets::NormalizePath(path));
  if (!is_new) FailDeclaredTwice(source, path, entry->second.source);
  // Taken out of the source, so that it is not merged like a field and whatever extends this asset
  // does not become abstract too.
  const Value abstract = source.Take("abstract");
  entry->second = {path, kind, std::move(source), !abstract.is_null() && abstract.AsBool()};
}

SourceLibrary::Declaration& SourceLibrary::Find(const Value& path) {
  const auto found = declarations_.find(Assets::NormalizePath(path.AsText()));
  if (found != declarations_.end()) return found->second;
  std::vector<std::string> known;
  for (const auto& [key, declaration] : declarations_) known.push_back(key);
  path.Fail(UnknownName("asset", path.AsText(), std::move(known)));
}

const Value& SourceLibrary::Expand(Declaration& declaration) {
  if (!declaration.expanded) {
    declaration.is_expanding = true;
    // Cleared on failure too, or a later use would be reported as a cycle.
    const ScopeExit done([&] { declaration.is_expanding = false; });
    declaration.expanded = ExpandSource(declaration.kind, declaration.source);
  }
  return *declaration.expanded;
}

const Value& SourceLibrary::Base(const Value& path, std::string_view kind) {
  Declaration& base = Find(path);
  if (base.kind != kind) path.Fail(fmt::format("'{}' is a {}, and a {} is expected", base.path, base.kind, kind));
  // Has to come before Expand, which would recurse without end. If a extends b and b extends a,
  // expanding a marks it, b asks for a, and this fails.
  if (base.is_expanding) path.Fail(fmt::format("'{}' would contain itself", base.path));
  return Expand(base);
}

Value SourceLibrary::ExpandSource(std::string_view kind, const Value& source) {
  Value merged = Value::Map(source.where());
  if (kind == kTemplateKind) {
    ObjectMerger(*this).Merge(merged, source);
    return merged;
  }
  if (!source.is_map()) return ExpandField(source);

  // Later bases go over earlier ones, and the source's own fields over them all.
  for (const Value& path : OneOrMany(source.Find("extends"))) MergeMaps(merged, Base(path, kind));
  const std::vector<std::string> inherited = ParameterNames(merged);
  Value own = Value::Map();
  for (const Value& entry : source.items()) {
    if (entry.key() != "extends") own.Set(entry.key(), ExpandField(entry));
  }
  MergeMaps(merged, own);
  CheckParametersAreUsed(source, inherited, merged);
  return merged;
}

Value SourceLibrary::ExpandField(const Value& value) {
  if (value.is_scalar()) return value;
  Value expanded(value.kind(), value.where());
  if (const auto bases = OneOrMany(value.Find("extends")); !bases.empty()) {
    // The first base gives the kind, and Base then holds the others to it. The result has the form
    // of an inline asset, `{kind: source}`.
    const std::string& kind = Find(bases.front()).kind;
    expanded.Set(kind, ExpandSource(kind, value));
  } else if (IsInlineAsset(value)) {
    const Value& source = value.items()[0];
    expanded.Set(source.key(), ExpandSource(source.key(), source));
  } else {
    for (const Value& item : value.items()) expanded.Add(ExpandField(item)).set_key(item.key());
  }
  return expanded;
}

}  // namespace pack
