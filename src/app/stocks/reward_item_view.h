// One reward in a list of rewards: an icon and an amount.
#pragma once

#include "ui/view.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace mochi {

struct ConfCountable;

class RewardItemView : public View {
 public:
  static void Describe(Description<RewardItemView>& d);

  void SetIcon(uint32_t proto_id);
  // Shown as "5".
  void SetReward(const ConfCountable& reward);
  // Shown as "x5".
  void SetReward(uint32_t proto_id, uint32_t amount);

 private:
  Link<Label> tf_amount_;
  Link<Image> icon_;
};

}  // namespace mochi
