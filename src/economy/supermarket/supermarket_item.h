// One pack of the supermarket, and the two cards that show one: for a single reward, and for several.
#pragma once

#include "config/billing.h"
#include "config/conf_ref.h"
#include "core/prelude.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace mochi {

class SupermarketRewardsList;

class SupermarketItem : public Object {
 public:
  explicit SupermarketItem(ConfRef<ConfBillingItem> proto) : proto(std::move(proto)) {}

  std::string GetPrice() const;
  uint32_t GetDiamondsCount() const;
  // False past the last reward.
  bool IsRewardDiamond(size_t index) const;
  // It lives on until the store has answered.
  void OnItemClick();

  const ConfRef<ConfBillingItem> proto;

 private:
  std::string item_name() const;
  void OnSuccessPurchase();
};

class SupermarketItemView : public Component {
 public:
  static void Describe(Description<SupermarketItemView>& d);

  // Once.
  virtual void Setup(const Ref<SupermarketItem>& model);

 private:
  Link<Button> buy_;
  Link<Label> btn_text_;
  Link<Image> mask_;
};

class SupermarketDefaultItemView : public SupermarketItemView {
 public:
  static void Describe(Description<SupermarketDefaultItemView>& d);

  void Setup(const Ref<SupermarketItem>& model) override;

 private:
  Link<SceneObject> title_;
  Link<Label> count_;
  Link<SceneObject> default_title_diamond_;

  Link<SceneObject> title_with_bonus_;
  Link<Label> old_count_;
  Link<Label> new_count_;
  Link<SceneObject> bonus_title_diamond_;
  Link<SceneObject> bonus_sticker_;
  Link<Label> bonus_text_;
};

class SupermarketBigItemView : public SupermarketItemView {
 public:
  // Later rewards are granted, but not shown.
  static constexpr size_t MAX_REWARD_COUNT = 5;

  static void Describe(Description<SupermarketBigItemView>& d);

  void Setup(const Ref<SupermarketItem>& model) override;

 private:
  Link<Label> diamonds_count_;
  Link<Label> tape_tf_;
  Link<SupermarketRewardsList> rewards_list_;
};

}  // namespace mochi
