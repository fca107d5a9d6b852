// The registry from which everything on the board is made, by name.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "core/scene/components.h"

namespace mochi {

struct ContentItem {
  static void Describe(Description<ContentItem>& d);

  Ref<Template> item;
  std::string category;
};

// Copies have no parent. An unknown name logs an error and gives an unset Ref, unless it says otherwise.
class ContentAssistant : public Component {
 public:
  [[clang::no_destroy]] static inline Link<ContentAssistant> main;

  static void Describe(Description<ContentAssistant>& d);

  // Throws at a name that is registered twice.
  void Initialize();

  // The registered template, or else the resource "Prefabs/<catalog>/<item_name>".
  Ref<SceneObject> InstantiateItem(std::string_view item_name, std::string_view catalog) const;
  Ref<SceneObject> GetItem(std::string_view key) const { return InstantiateItem(key, key); }
  Ref<SceneObject> GetItem(std::string_view key, std::string_view color) const;
  Ref<SceneObject> GetItem(std::string_view key, Vec3 position);
  // With or without a position. Throws when there is no such item, or it has no T.
  template <class T>
  Ref<T> GetItem(std::string_view key, const auto&... position) {
    const Ref<SceneObject> item = GetItem(key, position...);
    if (!item) Error::Throw(Format("Can't get item from: {0}", key));
    return EnsureComponent<T>(item);
  }
  // The resource "Prefabs/<key>", whatever is registered.
  Ref<SceneObject> GetRawItem(std::string_view key) const;

  Ref<Template> GetTemplate(std::string_view key) const;
  template <class T>
  Ref<T> GetTemplate(std::string_view key) const {
    const Ref<Template> source = GetTemplate(key);
    return source ? source->root()->GetComponent<T>() : nullptr;
  }
  // By "<category>/<name>". Throws when there is none.
  Ref<Template> GetEmbeddedTemplate(std::string_view path) const;

  std::vector<ContentItem> cItems;
  Link<SceneObject> zObj;  // The last item that was made at a position.

 private:
  using Index = std::map<std::string, Ref<Template>, std::less<>>;

  void OnCreate() override { Initialize(); }

  Index by_name_;
  Index by_path_;
};

}  // namespace mochi
