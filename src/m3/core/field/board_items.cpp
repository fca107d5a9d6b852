/*
 * Fetches the items of a board by name, throwing for one that is not there, and hangs them in the
 * scene.
 */
#include "m3/core/field/board_items.h"

#include "m3/flow/content/content_assistant.h"

namespace mochi::BoardItems {

Ref<SceneObject> Required(const Ref<SceneObject>& item, std::string_view name) {
  Error::Verify(item.is_set(), "The board's content has no item {0}", name);
  return item;
}

Ref<SceneObject> Make(std::string_view name) { return Required(ContentAssistant::main->GetItem(name), name); }

Ref<SceneObject> Place(const Ref<SceneObject>& item, const Ref<SceneObject>& parent, std::string name) {
  if (!name.empty()) item->set_name(std::move(name));
  item->SetParent(parent);
  // Set after the parent, because the position is measured from it.
  item->set_local_position(kZero);
  return item;
}

}  // namespace mochi::BoardItems
