// The contest in which the cat has fleas, and the player collects them in levels before the time is over.
#pragma once

#include "app/commands/command.h"
#include "quests/contests/contest.h"

namespace mochi {

class FleaContest : public Contest {
 public:
  FleaContest(Made made, const ConfRef<ConfFleaContest>& conf, Ref<ITimeService> time_service);

  DataContest Save() const override;
  void Load(const DataContest& data, Ref<Stocks> stocks) override;
  Ref<IHomeScreenModifier> CreateHomeScreenModifier() override;
  Ref<IM3Modifier> CreateM3Modifier() override;
  Ref<IPetModifier> CreatePetModifier() override;

  uint32_t fleas_goal() const { return fleas_goal_; }
  uint32_t collected_fleas() const { return collected_fleas_; }
  bool is_start_window_showed() const { return is_start_window_showed_; }
  // Never below 0, though a level may bring more than were missing.
  uint32_t fleas_left() const { return collected_fleas_ < fleas_goal_ ? fleas_goal_ - collected_fleas_ : 0; }

 protected:
  bool CheckContestOver() const override { return collected_fleas_ >= fleas_goal_; }
  void OnDeactivate() override;
  void SendWinAnalytic() override;
  void SendLossAnalytic() override;
  void RefreshContest() override;
  void ShowRewardWindow(const std::vector<ConfCountable>& item_amounts) override;
  void ShowTimeIsOverWindow() override;

 private:
  const ConfFleaContest& flea_conf() const { return static_cast<const ConfFleaContest&>(*conf); }
  // The won level's own changes mark the game for saving.
  void M3ModifierSuccessHandler(uint32_t gathered_fleas) { collected_fleas_ += gathered_fleas; }
  void StartWindowShowed();

  uint32_t fleas_goal_ = 0;
  uint32_t collected_fleas_ = 0;
  bool is_start_window_showed_ = false;
};

// The end of a won contest at home: its over window, then the reward window.
class FleaContestCommand : public Command {
 public:
  FleaContestCommand(std::vector<ConfCountable> rewards, uint32_t collected_fleas)
      : rewards_(std::move(rewards)), collected_fleas_(collected_fleas) {}

  Routine OnExecute() override;

 private:
  std::vector<ConfCountable> rewards_;
  uint32_t collected_fleas_;
};

}  // namespace mochi
