/*
 * Runs the store's section tabs, which report a press through on_select and show whichever look
 * matches is_selected. The owner sets conf and on_select before the tab starts, then changes
 * is_selected; the tab does not select itself.
 */
#include "economy/decor_store/decor_store_section_buttons.h"

#include "app/engine.h"
#include "app/g.h"
#include "config/decor.h"
#include "economy/shop/shop.h"
#include "engine/ui/graphics/image.h"

namespace mochi {
namespace {

// The tab looks are its children "selected" and "deselected"; pressing the latter selects the section.
template <class Tab>
void SetUpTab(Tab& tab) {
  tab.selected = tab.owner().Find("selected");
  tab.deselected = tab.owner().Find("deselected");
  // Names the missing child: when "selected" was found, it must be "deselected" that is not there.
  Error::Verify(tab.selected && tab.deselected, "Child not found {0}", tab.selected ? "deselected" : "selected");
  tab.SetUpButton("deselected", {&tab, &Tab::OnClick});
}

template <class Tab>
void ShowSelection(Tab& tab) {
  // Applied on each step, so the owner only has to change is_selected.
  tab.selected->SetActive(tab.is_selected);
  tab.deselected->SetActive(!tab.is_selected);
}

}  // namespace

REGISTER_COMPONENT(DecorStoreSectionButton);
REGISTER_COMPONENT(DecorStoreSpecialsSectionButton);

void DecorStoreSectionButton::OnStart() {
  SetUpTab(*this);
  // Emoji are far larger than a tab, so the icon keeps the size that the tab gives it.
  if (conf->special == 0) SetChildIcon("icon", conf->icon);
  RefreshNovelty();
}

void DecorStoreSectionButton::OnStep() { ShowSelection(*this); }

void DecorStoreSectionButton::RefreshNovelty() {
  // Counts list entries still marked new: for 10, 12 and 15 with 12 and 15 new, it gives 2. At 0
  // the badge is hidden.
  const int32_t count = CalcNewItemsCount();
  GetChild("notification_tab")->SetActive(count > 0);
  if (count > 0) SetChildText("notification_tab/tf", count);
}

int32_t DecorStoreSectionButton::CalcNewItemsCount() const {
  const INoveltyCollection& novelties = G::engine->shop->novelties->Decors();
  return static_cast<int32_t>(std::ranges::count_if(conf->list, [&](uint32_t id) { return novelties.Has(id); }));
}

void DecorStoreSectionButton::OnClick() {
  if (on_select) on_select(conf);
}

void DecorStoreSpecialsSectionButton::OnStart() {
  SetUpTab(*this);
  UpdateIcon();
}

void DecorStoreSpecialsSectionButton::OnStep() { ShowSelection(*this); }

// The icon sits on the "deselected" child itself.
void DecorStoreSpecialsSectionButton::UpdateIcon() { SetChildIcon("deselected", conf->icon); }

void DecorStoreSpecialsSectionButton::OnClick() {
  if (on_select) on_select(conf);
}

}  // namespace mochi
