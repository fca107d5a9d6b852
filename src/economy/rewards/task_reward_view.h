// One reward of a task: its icon, and its amount when that is more than one.
#pragma once

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace mochi {

struct ProtoStock;

class TaskRewardView : public Component {
 public:
  static void Describe(Description<TaskRewardView>& d);

  void SetReward(const ProtoStock& stock, uint32_t amount);

 private:
  Link<Image> icon_;
  Link<SceneObject> amount_panel_;
  Link<Label> amount_label_;
};

}  // namespace mochi
