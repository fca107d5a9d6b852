/*
 * Builds a template's tree from its written form, and copies trees of scene objects. Both go over
 * the tree twice: first the objects and components are made, and then the components' fields are
 * read or copied, because a field may refer to any part of the tree. Trees are made dormant.
 * Instantiate calls EnterScene last, so whatever is set on the copy before that is in place when
 * its life cycle starts.
 */
#include "engine/assets/template.h"

#include "engine/assets/assets.h"
#include "engine/assets/template_form.h"
#include "engine/reflect/describe.h"

namespace engine {
namespace {

using namespace template_form;

// Fields may point anywhere in the tree, so they are read once all of it exists.
struct UnreadComponent {
  Ref<Component> component;
  // Points into the value that Template::Build was given, not into a copy, so it is good only
  // during that call.
  const Value* fields;
};

void BuildObject(SceneObject& object, const Value& source, std::vector<UnreadComponent>& unread) {
  // First, since children start on their parent's layer.
  Value properties = Value::Map(source.where());
  for (const Value& entry : source.AsMap()) {
    if (!IsChild(entry.key()) && !IsComponent(entry.key())) properties.Set(entry.key(), entry);
  }
  ClassOf<SceneObject>().Read(&object, properties, {});

  for (const Value& entry : source.items()) {
    if (IsChild(entry.key())) {
      // The key '/Button#2' makes a child named 'Button'.
      BuildObject(*SceneObject::Create(std::string(WithoutSuffix(entry.key()).substr(1)), &object), entry, unread);
    } else if (IsComponent(entry.key())) {
      const ClassInfo& info = ComponentClass(entry);
      entry.Blame([&] { unread.push_back({info.Create(&object).As<Component>(), &entry}); });
    }
  }
}

// Makes one copy of one tree. CopyStructure makes the new objects and components and notes in
// remapping_ which original each stands for; Copy then fills in the components' fields with the
// help of those notes. Both members gather entries as it goes, so each copy takes a new copier.
class TreeCopier {
 public:
  Ref<SceneObject> Copy(const SceneObject& source) {
    const Ref<SceneObject> root = SceneObject::CreateDormant(source.name() + std::string(kCopySuffix));
    CopyStructure(source, *root);
    // This waits for the whole structure: a component on the first child may refer to the last
    // one, whose copy is not in remapping_ until then.
    for (const auto& [original, copy] : components_) original.info->Copy(original.self, copy, remapping_);
    return root;
  }

 private:
  void CopyStructure(const SceneObject& source, SceneObject& copy) {
    remapping_[&source] = &copy;
    copy.set_tag(source.tag());
    copy.set_layer(source.layer());
    copy.SetActive(source.active_self());
    copy.set_local_position(source.local_position());
    copy.set_local_rotation(source.local_rotation());
    copy.set_local_scale(source.local_scale());

    // A doomed tree can be copied whole, but the doomed parts of a sound one are left behind.
    const bool keeps_doomed = source.is_doomed();
    for (const Ref<Component>& component : source.components()) {
      if (keeps_doomed || !component->is_doomed()) AddLike(*component, copy);
    }
    for (const Ref<SceneObject>& child : source.children()) {
      if (keeps_doomed || !child->is_doomed()) CopyStructure(*child, *SceneObject::Create(child->name(), &copy));
    }
  }

  void AddLike(Component& source, SceneObject& owner) {
    const Reflected original = Classes::Of(source);
    // The class found can be another than the component's own when that is not registered. A copy
    // made from it would be of the wrong type.
    if (original.info->type() != typeid(source)) {
      throw Exception(TypeName(typeid(source)) + " cannot be copied without REGISTER_COMPONENT");
    }
    const Ref<Object> copy = original.info->Create(&owner);
    remapping_[&source] = copy.get();
    components_.emplace_back(original, original.info->Cast(*copy));
  }

  Remapping remapping_;
  std::vector<std::pair<Reflected, void*>> components_;
};

}  // namespace

const ClassInfo& template_form::ComponentClass(const Value& entry) {
  const std::string_view name = WithoutSuffix(entry.key());
  const ClassInfo* info = nullptr;
  entry.Blame([&] { info = Classes::Find(Classes::Family::Component, name); });
  // A key such as 'Label#2' is looked up as 'Label'. When that is unknown, the failure is given
  // all the component names there are.
  if (!info) entry.Fail(UnknownName("component", name, Classes::Names(Classes::Family::Component)));
  return *info;
}

REGISTER_ASSET(Template);

void Template::Describe(Description<Template>& d) { d.Setter("root", &Template::Build).Required(); }

void Template::Build(const Value& root) {
  // The name is set by now, since the loading code names an asset before it reads its fields.
  root_ = SceneObject::CreateDormant(name());
  std::vector<UnreadComponent> unread;
  BuildObject(*root_, root, unread);
  for (const auto& [component, fields] : unread) {
    const auto [info, self] = Classes::Of(*component);
    info->Read(self, *fields, {&component->owner()});
  }
}

Ref<SceneObject> CopyDormant(const SceneObject& source) { return TreeCopier().Copy(source); }

Ref<SceneObject> Instantiate(const Ref<SceneObject>& source, const Ref<SceneObject>& parent) {
  const Ref<SceneObject> copy = CopyDormant(*source);
  copy->EnterScene(parent);
  return copy;
}

Ref<SceneObject> Instantiate(const Ref<Template>& source, const Ref<SceneObject>& parent) {
  return Instantiate(source->root(), parent);
}

Ref<SceneObject> Instantiate(std::string_view path, const Ref<SceneObject>& parent) {
  return Instantiate(Assets::Require<Template>(path), parent);
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& source, Vec3 position, Quat rotation,
                             const Ref<SceneObject>& parent) {
  const Ref<SceneObject> copy = CopyDormant(*source);
  // The pose is given in world space, but an object stores it relative to its parent. Under an
  // unturned, unscaled parent at (10, 0, 0), the position (12, 0, 0) becomes (2, 0, 0). The scale
  // is not converted: the copy keeps the source's local one.
  copy->set_local_position(parent ? parent->InverseTransformPoint(position) : position);
  copy->set_local_rotation(parent ? Inverse(parent->rotation()) * rotation : rotation);
  copy->EnterScene(parent);
  return copy;
}

Ref<SceneObject> Instantiate(const Ref<Template>& source, Vec3 position, Quat rotation,
                             const Ref<SceneObject>& parent) {
  return Instantiate(source->root(), position, rotation, parent);
}

}  // namespace engine
