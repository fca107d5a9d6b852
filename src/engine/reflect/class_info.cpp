/*
 * Reads, writes, copies and calls into objects through a class's tables of fields and methods,
 * without knowing their C++ types. A ClassInfo holds just what its own class declares and hands
 * the rest to base_, after to_base_ has turned the object's address into that of its base part.
 * Read matches a map against the fields, passes leftover keys to ReadOtherKey and ends with the
 * after_read_ hooks. Values are reached through a BoundField, with Inspect to look and Change to
 * modify.
 */
#include "engine/reflect/class_info.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

template <class Member>
const Member* FindNamed(const std::vector<Member>& members, std::string_view name) {
  // The first of several equal names wins. The result points into the vector, so it holds only
  // until the vector grows.
  const auto found = std::ranges::find(members, name, &Member::name);
  return found == members.end() ? nullptr : &*found;
}

// A field with an empty name can't be asked for by key. It takes the keys that no other field
// claims, see ReadOtherKey.
bool IsReadable(const FieldInfo& field) { return !field.name.empty(); }

void ReadField(BoundField field, const Value& value, const ReadContext& context) {
  value.Blame([&] { field.Change([&](void* out) { field.info->type.read(value, out, context); }); });
}

}  // namespace

ClassInfo::ClassInfo(const std::type_info& type)
    : type_(type), name_(ShortTypeName(type)), full_name_(TypeName(type)) {}

template <class Action>
void ClassInfo::ForEachField(const void* self, const Action& action) const {
  // One walk serves both const and mutable callers, so an action passed from a const one, such as
  // Write, must only inspect.
  void* object = const_cast<void*>(self);
  if (base_) base_->ForEachField(to_base_(object), action);
  for (const FieldInfo& field : fields_) action(BoundField{&field, object});
}

Ref<Object> ClassInfo::Create(SceneObject* owner) const {
  if (!create_) throw Exception(name_ + " is abstract or has no default constructor");
  return create_(owner);
}

std::vector<std::string> ClassInfo::FieldNames() const {
  auto names = base_ ? base_->FieldNames() : std::vector<std::string>();
  for (const FieldInfo& field : fields_) {
    if (IsReadable(field)) names.emplace_back(field.name);
  }
  return names;
}

std::vector<std::string> ClassInfo::MethodNames() const {
  auto names = base_ ? base_->MethodNames() : std::vector<std::string>();
  for (const MethodInfo& method : methods_) names.emplace_back(method.name);
  return names;
}

bool ClassInfo::HasField(std::string_view name) const {
  const auto matches = [&](const FieldInfo& field) { return field.name == name && IsReadable(field); };
  return std::ranges::any_of(fields_, matches) || (base_ && base_->HasField(name));
}

bool ClassInfo::HasMethod(std::string_view name) const {
  return FindNamed(methods_, name) || (base_ && base_->HasMethod(name));
}

std::string_view ClassInfo::shorthand() const { return shorthand_.empty() && base_ ? base_->shorthand() : shorthand_; }

BoundField ClassInfo::FindField(void* self, std::string_view name) const {
  // A field declared here hides an inherited one of the same name.
  if (const FieldInfo* field = FindNamed(fields_, name)) return {field, self};
  return base_ ? base_->FindField(to_base_(self), name) : BoundField{};
}

BoundField ClassInfo::FindGroup(void* self, std::string_view name) const {
  if (const FieldInfo* group = FindNamed(groups_, name)) return {group, self};
  return base_ ? base_->FindGroup(to_base_(self), name) : BoundField{};
}

bool ClassInfo::Call(void* self, std::string_view method, const Argument& argument) const {
  const MethodInfo* found = FindNamed(methods_, method);
  if (!found) return base_ && base_->Call(to_base_(self), method, argument);
  found->call(found->callable, self, argument);
  return true;
}

void ClassInfo::Read(void* self, const Value& value, const ReadContext& context, UnknownKeys unknown) const {
  // NameFields returns a map, so this calls itself just once.
  if (value.is_scalar() || value.is_list()) return Read(self, NameFields(value), context, unknown);

  ForEachField(self, [&](BoundField field) {
    // A null entry counts as left out: the field keeps its value, and a required one fails unless
    // unknown keys are ignored.
    const Value* entry = IsReadable(*field.info) ? value.Find(field.info->name) : nullptr;
    if (entry && !entry->is_null()) {
      ReadField(field, *entry, context);
    } else if (field.info->required && unknown == UnknownKeys::Fail) {
      value.Fail(fmt::format("{} needs its field '{}'", name_, field.info->name));
    }
  });
  for (const Value& entry : value.items()) {
    if (!HasField(entry.key())) ReadOtherKey(self, entry, context, unknown);
  }
  FinishReading(self, value);
}

// The shorthand field takes the whole value, even a list. Without a shorthand, list items go to
// the fields by position, inherited ones first: [a, b] for a Rect sets min to a and max to b. A
// shorter list leaves the last fields out of the map.
Value ClassInfo::NameFields(const Value& value) const {
  Value map = Value::Map(value.where());
  if (!shorthand().empty()) {
    map.Set(std::string(shorthand()), value);
    return map;
  }
  const std::vector<std::string> names = FieldNames();
  if (!value.is_list() || value.items().size() > names.size()) {
    value.FailExpected(fmt::format("the fields of {} ({})", name_, fmt::join(names, ", ")));
  }
  for (size_t i = 0; i < value.items().size(); ++i) map.Set(names[i], value.items()[i]);
  return map;
}

void ClassInfo::ReadOtherKey(void* self, const Value& entry, const ReadContext& context, UnknownKeys unknown) const {
  // An unnamed field, here or in a base, takes the key even when unknown keys are ignored.
  if (const BoundField others = FindField(self, "")) return ReadField(others, entry, context);
  if (unknown == UnknownKeys::Fail) entry.Fail(UnknownName(name_ + " field", entry.key(), FieldNames()));
}

// Runs after all fields are set, bases first, so a hook can rely on the fields and on its base's
// hook having run.
void ClassInfo::FinishReading(void* self, const Value& value) const {
  if (base_) base_->FinishReading(to_base_(self), value);
  if (after_read_.call) value.Blame([&] { after_read_.call(after_read_.callable, self, {}); });
}

Value ClassInfo::Write(const void* self) const {
  Value map = Value::Map();
  ForEachField(self, [&](BoundField field) {
    const FieldInfo& info = *field.info;
    if (info.role != FieldInfo::Role::Stored || !info.type.write) return;
    field.Inspect([&](void* value) { map.Set(std::string(info.name), info.type.write(value)); });
  });
  return map;
}

void ClassInfo::Copy(const void* from, void* to, const Remapping& remapping) const {
  void* source = const_cast<void*>(from);
  if (base_) base_->Copy(to_base_(source), to_base_(to), remapping);
  for (const FieldInfo& field : fields_) {
    if (field.role != FieldInfo::Role::Stored) continue;
    // Both addresses are needed at once, so the Change is nested in the Inspect. Remapping has to
    // follow the assignment, which would overwrite it, and happens within the same Change, so
    // visit gets back a value that is already remapped.
    BoundField{&field, source}.Inspect([&](void* original) {
      BoundField{&field, to}.Change([&](void* copy) {
        field.type.assign(original, copy);
        if (field.type.remap) field.type.remap(copy, remapping);
      });
    });
  }
}

void ClassInfo::Remap(void* self, const Remapping& remapping) const {
  ForEachField(self, [&](BoundField field) {
    if (field.info->role != FieldInfo::Role::Stored || !field.info->type.remap) return;
    field.Change([&](void* value) { field.info->type.remap(value, remapping); });
  });
}

FieldInfo& ClassInfo::AddField(const FieldInfo& field) {
  // The reference lasts until another field is added to the same vector.
  return (field.role == FieldInfo::Role::Group ? groups_ : fields_).emplace_back(field);
}

void ClassInfo::AddMethod(const MethodInfo& method) { methods_.push_back(method); }

}  // namespace engine
