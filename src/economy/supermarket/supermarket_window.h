// The shop for real-money packs: a section for each group of the billing catalogue.
#pragma once

#include <map>

#include "config/conf_ref.h"
#include "ui/window.h"

namespace engine {
class Image;
}

namespace mochi {

struct ConfBillingGroup;

class SupermarketWindow : public ParameterlessWindow {
 public:
  int ZOrder() const override { return -1000; }
};

// Builds a section's cards when it is first shown, from its last item to its first.
class SupermarketItemsList : public Component {
 public:
  static void Describe(Description<SupermarketItemsList>& d);

  void ShowSectionItems(const ConfRef<ConfBillingGroup>& group);

 private:
  Ref<SceneObject> Build(const ConfRef<ConfBillingGroup>& group);

  Ref<Template> item_template_;
  Ref<Template> big_item_template_;
  Ref<Template> items_list_template_;
  std::map<std::string, Link<SceneObject>> items_;  // By the group's id.
};

// A section's tab.
class SupermarketSectionView : public Component {
 public:
  static void Describe(Description<SupermarketSectionView>& d);

  void Setup(ConfRef<ConfBillingGroup> conf);
  // Does nothing when it is selected already.
  void Select();
  void Deselect();

  ConfRef<ConfBillingGroup> group;
  Event<SupermarketSectionView&> on_select;

 private:
  Link<Image> icon_;
  Link<SceneObject> selected_;
  Link<Button> deselected_;
};

class SupermarketSectionsList : public Component {
 public:
  static void Describe(Description<SupermarketSectionsList>& d);

 private:
  void OnCreate() override;
  void SetCurrentSection(SupermarketSectionView& section);
  // Wraps round at both ends.
  void Step(int direction);

  Ref<Template> section_template_;
  Link<SceneObject> section_transform_;
  Link<SupermarketItemsList> items_;
  std::vector<Link<SupermarketSectionView>> sections_;
  int current_section_index_ = -1;
};

}  // namespace mochi
