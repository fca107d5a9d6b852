// The small icons with amounts that list what a pack brings.
#pragma once

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace mochi {

struct ProtoStock;

class SupermarketRewardView : public Component {
 public:
  static void Describe(Description<SupermarketRewardView>& d);

  Link<Image> icon;
  Link<Label> count;
};

class SupermarketRewardsList : public Component {
 public:
  static void Describe(Description<SupermarketRewardsList>& d);

  // Unlimited lives show their time, half an hour for each.
  void InstantiateRewardView(const ProtoStock& reward, uint32_t amount);

 private:
  Ref<Template> booster_reward_;
  Ref<Template> infinite_live_reward_;
};

}  // namespace mochi
