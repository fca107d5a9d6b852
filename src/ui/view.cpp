/*
 * Finds objects and components below the view's own object and acts on them, leaving the drawing
 * of icons and texts to UI. The typed lookups give null for a missing child and for a child
 * without the component alike; the icon setters then skip their work, while the button setters
 * throw. Templates are copied, posed and only then put into the scene.
 */
#include "ui/view.h"

#include "config/stocks.h"
#include "core/scene/components.h"
#include "core/scene/hierarchy.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/object_templates.h"
#include "ui/ui.h"
#include "ui/windows/splash_notices.h"

namespace mochi {

Ref<RectTransform> View::rectTransform() const { return EnsureComponent<RectTransform>(object()); }

Ref<SceneObject> View::GetChild(std::string_view path) const {
  Ref<SceneObject> child = owner().Find(path);
  if (!child) Log::Errorf("Unable to get child '{0}' on '{1}'", path, GetPath());
  return child;
}

Ref<SceneObject> View::GetChildRecursive(std::string_view name) const {
  Ref<SceneObject> child = TryToGetChildRecursive(name);
  if (!child) Log::Errorf("Child not found '{0}'", name);
  return child;
}

Ref<SceneObject> View::TryToGetChildRecursive(std::string_view name) const {
  return TransformExtensions::FindRecursive(object(), name);
}

Vec3 View::FindPos(std::string_view path) const {
  const Ref<SceneObject> child = owner().Find(path);
  // A miss looks the same as a child at the origin, so a caller that must tell them apart needs
  // GetChild.
  return child ? child->position() : kZero;
}

std::string View::GetPath() const {
  std::string path = owner().path();
  // A path such as "root/panel" becomes "root.panel", which is for messages and no longer reads as
  // two steps in GetChild.
  std::ranges::replace(path, '/', '.');
  return path;
}

void View::SetUpButton(Callback<> action) { GetComponentInChildren<Button>()->on_click.Subscribe(std::move(action)); }

Ref<Button> View::SetUpButton(std::string_view path, Callback<> action) {
  const Ref<Button> button = GetChild<Button>(path);
  // GetChild itself logs only a missing child, not one without a Button; the throw covers both, so
  // the returned Ref is always set.
  if (!button) Error::Throw(Format("Unable find Button by path {0} on {1}", path, owner().path()));
  button->on_click.Subscribe(std::move(action));
  return button;
}

void View::ListenButtonEvent(std::string_view name, Callback<> callback) {
  GetChildRecursive<Button>(name)->on_click.Subscribe(std::move(callback));
}

void View::SetChildText(std::string_view path, const FormatArg& text) { UI::SetChildText(object(), path, text); }

void View::SetIcon(std::string_view name, const ConfAtlasItem& atlas_item) {
  if (const auto image = GetChildRecursive<Image>(name)) UI::SetIcon(image, atlas_item);
}

void View::SetIcon(std::string_view name, const ProtoStock& proto, bool set_native_size) {
  if (const auto image = GetChildRecursive<Image>(name)) UI::SetIcon(image, proto, set_native_size);
}

void View::SetIcon(std::string_view name, uint32_t proto_id, bool set_native_size) {
  if (const auto image = GetChildRecursive<Image>(name)) UI::SetIcon(image, proto_id, set_native_size);
}

void View::SetChildIcon(std::string_view path, const ConfAtlasItem& atlas_item, bool set_native_size) {
  if (const auto image = GetChild<Image>(path)) UI::SetIcon(image, atlas_item, set_native_size);
}

void View::SetUnlocks(std::string_view path, const std::vector<uint32_t>& items) {
  // A list added by an earlier call is reused, so the items may be set again; the child must
  // exist.
  GetChild(path)->GetOrAddComponent<UnlockListView>()->SetItems(items);
}

Ref<SceneObject> View::AddChild(const Ref<SceneObject>& child) {
  return TransformExtensions::AddChild(object(), child);
}

Ref<SceneObject> View::AddChildTemplate(std::string_view path) { return AddChildTemplate(ObjectTemplates::Load(path)); }

Ref<SceneObject> View::AddChildTemplate(const Ref<Template>& source) {
  // The copy stays dormant until EnterScene, so its name and pose are already final when it joins
  // the tree.
  const Ref<SceneObject> copy = CopyDormant(*source->root());
  copy->set_name(source->root()->name());
  // An interface object keeps the place that its anchors give it.
  if (!copy->GetComponent<RectTransform>()) copy->set_local_position(kZero);
  copy->set_local_rotation(Quat());
  copy->EnterScene(object());
  return copy;
}

// The first call adds the CanvasGroup, even to switch interaction on; later calls reuse it.
void View::SetMouseInteraction(bool on) { owner().GetOrAddComponent<CanvasGroup>()->blocks_pointer = on; }

}  // namespace mochi
