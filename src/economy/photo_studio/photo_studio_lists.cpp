/*
 * Shows the studio's items as views under section tabs. Initialize hands over the models, builds a
 * tab for each section and opens the first one. Selecting a tab fires an event that resets the
 * tabs and shows the section's items, whose views are made on first use and kept by item id. A
 * view listens to its model and redraws what can change, while its clicks go out through a
 * callback.
 */
#include "economy/photo_studio/photo_studio_lists.h"

#include "core/containers/collections.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "ui/ui.h"

namespace mochi {

REGISTER_COMPONENT(PhotoStudioItemView);
REGISTER_COMPONENT(PhotoStudioItemsList);
REGISTER_COMPONENT(PhotoStudioSectionView);
REGISTER_COMPONENT(PhotoStudioSectionsList);

void PhotoStudioItemView::Describe(Description<PhotoStudioItemView>& d) {
  using Self = PhotoStudioItemView;
  d.Field("gold_icon", &Self::gold_icon_).Required();
  d.Field("diamond_icon", &Self::diamond_icon_).Required();
  d.Field("notification", &Self::notification_).Required();
  d.Field("is_chosen", &Self::is_chosen_).Required();
  d.Field("price", &Self::price_).Required();
  d.Field("tf_cost", &Self::tf_cost_).Required();
  d.Field("mask", &Self::mask_).Required();
  d.Field("tf_amount", &Self::tf_amount_).Required();
}

void PhotoStudioItemView::Setup(Ref<PhotoStudioItem> model, Callback<const Ref<PhotoStudioItem>&> on_click) {
  model_ = std::move(model);
  model_->OnChange.Subscribe(this, &PhotoStudioItemView::UpdateMutableFieldsView);
  on_click_ = std::move(on_click);
  // A default item acts as if clicked as soon as its view is made, so on_click_ has to be stored
  // before this.
  if (model_->IsDefault()) on_click_(model_);
  owner().set_name(model_->proto->strid);
  Instantiate(model_->proto->icon_template, mask_);
  InvalidateView();
}

// Also draws what OnChange does not refresh: the novelty mark, the currency and the price.
void PhotoStudioItemView::InvalidateView() {
  notification_->SetActive(model_->IsNovelty());
  gold_icon_->SetActive(model_->HasPriceInMoney());
  // A price that is not in money gets the diamond icon, whatever its currency.
  diamond_icon_->SetActive(!model_->HasPriceInMoney());
  tf_cost_->set_text(std::to_string(model_->proto->price.amount));
  UpdateMutableFieldsView();
}

void PhotoStudioItemView::UpdateMutableFieldsView() {
  const uint32_t unused = model_->GetUnusedCount();
  tf_amount_->set_text(Format("x{0}", unused));
  // The count appears from two copies on. With one unused copy neither count nor price shows; with
  // none, a sticker shows its price.
  tf_amount_->owner().SetActive(unused > 1);
  price_->SetActive(model_->CanBeBought());
  is_chosen_->SetActive(model_->IsSelected());
}

void PhotoStudioItemsList::Describe(Description<PhotoStudioItemsList>& d) {
  d.Field("item_template", &PhotoStudioItemsList::item_template_).Required();
  d.Field("items_list_transform", &PhotoStudioItemsList::items_list_transform_).Required();
}

void PhotoStudioItemsList::ShowItems(const std::vector<uint32_t>& proto_ids) {
  // Hiding all first means that only views of the listed ids are visible afterwards.
  for (const auto& [id, view] : views_) view->Disable();
  for (const Ref<PhotoStudioItem>& model : models_) {
    if (Contains(proto_ids, model->proto->id)) GetItem(model)->SetActive(true);
  }
}

void PhotoStudioItemsList::UpdatePriceView() {
  // Includes the hidden views, so that they are right when their section opens.
  for (const auto& [id, view] : views_) view->UpdateMutableFieldsView();
}

Ref<SceneObject> PhotoStudioItemsList::GetItem(const Ref<PhotoStudioItem>& model) {
  // Adds an empty link for a new id, which the next line fills; a link that has become empty is
  // filled again in the same way.
  Link<PhotoStudioItemView>& view = views_[model->proto->id];
  if (!view) view = CreateItem(model);
  return view->object();
}

Ref<PhotoStudioItemView> PhotoStudioItemsList::CreateItem(const Ref<PhotoStudioItem>& model) {
  const auto view = Instantiate(item_template_, items_list_transform_)->GetComponent<PhotoStudioItemView>();
  view->Setup(model, {this, &PhotoStudioItemsList::ItemClickHandler});
  return view;
}

void PhotoStudioSectionView::Describe(Description<PhotoStudioSectionView>& d) {
  d.Field("selected", &PhotoStudioSectionView::selected_).Required();
  d.Field("deselected", &PhotoStudioSectionView::deselected_).Required();
  d.Field("icon", &PhotoStudioSectionView::icon_).Required();
}

void PhotoStudioSectionView::OnStart() {
  // Only the deselected look can be pressed, so the open tab does not react to another click.
  UIExtensions::SetButtonListener(deselected_, {this, &PhotoStudioSectionView::OnSelect});
  UI::SetIcon(icon_, conf_section->icon);
}

void PhotoStudioSectionView::OnSelect() {
  // Before UpdateView: the handler deselects every tab, this one included, and the next line then
  // marks it.
  on_select.Fire(*conf_section);
  UpdateView(true);
}

void PhotoStudioSectionView::UpdateView(bool selected) {
  selected_->SetActive(selected);
  deselected_->SetActive(!selected);
}

void PhotoStudioSectionsList::Describe(Description<PhotoStudioSectionsList>& d) {
  d.Field("section_template", &PhotoStudioSectionsList::section_template_).Required();
  d.Field("sections_list_go", &PhotoStudioSectionsList::sections_list_go_).Required();
  d.Field("items_list", &PhotoStudioSectionsList::items_list_).Required();
}

void PhotoStudioSectionsList::Initialize(std::vector<Ref<PhotoStudioItem>> items,
                                         const ConfRef<ProtoPhotoStudio>& proto) {
  // Before the first tab opens, as ShowItems looks through these models.
  items_list_->SetItemModels(std::move(items));
  for (const auto& section : proto.Parts(proto->sections)) sections_list_.push_back(CreateSection(section));
  // Opening one tab deselects all the others, which gives each tab its first look.
  if (!sections_list_.empty()) sections_list_.front()->OnSelect();
}

Ref<PhotoStudioSectionView> PhotoStudioSectionsList::GetSection(std::string_view name) const {
  const auto found =
      std::ranges::find_if(sections_list_, [&](const auto& tab) { return tab->conf_section->name == name; });
  // Null when no section has this name, so the caller has to check.
  return found == sections_list_.end() ? nullptr : *found;
}

Ref<PhotoStudioSectionView> PhotoStudioSectionsList::CreateSection(const ConfRef<ConfPhotoStudioSection>& section) {
  const auto tab = Instantiate(section_template_, sections_list_go_)->GetComponent<PhotoStudioSectionView>();
  tab->owner().set_name(section->name);
  tab->conf_section = section;
  tab->on_select.Subscribe(this, &PhotoStudioSectionsList::OnChangeSection);
  return tab;
}

void PhotoStudioSectionsList::OnChangeSection(const ConfPhotoStudioSection& section) {
  for (const Ref<PhotoStudioSectionView>& tab : sections_list_) tab->DeselectSection();
  items_list_->ShowItems(section.list);
}

}  // namespace mochi
