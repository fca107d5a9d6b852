// Views of how many of a booster the player holds.
#pragma once

#include <string>

#include "core/prelude.h"

namespace mochi {

// Writes the amount on the label beside it.
class ItemCounter : public Component {
 public:
  [[clang::no_destroy]] static inline Event<> refresh;

  static void Describe(Description<ItemCounter>& d);

  // Every counter and every mask.
  static void RefreshAll() { refresh.Fire(); }
  void Refresh();

  std::string itemID;

 private:
  void OnCreate() override { refresh.Subscribe(this, &ItemCounter::Refresh); }
  void OnEnable() override { Refresh(); }
};

// Shows its children only while the amount compares so with a value.
class ItemMask : public Component {
 public:
  NESTED_ENUM(ComparisonOperator, Less, Greater, Equal, EqualLess, EqualGreater);

  static void Describe(Description<ItemMask>& d);

  void Refresh();
  void SetVisible(bool visible);

  std::string itemID;
  ComparisonOperator mustBe = ComparisonOperator::Less;
  int value = 1;

 private:
  void OnEnable() override { Refresh(); }
  void OnStart() override;
  bool Holds(int amount) const;
};

}  // namespace mochi
