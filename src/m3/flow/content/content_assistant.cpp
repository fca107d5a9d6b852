/*
 * Turns names into templates and fresh copies of them. The described entries gather in cItems, and
 * Initialize builds two indexes from them, one by bare name and one by category and name.
 * Instantiating falls back to a resource on disk when the name is not registered, while the
 * template getters look in the indexes alone.
 */
#include "m3/flow/content/content_assistant.h"

namespace mochi {
namespace {

Ref<SceneObject> CopyResource(const std::string& path) {
  if (const auto source = Assets::Load<Template>(path)) return Instantiate(source);
  Log::Errorf("Content item {0} not found", path);
  return nullptr;
}

}  // namespace

REGISTER_COMPONENT(ContentAssistant);

void ContentItem::Describe(Description<ContentItem>& d) {
  d.Field("item", &ContentItem::item);
  d.Field("category", &ContentItem::category);
}

void ContentAssistant::Describe(Description<ContentAssistant>& d) {
  using Categories = OrderedEntries<std::string, std::vector<Ref<Template>>>;
  d.Field("items", &ContentAssistant::cItems);
  // Appends to cItems without touching the indexes, so entries added here are found only once
  // Initialize has run after it.
  d.Setter("categories", [](ContentAssistant& self, const Categories& categories) {
    for (const auto& [category, items] : categories) {
      for (const Ref<Template>& item : items) self.cItems.push_back({item, category});
    }
  });
}

void ContentAssistant::Initialize() {
  main = this;
  by_name_.clear();
  by_path_.clear();
  for (const auto& [item, category] : cItems) {
    if (!item) continue;
    const std::string& name = item->root()->name();
    // Names must be unique across categories too, because by_name_ leaves the category out: "a/x"
    // and "b/x" clash.
    Error::Verify(by_name_.emplace(name, item).second, "Content item {0} is registered twice", name);
    by_path_.emplace(category + '/' + name, item);
  }
}

Ref<SceneObject> ContentAssistant::InstantiateItem(std::string_view item_name, std::string_view catalog) const {
  if (const auto found = by_name_.find(item_name); found != by_name_.end()) return Instantiate(found->second);
  return CopyResource(Format("Prefabs/{0}/{1}", catalog, item_name));
}

Ref<SceneObject> ContentAssistant::GetItem(std::string_view key, std::string_view color) const {
  // The key doubles as the catalog: "Chip" with "Red" looks up "ChipRed", then the resource
  // "Prefabs/Chip/ChipRed".
  return InstantiateItem(std::string(key).append(color), key);
}

Ref<SceneObject> ContentAssistant::GetItem(std::string_view key, Vec3 position) {
  const Ref<SceneObject> item = GetItem(key);
  if (item) item->set_position(position);
  // Set even when the item could not be made, so a failed call clears the previous one.
  zObj = item;
  return item;
}

Ref<SceneObject> ContentAssistant::GetRawItem(std::string_view key) const {
  return CopyResource(Format("Prefabs/{0}", key));
}

Ref<Template> ContentAssistant::GetTemplate(std::string_view key) const {
  if (const auto found = by_name_.find(key); found != by_name_.end()) return found->second;
  Log::Errorf("Content item {0} is not registered", key);
  return nullptr;
}

Ref<Template> ContentAssistant::GetEmbeddedTemplate(std::string_view path) const {
  const auto found = by_path_.find(path);
  // Has to stop here on a miss, as the end iterator must not be dereferenced below.
  Error::Verify(found != by_path_.end(),
                "Unable find embedded item by path {0}. Did you forget to add it into ContentAssintant in edit mode?",
                path);
  return found->second;
}

}  // namespace mochi
