// The flea contest on the board: some chips carry a flea, which leaps into a jar over the goals when its chip breaks.
// The fleas of a won level count for the contest; those of a lost one do not.
#pragma once

#include "app/commands/command.h"
#include "config/geometry.h"
#include "core/scene/animation_transition.h"
#include "m3/flow/levels/m3_modifier.h"
#include "ui/view.h"

namespace engine {
class ClipPlayer;
class Image;
class Label;
class Material;
class ParticleSystem;
class TextStyle;
}  // namespace engine

namespace mochi {

class Chip;
class Slot;

// A list of flights, as a template's asset; a flea takes the first.
struct AnimationTransitionList {
  static void Describe(Description<AnimationTransitionList>& d);

  std::vector<AnimationTransition> transitions;
};

class FleaJar : public View {
 public:
  static void Describe(Description<FleaJar>& d);

  Ref<SceneObject> GetFlyTarget() const { return fly_target_; }
  void Show();
  void GatherFlea();
  void SetViewOnHardLevelView();
  uint32_t flea_count() const { return flea_count_; }

 private:
  void OnCreate() override;
  void UpdateTextField();

  Link<ClipPlayer> anim_;
  Link<SceneObject> panel_go_;
  Link<Image> panel_image_;
  Link<Image> jar_image_;
  Link<Label> tf_counter_;
  Link<SceneObject> fly_target_;
  Link<ParticleSystem> particles_;
  Ref<Material> hard_level_iamge_material_;
  Ref<TextStyle> hard__level_text_material_;
  uint32_t flea_count_ = 0;
};

class ChipFlea : public View {
 public:
  static void Describe(Description<ChipFlea>& d);

  void SetChip(const Ref<Chip>& chip, const Ref<SceneObject>& target_to_fly);

  // When it has reached the jar, just before it goes.
  Event<> on_destroy;

 private:
  void ChipDestroyHandler();
  Routine FleaDestroyRoutine();
  Routine FlyToTargetRoutine();

  Link<SceneObject> star_;
  Link<SceneObject> star_tail_;
  AnimationTransitionList transition_list_;
  Link<ClipPlayer> anim_;
  Link<SceneObject> target_to_fly_;
  Link<Chip> chip_;
};

class FleaM3Modifier : public IM3Modifier {
 public:
  FleaM3Modifier(EnumContestType contest_type, Range spawn_on_normal, Range spawn_on_hard, uint32_t fleas_goal,
                 uint32_t fleas_left_to_collect);

  void Init(const Ref<SessionAssistant>& session, const Ref<UIAssistant>& ui, const Ref<MatchThree>& m3) override;
  bool IsForContestType(EnumContestType type) const override { return type == contest_type_; }
  uint32_t collected_fleas() const override { return collected_fleas_; }
  void Dispose() override;

  const Ref<FleaJar>& jar() const { return jar_; }
  uint32_t fleas_left_to_collect() const { return fleas_left_to_collect_; }

  Event<uint32_t> on_success;

  static constexpr std::array<std::string_view, 3> flea_templates = {"Prefabs/Fleas/flea_01", "Prefabs/Fleas/flea_02",
                                                                     "Prefabs/Fleas/flea_03"};
  static constexpr std::string_view flea_jar_template = "Prefabs/Fleas/flea_jar_panel";

 private:
  void SessionStartHandler();
  void SessionGameStartHandler();
  void SessionWinHandler();
  void M3BeforeVictoryHandler();
  void SpawnFleaJar();
  void SpawnFleasOnField();
  void SpawnFlea(const Ref<Slot>& slot);
  void FleaDestroyHandler();
  bool IsHardLevel() const;

  EnumContestType contest_type_;
  Range spawn_on_normal_;
  Range spawn_on_hard_;
  uint32_t fleas_left_to_collect_;
  Link<SessionAssistant> session_;
  Link<UIAssistant> ui_;
  Ref<MatchThree> m3_;
  uint32_t collected_fleas_ = 0;
  Ref<FleaJar> jar_;
};

// Shows the fleas of a won level and waits until that window has closed.
class MatchThreeFleaCollectCommand : public Command {
 public:
  MatchThreeFleaCollectCommand(uint32_t collected_fleas, uint32_t fleas_left)
      : collected_fleas_(collected_fleas), fleas_left_(fleas_left) {}

  Routine OnExecute() override;

 private:
  uint32_t collected_fleas_;
  uint32_t fleas_left_;
};

}  // namespace mochi
