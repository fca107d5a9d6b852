// Blockers with a creature that each hit brings a stage nearer to leaving. The empty blocker stays on its cell.
#pragma once

#include "m3/pieces/blocks/iblock.h"

namespace engine {
class ClipPlayer;
}

namespace mochi {

class LiveBlock : public IBlock {
 public:
  static constexpr int READY_LEVEL = 1;

  static void Describe(Description<LiveBlock>& d);

  void BlockCrush(bool force) override;
  bool CanBeCrushedByNearSlot() const override { return true; }
  void Initialize() override;
  int GetLevels() const override { return 4; }
  bool MakeSenseToHit() const override { return level != READY_LEVEL; }

  virtual float flight_time() const { return 1; }
  // The creature gets ready for its way to the goal.
  virtual Routine BeforeMoveToTarget(Ref<SceneObject> target);
  virtual EnumButterflyBlockType GetType() const = 0;

  Link<SceneObject> animal;

 protected:
  virtual void GoToNextStage() = 0;
  virtual bool IsPlayingLastAnimation() const = 0;

  bool IsPlaying(std::string_view clip) const;
  void PlayStage(std::string_view first_clip, std::string_view then_clip);

 private:
  Routine CompleteRoutine();

  Link<ClipPlayer> chip_animation_;
};

// An egg, a caterpillar, a butterfly.
class ButterflyBlock : public LiveBlock {
 public:
  float flight_time() const override { return 0.4f; }
  EnumButterflyBlockType GetType() const override { return EnumButterflyBlockType::Butterfly; }

 private:
  void GoToNextStage() override;
  bool IsPlayingLastAnimation() const override { return IsPlaying("start_butterfly_flight"); }
};

// A hole, from which a mouse first looks and then runs.
class MouseBlock : public LiveBlock {
 public:
  int GetLevels() const override { return 3; }
  Routine BeforeMoveToTarget(Ref<SceneObject> target) override;
  EnumButterflyBlockType GetType() const override { return EnumButterflyBlockType::Mouse; }

 private:
  void GoToNextStage() override;
  bool IsPlayingLastAnimation() const override { return IsPlaying("mouse_out_of_hole"); }
  Routine RotateMouseToTarget(float angle);
};

}  // namespace mochi
