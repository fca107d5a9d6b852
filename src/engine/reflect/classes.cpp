/*
 * Keeps the list of registered classes and finds a ClassInfo by name or from a live object.
 * Register only appends to the list, Find brings the name index up to date first, and Of remembers
 * its answer for each dynamic type. Overwriting fields and turning them into JSON both go through
 * Of and throw when it finds no class.
 */
#include <fmt/format.h>

#include <typeindex>
#include <unordered_map>

#include "engine/base/immortal.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/json.h"

namespace engine {
namespace {

using Classes::Family;

struct Registration {
  Family family;
  const std::type_info* type;
  const ClassInfo& (*info)();
};

// Registration runs before main, so it only takes a note. The indexes are built on first use.
struct Registry {
  std::vector<Registration> classes;
  std::unordered_multimap<std::string, Registration> by_name;
  std::unordered_map<std::type_index, const ClassInfo*> by_type;
};

Registry& Indexed() {
  auto& registry = Immortal<Registry>();
  // Each registration adds exactly one entry, so the size of by_name tells how many are indexed
  // already. With 5 classes and 3 entries, those at 3 and 4 are added. Nothing else may insert or
  // erase here.
  for (size_t i = registry.by_name.size(); i < registry.classes.size(); ++i) {
    registry.by_name.emplace(ShortTypeName(*registry.classes[i].type), registry.classes[i]);
  }
  return registry;
}

const ClassInfo* NearestClass(Object& object) {
  if (typeid(object) == typeid(SceneObject)) return &ClassOf<SceneObject>();
  const auto& classes = Immortal<Registry>().classes;
  for (const Registration& entry : classes) {
    if (*entry.type == typeid(object)) return &entry.info();
  }
  const ClassInfo* nearest = dynamic_cast<Component*>(&object) ? &ClassOf<Component>() : nullptr;
  // A match replaces the nearest so far only when it derives from it, so along one line of
  // inheritance the order of registration doesn't matter.
  for (const Registration& entry : classes) {
    const ClassInfo& info = entry.info();
    if (info.Cast(object) && (!nearest || info.DerivesFrom(nearest->type()))) nearest = &info;
  }
  return nearest;
}

Reflected RequireReflected(Object& object) {
  const Reflected reflected = Classes::Of(object);
  if (!reflected) throw Exception(TypeName(typeid(object)) + " is not registered");
  return reflected;
}

}  // namespace

bool Classes::Register(Family family, const std::type_info& type, const ClassInfo& (*info)()) {
  Immortal<Registry>().classes.push_back({family, &type, info});
  return true;
}

const ClassInfo* Classes::Find(Family family, std::string_view name) {
  const ClassInfo* found = nullptr;
  const std::string suffix = fmt::format("::{}", name);
  // For "ui::Button" this looks up "Button" and then wants a full name that ends in
  // "::ui::Button", which "gui::Button" does not. Without a colon, rfind gives npos, and npos + 1
  // is 0, which keeps the whole name.
  const auto [first, last] = Indexed().by_name.equal_range(std::string(name.substr(name.rfind(':') + 1)));
  for (auto entry = first; entry != last; ++entry) {
    const ClassInfo& info = entry->second.info();
    if (entry->second.family != family || !("::" + info.full_name()).ends_with(suffix)) continue;
    // The same class registered twice is not ambiguous.
    if (found && found != &info) {
      throw Exception(fmt::format("'{}' could be {} or {}", name, found->full_name(), info.full_name()));
    }
    found = &info;
  }
  return found;
}

std::vector<const ClassInfo*> Classes::All(Family family) {
  std::vector<const ClassInfo*> all;
  for (const Registration& entry : Immortal<Registry>().classes) {
    if (entry.family == family) all.push_back(&entry.info());
  }
  return all;
}

std::vector<std::string> Classes::Names(Family family) {
  std::vector<std::string> names;
  for (const ClassInfo* info : All(family)) names.push_back(info->name());
  return names;
}

Reflected Classes::Of(Object& object) {
  // A null answer is kept too, so a class has to be registered before the first object of its type
  // is looked up.
  const auto [entry, is_new] = Immortal<Registry>().by_type.try_emplace(typeid(object));
  if (is_new) entry->second = NearestClass(object);
  const ClassInfo* info = entry->second;
  return {info, info ? info->Cast(object) : nullptr};
}

void OverwriteFields(Object& object, const Value& fields) {
  const auto [info, self] = RequireReflected(object);
  const auto* component = dynamic_cast<Component*>(&object);
  // Ignore also lets required fields be missing. Only a component supplies an owner, and without
  // one ResolvePath fails on any path.
  info->Read(self, fields, {component ? &component->owner() : nullptr}, ClassInfo::UnknownKeys::Ignore);
}

void OverwriteFromJson(Object& object, std::string_view json) { OverwriteFields(object, ParseJson(json)); }

std::string FieldsToJson(Object& object) {
  const auto [info, self] = RequireReflected(object);
  return ToJson(info->Write(self));
}

}  // namespace engine
