/*
 * Replaces the uses of parameters in a tree of values by the definitions in the maps around them.
 * NextUse finds the uses for both the substitution and the check for unused parameters, so the two
 * agree on what counts as one. Substitution walks down the tree with a chain of scopes, and a use
 * looks outwards along it, with the constants last. A definition is itself substituted at each
 * use, in the scope where it stands.
 */
#include "pack/assets/parameters.h"

#include <algorithm>
#include <optional>

#include "engine/base/scope_exit.h"

namespace pack {
namespace {

using engine::Value;

struct Use {
  size_t begin;
  size_t end;
  std::string name;  // With its dollar sign. Empty for "$$".
};

std::optional<Use> NextUse(const std::string& text, size_t from) {
  for (size_t at = text.find('$', from); at != text.npos; at = text.find('$', at + 1)) {
    // After a dollar sign at the very end this reads the terminating null, which std::string
    // permits and which matches nothing here.
    if (text[at + 1] == '$') return Use{at, at + 2, ""};
    const bool braced = text[at + 1] == '{';
    const size_t first = at + 1 + braced;
    // A name starts with a lower-case letter, so the dollar sign in `$5` stays plain text.
    if (text[first] < 'a' || text[first] > 'z') continue;
    const size_t last = std::min(text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_", first), text.size());
    // In `${ab}c` the name runs from 2 to 4 and the use ends at 5, past the brace. Without a
    // closing brace the text is left as it is.
    if (!braced || text[last] == '}') return Use{at, last + braced, "$" + text.substr(first, last - first)};
  }
  return std::nullopt;
}

bool Uses(const Value& value, const std::string& name) {
  if (!value.is_scalar())
    return std::ranges::any_of(value.items(), [&](const Value& item) { return Uses(item, name); });
  for (auto use = NextUse(value.AsText(), 0); use; use = NextUse(value.AsText(), use->end)) {
    if (use->name == name) return true;
  }
  return false;
}

struct Scope {
  // Scopes live on the stack of the Apply calls, so a chain is valid just while those run.
  const Value& map;
  const Scope* outer;
};

class Substitution {
 public:
  Value Apply(const Value& value, const Scope& scope) {
    if (value.is_scalar()) return ApplyToText(value, scope);
    const Scope inner{value, &scope};
    Value result(value.kind(), value.where());
    for (const Value& item : value.items()) {
      // The key is set last, so that a replacement stands under the key of its use and not that of
      // its definition.
      if (!IsParameter(item.key())) result.Add(Apply(item, inner)).set_key(item.key());
    }
    return result;
  }

 private:
  Value ApplyToText(const Value& value, const Scope& scope) {
    const std::string& text = value.AsText();
    std::string result;
    size_t done = 0;
    for (auto use = NextUse(text, 0); use; use = NextUse(text, done)) {
      const Value replacement = use->name.empty() ? Value::Text("$") : LookUp(use->name, value, scope);
      // The whole text is one use, so the value is returned as it is, be it a map or a list.
      if (use->begin == 0 && use->end == text.size()) return replacement;
      result += text.substr(done, use->begin - done) + replacement.AsText();
      // The search goes on in the original text, so a replacement is not read again: `$$a` becomes
      // `$a` and stays so.
      done = use->end;
    }
    result += text.substr(done);
    return value.is_quoted() ? Value::Text(result, value.where()) : Value::Scalar(result, value.where());
  }

  // A definition does not see itself, so `$text: $text` hands an outer value on.
  Value LookUp(const std::string& name, const Value& use, const Scope& innermost) {
    for (const Scope* scope = &innermost; scope; scope = scope->outer) {
      const Value* definition = scope->map.Find(name);
      // Definitions now being substituted are skipped, which also ends the recursion: each can be
      // open just once.
      if (!definition || std::ranges::count(open_, definition)) continue;
      open_.push_back(definition);
      const engine::ScopeExit close([&] { open_.pop_back(); });
      return Apply(*definition, *scope);
    }
    std::vector<std::string> known;
    for (const Scope* scope = &innermost; scope; scope = scope->outer) {
      std::ranges::move(ParameterNames(scope->map), std::back_inserter(known));
    }
    // The name is defined, but each definition in reach is open: `$a: $b` with `$b: $a` comes back
    // to `$a` and ends here.
    if (std::erase(known, name) > 0) use.Fail(name + " is defined by itself");
    use.Fail(engine::UnknownName("parameter", name, std::move(known)));
  }

  std::vector<const Value*> open_;
};

}  // namespace

Value SubstituteParameters(const Value& source, const Value& constants) {
  return Substitution().Apply(source, {constants, nullptr});
}

void CheckParametersAreUsed(const Value& source, const std::vector<std::string>& inherited, const Value& merged) {
  if (ParameterNames(merged).size() == merged.items().size()) return;  // It is there only to lend them.
  for (const Value& entry : source.items()) {
    // Setting an inherited parameter is fine even if nothing uses it now. The inherited names are
    // also what the message suggests.
    if (!IsParameter(entry.key()) || std::ranges::count(inherited, entry.key()) || Uses(merged, entry.key())) continue;
    entry.Fail("nothing uses this " + engine::UnknownName("parameter", entry.key(), inherited));
  }
}

std::vector<std::string> ParameterNames(const Value& map) {
  std::vector<std::string> names;
  for (const Value& entry : map.items()) {
    if (IsParameter(entry.key())) names.push_back(entry.key());
  }
  return names;
}

}  // namespace pack
