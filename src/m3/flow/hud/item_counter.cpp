/*
 * Keeps labels and child objects in step with the amount of an item, which is asked from
 * MatchThreeHooks. Both components refresh when enabled and when the shared event fires. Nothing
 * is polled, so code that changes an amount has to call ItemCounter::RefreshAll.
 */
#include "m3/flow/hud/item_counter.h"

#include "engine/ui/text/label.h"
#include "m3/flow/levels/match_three_hooks.h"

namespace mochi {

REGISTER_COMPONENT(ItemCounter);
REGISTER_COMPONENT(ItemMask);

void ItemCounter::Describe(Description<ItemCounter>& d) { d.Field("item", &ItemCounter::itemID); }

// A booster's button names the item only after its views were first enabled.
void ItemCounter::Refresh() {
  const auto label = GetComponent<Label>();
  if (label && !itemID.empty()) label->set_text(std::to_string(MatchThreeHooks::GetItemAmount(itemID)));
}

void ItemMask::Describe(Description<ItemMask>& d) {
  d.Field("item", &ItemMask::itemID);
  d.Field("must_be", &ItemMask::mustBe);
  d.Field("value", &ItemMask::value);
}

void ItemMask::OnStart() {
  // The item may have been named since OnEnable, and the event tells nothing about the past.
  Refresh();
  ItemCounter::refresh.Subscribe(this, &ItemMask::Refresh);
}

void ItemMask::Refresh() {
  if (!itemID.empty()) SetVisible(Holds(MatchThreeHooks::GetItemAmount(itemID)));
}

void ItemMask::SetVisible(bool visible) {
  // The mask's own object stays active; only its children are switched.
  for (const Ref<SceneObject>& child : SceneObject::Children(owner().children())) child->SetActive(visible);
}

bool ItemMask::Holds(int amount) const {
  using enum ComparisonOperator;
  switch (mustBe) {
    case Less: return amount < value;
    case Greater: return amount > value;
    case Equal: return amount == value;
    case EqualLess: return amount <= value;
    case EqualGreater: return amount >= value;
  }
  return false;
}

}  // namespace mochi
