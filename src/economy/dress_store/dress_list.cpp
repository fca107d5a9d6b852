/*
 * Builds the store's tabs and the cards of the selected section, and passes taps upwards without
 * acting on them. A tapped tab fires through DressList to its subscriber, and the section changes
 * only when SetSection is called back. SetSection also records the section in the shop, where it
 * outlasts this view.
 */
#include "economy/dress_store/dress_list.h"

#include "app/engine.h"
#include "app/g.h"
#include "config/store/extensible_configs.h"
#include "config/wardrobe.h"
#include "core/scene/hierarchy.h"
#include "economy/dress_store/dress_item.h"
#include "economy/shop/shop.h"
#include "ui/object_templates.h"

namespace mochi::dress_store {

REGISTER_COMPONENT(SectionItem);
REGISTER_COMPONENT(DressList);

void SectionItem::Setup(Section section) {
  section_ = std::move(section);
  owner().set_name(section_->name);
  SetUpButton("deselected", {this, &SectionItem::OnClick});
  SetChildIcon("icon", section_->icon);
  RefreshNovelty();
}

void SectionItem::set_is_selected(bool is_selected) {
  GetChild("selected")->SetActive(is_selected);
  // The click handler sits on "deselected", so hiding that child leaves the selected tab with
  // nothing to tap.
  GetChild("deselected")->SetActive(!is_selected);
}

void SectionItem::RefreshNovelty() {
  const auto count =
      std::ranges::count_if(section_->list, [](uint32_t id) { return G::engine->shop->novelties->Clothes().Has(id); });
  GetChild("notification_tab")->SetActive(count > 0);
  SetChildText("notification_tab/tf", count);
}

void SectionItem::OnClick() {
  select_action.Fire(section_);
  // Cards tapped since the last count may have lost their novelty, so the number is taken again.
  RefreshNovelty();
}

void DressList::OnCreate() { proto_ = Engine::conf().Get<ProtoClothesStore>("@game/clothes"); }

void DressList::SetSection(Section section) {
  G::engine->shop->last_clothes_section = section;
  conf_section_ = std::move(section);
  UpdateMode();
}

void DressList::UpdateMode() {
  if (sections_.empty()) BuildTabs();
  if (sections_.empty()) return;
  // This fallback to the first tab is not written to last_clothes_section; only SetSection does
  // that.
  if (!conf_section_) conf_section_ = sections_.front()->section();
  BuildCards();
  for (const Link<SectionItem>& tab : sections_) tab->set_is_selected(tab->section() == conf_section_);
}

void DressList::BuildTabs() {
  for (const Section& section : proto_.Parts(proto_->sections)) {
    const auto tab = ObjectTemplates::New<SectionItem>("windows/dress_window/tab", GetChild("tabs"));
    tab->Setup(section);
    tab->select_action.Subscribe(this, [this](const Section& tapped) { select_section_action.Fire(tapped); });
    sections_.push_back(tab);
  }
}

void DressList::BuildCards() {
  const Ref<SceneObject> list = GetChild("scroll_view/viewport/list");
  TransformExtensions::DestroyChildren(list);
  std::vector<Ref<DressItem>> cards;
  for (const uint32_t id : conf_section_->list) {
    cards.push_back(ObjectTemplates::New<DressItem>("windows/dress_window/dress_view"));
    cards.back()->Setup(id, {this, [this](const ProtoUpgrade& dress) { select_dress_action.Fire(dress.id); }});
  }
  // Cards get their parent only after sorting, so the order in the list is the sorted one. Open
  // dresses come first and each group keeps its config order: locked 1, open 2, locked 3, open 4
  // become 2, 4, 1, 3.
  std::ranges::stable_partition(cards, [](const Ref<DressItem>& card) { return !card->IsLocked(); });
  for (const Ref<DressItem>& card : cards) card->owner().SetParent(list, Keep::Local);
}

}  // namespace mochi::dress_store
