// The section tabs of the decor store: the section's icon, whether it is the one shown, and how many of its decor are
// still marked new.
#pragma once

#include "config/conf_ref.h"
#include "ui/view.h"

namespace mochi {

struct ConfDecorSection;
using DecorSection = ConfRef<ConfDecorSection>;

class DecorStoreSectionButton : public View {
 public:
  // The count shows on the child "notification_tab".
  void RefreshNovelty();
  int32_t CalcNewItemsCount() const;
  void OnClick();

  DecorSection conf;
  Callback<const DecorSection&> on_select;
  bool is_selected = false;
  Link<SceneObject> selected;
  Link<SceneObject> deselected;

 private:
  void OnStart() override;
  void OnStep() override;
};

// A tab for a special section. Whoever builds it gives it the section and the callback.
class DecorStoreSpecialsSectionButton : public View {
 public:
  void UpdateIcon();
  void OnClick();

  DecorSection conf;
  Callback<const DecorSection&> on_select;
  bool is_selected = false;
  Link<SceneObject> selected;
  Link<SceneObject> deselected;

 private:
  void OnStart() override;
  void OnStep() override;
};

}  // namespace mochi
