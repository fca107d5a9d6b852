// The studio's catalogue: a tab for each section, and a card for each item.
#pragma once

#include <map>

#include "economy/photo_studio/photo_studio_item.h"
#include "engine/input/pointer_event.h"
#include "ui/view.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace mochi {

// One card of the catalogue. A click hands the callback the card's own model, so Setup has to run
// before the card can take a pointer event: OnPointerClick uses both fields without a check.
class PhotoStudioItemView : public View, public IPointerClickHandler {
 public:
  static void Describe(Description<PhotoStudioItemView>& d);

  // A default item clicks itself.
  void Setup(Ref<PhotoStudioItem> model, Callback<const Ref<PhotoStudioItem>&> on_click);
  void UpdateMutableFieldsView();
  void OnPointerClick(const PointerEvent& event) override { on_click_(model_); }

 private:
  void InvalidateView();

  Link<SceneObject> gold_icon_;
  Link<SceneObject> diamond_icon_;
  Link<SceneObject> notification_;
  Link<SceneObject> is_chosen_;
  Link<SceneObject> price_;
  Link<Label> tf_cost_;
  Link<SceneObject> mask_;
  Link<Label> tf_amount_;
  Ref<PhotoStudioItem> model_;
  Callback<const Ref<PhotoStudioItem>&> on_click_;
};

class PhotoStudioItemsList : public View {
 public:
  static void Describe(Description<PhotoStudioItemsList>& d);

  // Replaces the whole list and takes over its storage. The cards in views_ are not touched here,
  // so cards made for earlier models stay in the map.
  void SetItemModels(std::vector<Ref<PhotoStudioItem>> models) { models_ = std::move(models); }
  // A card is made when it is first shown.
  void ShowItems(const std::vector<uint32_t>& proto_ids);
  // PhotoStudioWindow calls this after a successful purchase, when the prices on cards that
  // already exist may have gone out of date.
  void UpdatePriceView();

  // Carries the item and not its card. PhotoStudioWindow connects it to the controller before it
  // initializes the sections, so that the click a default item makes on itself is heard.
  Event<const Ref<PhotoStudioItem>&> OnClickItem;

 private:
  Ref<SceneObject> GetItem(const Ref<PhotoStudioItem>& model);
  Ref<PhotoStudioItemView> CreateItem(const Ref<PhotoStudioItem>& model);
  // Relays a card's click, so that listeners subscribe once to the list and need not know when a
  // card is made.
  void ItemClickHandler(const Ref<PhotoStudioItem>& item) { OnClickItem.Fire(item); }

  Ref<Template> item_template_;
  Link<SceneObject> items_list_transform_;
  std::vector<Ref<PhotoStudioItem>> models_;
  // Holds at most one card for a key, which has the same type as the ids that ShowItems takes.
  std::map<uint32_t, Link<PhotoStudioItemView>> views_;
};

class PhotoStudioSectionView : public View {
 public:
  static void Describe(Description<PhotoStudioSectionView>& d);

  void OnSelect();
  // Changes the look alone: on_select does not fire from here.
  void DeselectSection() { UpdateView(false); }

  Event<const ConfPhotoStudioSection&> on_select;
  ConfRef<ConfPhotoStudioSection> conf_section;

 private:
  void OnStart() override;
  void UpdateView(bool selected);

  Link<SceneObject> selected_;
  Link<SceneObject> deselected_;
  Link<Image> icon_;
};

class PhotoStudioSectionsList : public View {
 public:
  static void Describe(Description<PhotoStudioSectionsList>& d);

  // Opens the first section.
  void Initialize(std::vector<Ref<PhotoStudioItem>> items, const ConfRef<ProtoPhotoStudio>& proto);
  // Unset when no section has the name.
  Ref<PhotoStudioSectionView> GetSection(std::string_view name) const;

 private:
  Ref<PhotoStudioSectionView> CreateSection(const ConfRef<ConfPhotoStudioSection>& section);
  void OnChangeSection(const ConfPhotoStudioSection& section);

  Ref<Template> section_template_;
  Link<SceneObject> sections_list_go_;
  Link<PhotoStudioItemsList> items_list_;
  std::vector<Ref<PhotoStudioSectionView>> sections_list_;
};

}  // namespace mochi
