// Announces a level's goals, and goes by itself or at the first tap.
#pragma once

#include <vector>

#include "core/containers/hlist.h"
#include "ui/window.h"

namespace engine {
class Image;
class Label;
class Material;
class TextStyle;
}  // namespace engine

namespace mochi {

class MatchThreeGoal;

// Shown with the goals, and whether the level is hard.
class GoalWindow : public ParameterWindow<HList<Ref<MatchThreeGoal>>, bool> {
 public:
  static constexpr float SHOW_DURATION = 2;

  static void Describe(Description<GoalWindow>& d);

  bool NeedShowBackground() const override { return false; }

 private:
  void OnShow(HList<Ref<MatchThreeGoal>> goals, bool is_level_hard) override;
  void OnStart() override { StartRoutine(CloseLater()); }
  void OnStep() override;
  Routine CloseLater();

  Ref<Material> hard_level_material_;
  Link<Image> view_;
};

class PopUpGoalView : public Component {
 public:
  static void Describe(Description<PopUpGoalView>& d);

  void SetGoal(const MatchThreeGoal& goal, bool is_level_hard, const Ref<TextStyle>& level_text_material);

 private:
  Link<Image> goal_image_;
  Link<Label> goal_count_;
};

class PopUpGoalListView : public Component {
 public:
  static void Describe(Description<PopUpGoalListView>& d);

  // Goals for which it has no entry are left out.
  void SetGoals(const HList<Ref<MatchThreeGoal>>& goals, bool is_level_hard);

 private:
  std::vector<Link<PopUpGoalView>> goals_views_;
  Ref<TextStyle> hard_level_text_material_;
};

}  // namespace mochi
