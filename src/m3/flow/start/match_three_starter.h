// The root of a level's objects. It builds the board behind the curtain, and leads the player up to the first move.
#pragma once

#include "config/m3_tables.h"
#include "ui/view.h"

namespace mochi {

class HardLevelFieldApplicator;
class M3TutorialHelper;
class MatchThreePlayToken;

class MatchThreeStarter : public View {
 public:
  static constexpr float LOADING_DELAY = 2;

  [[clang::no_destroy]] static inline Link<SceneObject> root;

  static void Describe(Description<MatchThreeStarter>& d);
  static void ShowPet();

  // `on_just_before_start` takes the curtain down.
  Routine WaitForLoadingDone(Ref<MatchThreePlayToken> token, std::function<Routine()> on_just_before_start);
  // The part of that which makes a running session, with input still off.
  Routine BuildLevel(Ref<MatchThreePlayToken> token);

 private:
  void OnCreate() override { root = object(); }
  void OnDestroy() override;

  Routine StartLevelRoutine(Ref<MatchThreePlayToken> token, std::function<Routine()> on_just_before_start);
  void ShowLevelTip(int level_id, EnumMarketingGroup group);

  Link<HardLevelFieldApplicator> hard_level_field_applicator_;
  Link<M3TutorialHelper> tutorial_helper_;  // Knows what the arrow of a level's tip points at.
};

// Translates the board's fixed captions.
class MatchThreeLocalization : public View {
  void OnCreate() override;
};

}  // namespace mochi
