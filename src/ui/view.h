// The base of every window, screen and widget: operations on the tree of its own object.
//
// A `path` leads down from the own object ("panel/title"). A `name` is looked for anywhere from the own object on.
// A lookup that finds nothing logs an error and gives an unset Ref.
#pragma once

#include <string>
#include <string_view>

#include "core/entity.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace mochi {

struct ConfAtlasItem;
struct ProtoStock;

class View : public EntityRoot {
 public:
  void OnRelease() override {}

  Vec3 position() const { return owner().position(); }
  void set_position(Vec3 position) { owner().set_position(position); }
  // Throws when the object has none.
  Ref<RectTransform> rectTransform() const;

  Ref<SceneObject> GetChild(std::string_view path) const;
  template <class T>
  Ref<T> GetChild(std::string_view path) const {
    return ComponentOf<T>(GetChild(path));
  }
  Ref<SceneObject> GetChildRecursive(std::string_view name) const;
  template <class T>
  Ref<T> GetChildRecursive(std::string_view name) const {
    return ComponentOf<T>(GetChildRecursive(name));
  }
  // These two log nothing. A missing child is at zero.
  Ref<SceneObject> TryToGetChildRecursive(std::string_view name) const;
  Vec3 FindPos(std::string_view path) const;
  // The names from the root down, joined by ".".
  std::string GetPath() const;

  // Listeners add up: SetUpButton("panel/ok", {this, &Foo::OnOk}). These throw when there is no button.
  void SetUpButton(Callback<> action);  // The own one, or else the first below.
  Ref<Button> SetUpButton(std::string_view path, Callback<> action);
  void ListenButtonEvent(std::string_view name, Callback<> callback);

  // A text, or a number in plain digits.
  void SetChildText(std::string_view path, const FormatArg& text);
  void SetIcon(std::string_view name, const ConfAtlasItem& atlas_item);
  void SetIcon(std::string_view name, const ProtoStock& proto, bool set_native_size = false);
  void SetIcon(std::string_view name, uint32_t proto_id, bool set_native_size = false);
  void SetChildIcon(std::string_view path, const ConfAtlasItem& atlas_item, bool set_native_size = false);
  void SetUnlocks(std::string_view path, const std::vector<uint32_t>& items);

  // The child keeps its local pose. The forms with a T add one when the child has none.
  Ref<SceneObject> AddChild(const Ref<SceneObject>& child);
  Ref<SceneObject> AddChild(const Ref<Component>& child) { return AddChild(child->object()); }
  template <class T>
  Ref<T> AddChild(const auto& child) {
    return AddChild(child)->template GetOrAddComponent<T>();
  }
  // The copy has exactly the template's name.
  Ref<SceneObject> AddChildTemplate(std::string_view path);
  Ref<SceneObject> AddChildTemplate(const Ref<Template>& source);
  template <class T>
  Ref<T> AddChildTemplate(const auto& source) {
    return AddChildTemplate(source)->template GetOrAddComponent<T>();
  }

  // A new empty child; with a T, named after that class unless given a name.
  Ref<SceneObject> Create(std::string name) { return SceneObject::Create(std::move(name), object()); }
  template <class T>
  Ref<T> Create(std::string name = ShortTypeName(typeid(T))) {
    return Create(std::move(name))->AddComponent<T>();
  }
  template <class T>
  Ref<T> CreateAndAdd(std::string instance_name) {
    return Create<T>(std::move(instance_name));
  }
  template <class T>
  Ref<T> AddComponent() {
    return owner().AddComponent<T>();
  }

  void Enable() { owner().SetActive(true); }
  void Disable() { owner().SetActive(false); }
  // When off, the pointer passes through the own object and all below it.
  void SetMouseInteraction(bool on);

 private:
  template <class T>
  static Ref<T> ComponentOf(const Ref<SceneObject>& object) {
    return object ? object->GetComponent<T>() : nullptr;
  }
};

}  // namespace mochi
