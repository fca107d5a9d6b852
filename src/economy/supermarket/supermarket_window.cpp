/*
 * Builds the supermarket's tabs and cards from the billing config and keeps one section on show.
 * Every change of section takes one path: Select lights the tab and fires on_select, then
 * SetCurrentSection turns the previous tab off and has the items list show the group's cards. Step
 * only picks the tab to select. The sections list holds the current index, while a tab knows just
 * whether it is lit.
 */
#include "economy/supermarket/supermarket_window.h"

#include "app/engine.h"
#include "config/store/extensible_configs.h"
#include "core/scene/components.h"
#include "economy/supermarket/supermarket_item.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "ui/object_templates.h"
#include "ui/ui.h"

namespace mochi {

REGISTER_WINDOW(SupermarketWindow, "windows/supermarket/supermarket_window");
REGISTER_COMPONENT(SupermarketItemsList);
REGISTER_COMPONENT(SupermarketSectionView);
REGISTER_COMPONENT(SupermarketSectionsList);

void SupermarketItemsList::Describe(Description<SupermarketItemsList>& d) {
  d.Field("item_template", &SupermarketItemsList::item_template_).Required();
  d.Field("big_item_template", &SupermarketItemsList::big_item_template_).Required();
  d.Field("items_list_template", &SupermarketItemsList::items_list_template_).Required();
}

void SupermarketItemsList::ShowSectionItems(const ConfRef<ConfBillingGroup>& group) {
  // Cards are built once for each group id and afterwards only hidden or shown, so the ids must
  // differ between groups.
  if (!items_.contains(group->id)) items_[group->id] = Build(group);
  for (const auto& [id, container] : items_) container->SetActive(id == group->id);
}

Ref<SceneObject> SupermarketItemsList::Build(const ConfRef<ConfBillingGroup>& group) {
  const Ref<SceneObject> container = ObjectTemplates::New(items_list_template_, object());
  for (auto item = group->items.rbegin(); item != group->items.rend(); ++item) {
    // Two or more rewards take the big card; one or none takes the default card.
    const Ref<SceneObject> card =
        ObjectTemplates::New(item->reward.size() < 2 ? item_template_ : big_item_template_, container);
    card->set_name(item->id);
    // Asked for by the base class, as the two templates hold different cards; the virtual Setup
    // then runs the right one.
    EnsureComponent<SupermarketItemView>(card)->Setup(New<SupermarketItem>(group.Part(*item)));
  }
  return container;
}

void SupermarketSectionView::Describe(Description<SupermarketSectionView>& d) {
  d.Field("icon", &SupermarketSectionView::icon_).Required();
  d.Field("selected", &SupermarketSectionView::selected_).Required();
  d.Field("deselected", &SupermarketSectionView::deselected_).Required();
}

void SupermarketSectionView::Setup(ConfRef<ConfBillingGroup> conf) {
  group = std::move(conf);
  owner().set_name(group->id);
  UI::SetIcon(icon_, group->icon, /*set_native_size=*/true);
  deselected_->on_click.Subscribe(this, &SupermarketSectionView::Select);
  // Puts the mark out whatever state the template left it in. Were it lit, the first Select would
  // return early and the section would never open.
  Deselect();
}

void SupermarketSectionView::Select() {
  // Without this check a tap on the current tab would fire again, and SetCurrentSection, finding
  // it as the previous section, would put out the mark that was just lit.
  if (selected_->active_self()) return;
  selected_->SetActive(true);
  on_select.Fire(*this);
}

void SupermarketSectionView::Deselect() { selected_->SetActive(false); }

void SupermarketSectionsList::Describe(Description<SupermarketSectionsList>& d) {
  d.Field("section_template", &SupermarketSectionsList::section_template_).Required();
  d.Field("section_transform", &SupermarketSectionsList::section_transform_).Required();
  d.Field("items", &SupermarketSectionsList::items_).Required();
  d.Method("Step", &SupermarketSectionsList::Step);
}

void SupermarketSectionsList::OnCreate() {
  const auto billing = Engine::conf().Get<ConfBilling>("@config/billing");
  for (const ConfRef<ConfBillingGroup>& group : billing.Parts(billing->groups)) {
    const auto section = ObjectTemplates::New<SupermarketSectionView>(section_template_, section_transform_);
    section->Setup(group);
    section->on_select.Subscribe(this, &SupermarketSectionsList::SetCurrentSection);
    sections_.push_back(section);
  }
  // Opens the first section: the index is still -1, so with four tabs (-1 + 1 + 4) % 4 is 0. It
  // comes after the loop because Select needs the subscriptions made there.
  Step(1);
}

void SupermarketSectionsList::SetCurrentSection(SupermarketSectionView& section) {
  // The old tab must go dark before the index is overwritten. At -1 there is none yet.
  if (current_section_index_ != -1) sections_[current_section_index_]->Deselect();
  // Compares addresses. The search can't miss, as only tabs put into sections_ are subscribed.
  const auto is_it = [&](const Link<SupermarketSectionView>& other) { return &*other == &section; };
  current_section_index_ = static_cast<int>(std::ranges::find_if(sections_, is_it) - sections_.begin());
  items_->ShowSectionItems(section.group);
}

void SupermarketSectionsList::Step(int direction) {
  const int count = static_cast<int>(sections_.size());
  // Adding the count keeps the left side from going negative when stepping back: from tab 0 of
  // four, (0 - 1 + 4) % 4 is 3. That holds for steps back of up to the count. With a single tab,
  // Select finds it lit and does nothing.
  if (count > 0) sections_[(current_section_index_ + direction + count) % count]->Select();
}

}  // namespace mochi
