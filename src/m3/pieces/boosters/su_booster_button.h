// Chooses a booster for the next level. The choices of all such buttons wait in one bag until its board is built.
#pragma once

#include "config/stocks.h"
#include "ui/view.h"

namespace engine {
class Label;
}

namespace mochi {

class SwitchableSprite;

class SUBoosterButton : public View {
 public:
  static void Describe(Description<SUBoosterButton>& d);

  // Makes the chosen boosters in the order of their choice, spends one of each, and empties the bag.
  static void Generate(const Ref<SceneObject>& parent);
  static void ClearBag() { bag_.clear(); }

  void SetBoosterId(std::string_view booster_item_id);
  uint32_t booster_id() const { return proto_->id; }

  bool equiped() const { return equiped_; }
  // Whether or not the booster is unlocked or owned.
  void set_equiped(bool equiped);
  // With none in stock it offers one, and a purchase equips it.
  void OnClick();
  void UpdateView();

  Link<Button> button;

 private:
  void OnCreate() override;
  void ShowBackground(bool is_lit, bool is_hard_level);

  [[clang::no_destroy]] static inline std::vector<std::string> bag_;

  Link<SceneObject> unselected_notification_;  // Invites a purchase.
  Link<SceneObject> selected_notification_;    // The badge behind the next two.
  Link<SceneObject> equiped_mark_;
  Link<SceneObject> selected_amount_;
  Link<SceneObject> bg_;
  Link<SceneObject> unselected_bg_;
  Link<SceneObject> hard_level_bg_;
  Link<SceneObject> hard_level_unselected_bg_;
  Link<SwitchableSprite> icon_;
  Link<SceneObject> lock_icon_;
  Link<Label> opens_at_;  // Under the lock: the level that opens it.
  ConfRef<ProtoBooster> proto_;
  bool equiped_ = false;
};

}  // namespace mochi
