// What running contests change on the room screen: one modifier for each active contest, kept by the screen's applier.
#pragma once

#include "ui/view.h"

namespace mochi {

class IContest;
class InRoomHUD;

class IHomeScreenModifier : public Object {
 public:
  virtual void SetUI(const Ref<InRoomHUD>& in_room_hud) = 0;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  // Made by that very contest.
  virtual bool IsForContest(const Ref<IContest>& contest) const = 0;
};

// On the room screen's template. It follows the contests' status from its start until it is destroyed.
class HomeScreenModifierApplier : public View {
 public:
  static void Describe(Description<HomeScreenModifierApplier>& d);

  const std::vector<Ref<IHomeScreenModifier>>& modifiers() const { return modifiers_; }

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnStatusChange(const Ref<IContest>& contest);
  void Apply(const Ref<IContest>& contest);

  Link<InRoomHUD> in_room_hud_;
  std::vector<Ref<IHomeScreenModifier>> modifiers_;
  bool subscribed_ = false;
};

// A flea on the lives' heart, and once for each contest its announcement.
class FleaHomeScreenModifier : public IHomeScreenModifier {
 public:
  static constexpr std::string_view heart_flea_template = "contests/fleas/heart_flea";

  FleaHomeScreenModifier(Ref<IContest> parent_contest, uint32_t fleas_goal, uint32_t fleas_left,
                         bool is_start_window_showed, uint32_t duration, uint32_t start_time)
      : parent_contest_(std::move(parent_contest)),
        fleas_goal_(fleas_goal),
        fleas_left_(fleas_left),
        duration_(duration),
        start_time_(start_time),
        is_start_window_showed_(is_start_window_showed) {}

  void SetUI(const Ref<InRoomHUD>& in_room_hud) override { in_room_hud_ = in_room_hud; }
  void Activate() override;
  void Deactivate() override;
  bool IsForContest(const Ref<IContest>& contest) const override { return contest == parent_contest_; }

  const Ref<SceneObject>& heart_flea() const { return heart_flea_; }

  // Once the start window has been offered, shown or not.
  Event<> on_window_showed;

 private:
  Ref<IContest> parent_contest_;
  Link<InRoomHUD> in_room_hud_;
  uint32_t fleas_goal_;
  uint32_t fleas_left_;
  uint32_t duration_;  // 0 for no limit.
  uint32_t start_time_;
  bool is_start_window_showed_;
  Ref<SceneObject> heart_flea_;
};

}  // namespace mochi
