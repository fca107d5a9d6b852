/*
 * Lays an object source over another in place, with `object` as the running result. Merge applies
 * the directives first, bases through Inherit and then removals, and hands the rest to
 * MergeEntries, which sorts entries by the form of their key. Children go back into Merge, so
 * nested objects follow the same rules. Bases come from the library already expanded, and
 * expanding one can itself run another merger. Entries are reached through pointers into their
 * parents' lists, so adding, taking or moving an entry can make earlier references into that list
 * stale.
 */
#include "pack/assets/object_merger.h"

#include <fmt/format.h>

#include <regex>

#include "engine/assets/template_form.h"
#include "engine/reflect/describe.h"
#include "pack/assets/parameters.h"
#include "pack/assets/source_library.h"

namespace pack {
namespace {

using namespace engine;
using namespace engine::template_form;

const std::vector<std::string> kDirectives = {"extends", "remove", "before"};

// Where an entry is, or would be.
struct Place {
  Value* parent;
  std::string key;
};

std::vector<std::string> KeysOf(const Value& object, bool (*wanted)(std::string_view)) {
  std::vector<std::string> keys;
  for (const Value& entry : object.items()) {
    if (wanted(entry.key())) keys.push_back(entry.key());
  }
  return keys;
}

Value& Existing(const Place& place, const Value& blamed) {
  if (Value* entry = place.parent->Find(place.key)) return *entry;
  const bool is_child = IsChild(place.key);
  blamed.Fail(UnknownName(is_child ? "child" : "component", place.key,
                          KeysOf(*place.parent, is_child ? IsChild : IsComponent)));
}

// The shallowest object with a child of that key.
Value& ParentOfNearest(Value& object, const std::string& key, const Value& blamed) {
  std::vector<std::string> known;
  // Goes level by level, so a match near the top hides deeper ones. With /A/X and /B/C/X, `//X`
  // gives /A as the parent, because the search ends before it looks inside /B/C.
  for (std::vector<Value*> level{&object}; !level.empty();) {
    std::vector<Value*> next;
    Value* found = nullptr;
    for (Value* parent : level) {
      for (Value& child : parent->items()) {
        if (!IsChild(child.key())) continue;
        // The exchange stores this parent and yields the previous one, so the first match passes
        // and a second on the same level fails as ambiguous.
        if (child.key() == key && std::exchange(found, parent))
          blamed.Fail(fmt::format("there is more than one /{}", key));
        known.push_back(child.key());
        next.push_back(&child);
      }
    }
    if (found) return *found;
    level = std::move(next);
  }
  blamed.Fail(UnknownName("descendant", key, std::move(known)));
}

// Follows "/A/B" or "//A/B". All but the last name must exist, and so must one after "//".
Place Locate(Value& object, std::string_view path, const Value& blamed) {
  const bool searches = path.starts_with("//");
  // Leaves one slash in place, so the first name is cut out the same way for both forms.
  if (searches) path.remove_prefix(1);
  const size_t end = path.find('/', 1);
  Place place{&object, std::string(path.substr(0, end))};
  // Catches a trailing slash too, as `/A/` recurses with `/` as the rest.
  if (place.key == "/") blamed.Fail("an object needs a name");
  if (searches) place.parent = &ParentOfNearest(object, place.key, blamed);
  // The rest keeps its slashes: `/A//B` gives the key `/A` and the rest `//B`, which then searches
  // below /A.
  return end == path.npos ? place : Locate(Existing(place, blamed), path.substr(end), blamed);
}

void Remove(Value& object, const Value& path) {
  const Place place = Locate(object, path.AsText(), path);
  // Called for its failure alone, so that a path that names nothing is reported instead of
  // ignored.
  Existing(place, path);
  place.parent->Take(place.key);
}

void MoveBefore(const Place& place, const Value& sibling_name) {
  // Taken out before the sibling is looked up, as taking shifts the entries behind it. An object
  // named as its own sibling is therefore not found, and fails.
  Value moved = place.parent->Take(place.key);
  const Value& sibling = Existing({place.parent, "/" + sibling_name.AsText()}, sibling_name);
  auto& entries = place.parent->items();
  entries.insert(entries.begin() + (&sibling - entries.data()), std::move(moved));
}

// The entry that a component's source adds to. A class and its subclass count as one component, of the subclass, unless
// the same source lists both.
Value& ComponentEntry(Value& object, const Value& source, const Value& siblings) {
  if (Value* same = object.Find(source.key())) return *same;
  const ClassInfo& added = ComponentClass(source);
  const auto is_plain = [](const std::string& key) { return IsComponent(key) && WithoutSuffix(key) == key; };
  for (Value& entry : object.items()) {
    // Keys with a suffix match by their exact name alone. An entry that the same source also lists
    // is left to that listing.
    if (!is_plain(source.key()) || !is_plain(entry.key()) || siblings.Find(entry.key())) continue;
    const ClassInfo& present = ComponentClass(entry);
    // A subclass takes the entry over by renaming it, and the fields already set stay. A base
    // class keeps the subclass's name and adds its fields there.
    if (added.DerivesFrom(present.type())) entry.set_key(source.key());
    if (added.DerivesFrom(present.type()) || present.DerivesFrom(added.type())) return entry;
  }
  return object.Set(source.key(), Value::Map());
}

const std::vector<const ClassInfo*>& ClassesWrittenOnObjects() {
  // Built once, at the first call, so the component classes have to be registered by then.
  static const auto classes = [] {
    auto all = Classes::All(Classes::Family::Component);
    std::erase_if(all, [](const ClassInfo* info) { return !info->is_written_on_object(); });
    return all;
  }();
  return classes;
}

}  // namespace

void ObjectMerger::Merge(Value& object, const Value& source) {
  // The short form: the source is just the path of a base, or a list of them, with nothing of its
  // own to add.
  if (source.is_scalar() || source.is_list()) {
    for (const Value& path : OneOrMany(&source)) Inherit(object, path);
    return;
  }
  // Bases come first, later ones over earlier ones, so that `remove` can drop what they brought
  // and the source's own entries win.
  for (const Value& path : OneOrMany(source.Find("extends"))) Inherit(object, path);
  for (const Value& path : OneOrMany(source.Find("remove"))) Remove(object, path);
  // Noted before the source's entries go in, as its own parameters could not be told from
  // inherited ones afterwards.
  const std::vector<std::string> inherited = ParameterNames(object);
  MergeEntries(object, source);
  if (!is_inheriting_) CheckParametersAreUsed(source, inherited, object);
}

void ObjectMerger::Inherit(Value& object, const Value& base_path) {
  const Value& base = library_.Base(base_path, kTemplateKind);
  const bool is_fresh = object.items().empty();
  if (is_fresh) {
    object.items() = base.items();
  } else {
    // The flag is set on a copy, so it holds for the children merged below and ends with this
    // block. MergeEntries is enough, as an expanded base has its directives already applied.
    ObjectMerger inheriting = *this;
    inheriting.is_inheriting_ = true;
    inheriting.MergeEntries(object, base);
  }
}

void ObjectMerger::MergeEntries(Value& object, const Value& source) {
  for (const Value& entry : source.items()) {
    const std::string& key = entry.key();
    if (IsChild(key)) {
      MergeChildren(object, entry);
    } else if (IsComponent(key)) {
      MergeComponent(object, entry, source);
    } else if (IsParameter(key)) {
      object.Set(key, library_.ExpandField(entry));
    } else if (!std::ranges::count(kDirectives, key)) {
      MergeProperty(object, entry);
    }
  }
}

void ObjectMerger::MergeChildren(Value& object, const Value& source) {
  static const std::regex kRange(R"((.*)\((\d{1,3})\.\.(\d{1,3})\)(.*))");
  std::smatch range;
  if (source.key().find("..") == std::string::npos || !std::regex_match(source.key(), range, kRange)) {
    MergeChild(object, source.key(), source);
    return;
  }
  // `/Slot(1..3)` merges the source into /Slot1, /Slot2 and /Slot3. Three digits at most keep stoi
  // in range, and `(3..1)` makes nothing.
  for (int i = std::stoi(range[2]); i <= std::stoi(range[3]); ++i) {
    const std::string number = std::to_string(i);
    // Set after the merge, so the number replaces a `$i` that the source or a base gives.
    MergeChild(object, range.str(1) + number + range.str(4), source).Set("$i", Value::Scalar(number, source.where()));
  }
}

Value& ObjectMerger::MergeChild(Value& object, std::string_view path, const Value& source) {
  const Place place = Locate(object, path, source);
  if (!place.parent->Find(place.key)) place.parent->Set(place.key, Value::Map(source.where()));
  if (const Value* sibling = source.Find("before")) MoveBefore(place, *sibling);
  // Looked up again, since Set and MoveBefore can move the parent's entries.
  Value& child = *place.parent->Find(place.key);
  Merge(child, source);
  return child;
}

void ObjectMerger::MergeComponent(Value& object, const Value& source, const Value& siblings) {
  const ClassInfo& info = ComponentClass(source);
  Value& fields = ComponentEntry(object, source, siblings);
  fields.set_where(source.where());
  if (source.is_map() || source.is_null()) {
    // A field replaces its earlier value whole. A null source just makes sure that the component
    // is there.
    for (const Value& field : source.items()) fields.Set(field.key(), library_.ExpandField(field));
  } else if (!info.shorthand().empty()) {
    fields.Set(std::string(info.shorthand()), library_.ExpandField(source));
  } else {
    source.FailExpected(fmt::format("a map of fields ({})", fmt::join(info.FieldNames(), ", ")));
  }
}

void ObjectMerger::MergeProperty(Value& object, const Value& source) {
  if (ClassOf<SceneObject>().HasField(source.key())) {
    object.Set(source.key(), source);
    return;
  }
  std::vector<std::string> known = ClassOf<SceneObject>().FieldNames();
  for (const ClassInfo* info : ClassesWrittenOnObjects()) {
    // The first class with the field takes it. Fields of Component itself are passed over, as they
    // would not single out a class.
    if (info->HasField(source.key()) && !ClassOf<Component>().HasField(source.key())) {
      // Rewritten as a component source, `{name: {key: value}}`. With no siblings given, it can
      // land on a subclass that the object already has.
      Value component = Value::Map(source.where());
      component.set_key(info->name());
      component.Set(source.key(), source);
      return MergeComponent(object, component, {});
    }
    std::ranges::move(info->FieldNames(), std::back_inserter(known));
  }
  std::erase(known, "enabled");
  known.insert(known.end(), kDirectives.begin(), kDirectives.end());
  source.Fail(UnknownName("object property", source.key(), std::move(known)));
}

}  // namespace pack
