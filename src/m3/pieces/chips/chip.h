// One piece on the board, of any kind: its colour, its flags, its fall and its two ways to go, destroyed or hidden.
// Code moves and scales its object; its clips animate the child that carries the picture.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "m3/pieces/chips/chip_logic.h"

namespace engine {
class AnimationClip;
class ClipPlayer;
class SpriteRenderer;
}  // namespace engine

namespace mochi {

class Slot;
class StoneChip;
struct ConfMatchThreeFeel;

// How a chip looks while the player holds it.
class ChipSelectionComponent : public Object {
 public:
  virtual void OnSelect() = 0;
  virtual void OnClearSelect() = 0;

  Link<Chip> chip;
};

class Chip : public Component, public IAnimateChip {
 public:
  enum class PhysicsState { UNDEF, UPDATING, UPDATED };

  struct PhysicsLock {
    // Harmless the second time.
    void Release();

    Link<Chip> target;
  };

  static constexpr int UNIVERSAL_COLOR_ID = 10;
  static constexpr int UNCOLORED_ID = -1;
  static constexpr int COUNT_OF_COLORS_TYPES = 8;
  static constexpr int firstGrowChipIndex = 8;
  static constexpr int secondGrowChipIndex = 9;
  static constexpr int fourthGrowChipIndex = 11;
  static constexpr int blockOrangeColorID = 5;
  static constexpr int blockLightBlueColorID = 2;
  static constexpr std::array block_colors{blockOrangeColorID, blockLightBlueColorID};

  // By colour id.
  static const std::array<Color, 12> colors;
  static const std::array<std::string, 12> chipTypes;        // "Red"
  static const std::array<std::string, 12> simpleChipTypes;  // The content items: "SimpleChipRed"
  static const std::array<std::string, 12> simpleChipNames;  // Their objects: "Chip_Red"

  static void Describe(Description<Chip>& d);
  static bool HasAnyBusyChip() { return !busyList().empty(); }
  static const std::vector<Link<Chip>>& busyList();

  // In motion, or in an animation that the session must wait for.
  bool busy() const { return busy_; }
  void set_busy(bool busy);
  bool can_swap_diagonal() const;
  Ref<SpriteRenderer> sprite_renderer() const;
  std::string ToString() const;

  // The clips are those of the object's clip player. One that it lacks is ignored.
  void Play(std::string_view clip_name);
  void PlayQueued(std::string_view clip_name);
  void Stop(std::string_view clip_name);
  // Stops a loop when it next comes round.
  void Complete(std::string_view clip_name);
  bool IsPlaying(std::string_view clip_name) const;
  bool IsPlaying() const;
  Routine WaitWhilePlaying(std::string clip_name);
  void PlayOneTimeAnimation(const Ref<AnimationClip>& clip);
  std::vector<std::string> GetClipNames() const override;
  // Plays the hint until the session's event count moves on from that.
  void Flashing(int event_count);
  void HighlightSlot();

  void PrepareToPhysicsUpdate() { physics_state_ = PhysicsState::UNDEF; }
  // Moves the chips ahead of it first.
  void UpdatePhysics(const ConfMatchThreeFeel& feel);
  [[nodiscard]] PhysicsLock DisablePhysics();
  void AppendImpulse(Vec3 push);

  void RemoveFromSlot();
  // A block on its cell takes the hit in its place.
  void DestroyChip(const DestroyChipParameters& parameters = {});
  // Shrinks away, with no effect and uncounted.
  void HideChip();
  void Minimize();
  void Reset();

  const Ref<ChipSelectionComponent>& selection_component() const { return selection_component_; }
  void set_selection_component(Ref<ChipSelectionComponent> component);
  void OnSelect();
  void OnClearSelect();

  Link<Slot> slot;  // Slot::set_chip keeps it.
  std::string chipType = "None";
  int id = UNCOLORED_ID;
  int chip_uid = next_uid_++;
  bool destroyable = true;
  bool swapable = true;
  bool tap_destroyable = false;
  bool is_moving = false;
  bool is_swapping = false;
  bool destroying = false;
  bool is_contest_chip = false;
  bool ignorelogic = false;  // Its destruction skips what its kind would do.
  int movementID = 0;        // The session's movement counter when it last landed.
  float velocity = 0;
  Vec3 impulse = kZero;
  Link<IChipLogic> logic;
  Link<StoneChip> stone;
  Event<> on_destroy;

 private:
  void OnCreate() override;
  void OnDestroy() override { set_busy(false); }

  Routine DestroyRoutine(DestroyChipParameters parameters);
  Routine HideRoutine();
  Routine MinimizeRoutine();
  Routine FlashingRoutine(int event_count);
  Routine CompleteRoutine(std::string clip_name);
  Routine OneTimeAnimationRoutine(Ref<AnimationClip> clip);

  void UpdateChipsAhead(const ConfMatchThreeFeel& feel);
  void StepOwnMovement(const ConfMatchThreeFeel& feel);
  // These three say whether the movement is over.
  bool MoveByImpulse();
  bool Fall(const ConfMatchThreeFeel& feel, bool after_explosion);
  bool Approach(const ConfMatchThreeFeel& feel, float dt);
  void Land(const ConfMatchThreeFeel& feel, Vec3 direction);

  static inline int next_uid_ = 0;

  bool busy_ = false;
  bool after_explosion_ = false;
  float impulse_fade_coef_ = 0;
  float explosion_move_time_ = 0;
  int physics_locks_ = 0;
  PhysicsState physics_state_ = PhysicsState::UNDEF;
  Link<ClipPlayer> anim_;
  Ref<ChipSelectionComponent> selection_component_;
};

}  // namespace mochi
