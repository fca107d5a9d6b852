// The dress store's tabs, and the cards of the section that is selected.
#pragma once

#include "config/conf_ref.h"
#include "ui/view.h"

namespace mochi {

struct ConfClothesStoreSection;
struct ProtoClothesStore;

namespace dress_store {

using Section = ConfRef<ConfClothesStoreSection>;

// A tab, with the number of its dresses that are new.
class SectionItem : public View {
 public:
  void Setup(Section section);
  const Section& section() const { return section_; }
  void set_is_selected(bool is_selected);
  void RefreshNovelty();

  Event<const Section&> select_action;

 private:
  void OnClick();

  Section section_;
};

class DressList : public View {
 public:
  // Builds the tabs once, and the cards each time.
  void UpdateMode();
  void SetSection(Section section);

  Event<uint32_t> select_dress_action;
  Event<const Section&> select_section_action;

 private:
  void OnCreate() override;

  void BuildTabs();
  void BuildCards();

  Section conf_section_;
  ConfRef<ProtoClothesStore> proto_;
  std::vector<Link<SectionItem>> sections_;
};

}  // namespace dress_store
}  // namespace mochi
