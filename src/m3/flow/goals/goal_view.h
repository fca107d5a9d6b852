// The tiles that show a level's goals, and the coin counter that takes their place after a win.
#pragma once

#include <optional>

#include "config/m3_enums.h"
#include "ui/view.h"

namespace engine {
class ClipPlayer;
class Image;
class Label;
}  // namespace engine

namespace mochi {

class LevelTarget;
class MatchThreeGoal;

class IGoalView {
 public:
  virtual ~IGoalView() = default;

  virtual void SetGoal(const MatchThreeGoal& goal) = 0;
};

// An icon with the amount that is left, or a tick.
class GoalView : public View, public IGoalView {
 public:
  static void Describe(Description<GoalView>& d);

  bool Shows(const MatchThreeGoal& goal) const;
  void SetGoal(const MatchThreeGoal& goal) override;
  void UpdateView(const MatchThreeGoal& goal);
  void Hide();

 private:
  Link<Image> icon_;
  Link<SceneObject> completed_mark_;
  Link<Label> tf_remaining_amount_;
  Link<ClipPlayer> animation_;  // The default clip hides the tile, and "Hit" answers a piece that arrives.
  std::optional<EnumMatchThreeGoal> goal_type_;
  int goal_color_ = 0;
  int shown_value_ = -1;
};

// A still list of them, for windows.
class GoalsView : public View {
 public:
  static void Describe(Description<GoalsView>& d);

  void Redraw(const LevelTarget& level_target);

 private:
  Ref<Template> goal_template_;
  Link<SceneObject> goals_parent_;
};

class CoinTarget : public Component {
 public:
  static void Describe(Description<CoinTarget>& d);

  // Empties the label, but keeps the sum.
  void Show();
  void AddReward(uint32_t reward);

 private:
  Link<ClipPlayer> animation_;
  Link<Label> text_amount_;
  uint32_t reward_amount_ = 0;
};

}  // namespace mochi
