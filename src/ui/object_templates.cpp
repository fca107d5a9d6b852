/*
 * Makes scene objects from templates, given by path or already loaded. The path forms fetch the
 * template through Require, then pass it to the matching template form, which instantiates it.
 */
#include "ui/object_templates.h"

namespace mochi::ObjectTemplates {
namespace {

Ref<Template> Require(std::string_view path) {
  // Load logs the failed path before the throw below, so the callers can use the result without a
  // check.
  Ref<Template> source = Load(path);
  if (!source) Assets::ThrowMissing(path, typeid(Template));
  return source;
}

}  // namespace

Ref<SceneObject> New(std::string_view path, std::string_view name) {
  const Ref<SceneObject> copy = New(Require(path));
  if (!name.empty()) copy->set_name(std::string(name));
  return copy;
}

Ref<SceneObject> New(const Ref<Template>& source) { return Instantiate(source); }
Ref<SceneObject> New(std::string_view path, Vec3 pos) { return New(Require(path), pos); }
Ref<SceneObject> New(const Ref<Template>& source, Vec3 pos) { return Instantiate(source, pos, Quat()); }
Ref<SceneObject> New(std::string_view path, const Ref<SceneObject>& parent) { return New(Require(path), parent); }
Ref<SceneObject> New(const Ref<Template>& source, const Ref<SceneObject>& parent) {
  return Instantiate(source, parent);
}

}  // namespace mochi::ObjectTemplates
