/*
 * Moves a creature one stage on with each hit that gets through, until it is ready to leave.
 * LiveBlock counts the level down and leaves the clips to its subclasses through GoToNextStage. At
 * READY_LEVEL it hands itself to the goal handler, then hides the creature but keeps the block.
 */
#include "m3/pieces/blocks/live_block.h"

#include "engine/animation/clip_player.h"
#include "m3/core/goals/chip_actions_handler.h"
#include "m3/pieces/piece_utils.h"

namespace mochi {
namespace {

// The mouse is drawn with its nose down.
constexpr float ROTATION_DELAY = 90;
// In turns per second: a full turn to the target takes about 0.1 seconds.
constexpr float ROTATION_SPEED = 10;

}  // namespace

REGISTER_COMPONENT(ButterflyBlock);
REGISTER_COMPONENT(MouseBlock);

void LiveBlock::Describe(Description<LiveBlock>& d) {
  d.Field("animal", &LiveBlock::animal).Required();
  d.Field("chip_animation", &LiveBlock::chip_animation_).Required();
}

void LiveBlock::Initialize() {
  level = std::min(level, GetLevels());
  // A block that starts part way down must show its stage at once: a butterfly block at level 3
  // begins as a caterpillar. At the top level no clip is started.
  if (level < GetLevels()) GoToNextStage();
  StampEvent();
}

void LiveBlock::BlockCrush(bool force) {
  // A butterfly block goes from 4 to 3, 2 and 1, so the third hit completes it. After that the
  // first test stops even forced hits, and completion cannot run twice.
  if (level == READY_LEVEL || !TakeHit(force) || --level < READY_LEVEL) return;
  GoToNextStage();
  if (level == READY_LEVEL) StartRoutine(CompleteRoutine());
}

Routine LiveBlock::CompleteRoutine() {
  PieceUtils::Shot("BlockCrush");
  const auto handler = PieceUtils::ChipHandler();
  if (!handler) co_return;
  co_await handler->HandleLiveBlockComplete(this);
  // The handler may finish before the last clip does, and switching off the animation now would
  // cut it short.
  co_await WaitWhile([this] { return IsPlayingLastAnimation(); });
  chip_animation_->set_enabled(false);
  animal->SetActive(false);
}

Routine LiveBlock::BeforeMoveToTarget(Ref<SceneObject> target) {
  co_await WaitWhile([this] { return IsPlayingLastAnimation(); });
}

bool LiveBlock::IsPlaying(std::string_view clip) const { return chip_animation_->IsPlaying(clip); }

void LiveBlock::PlayStage(std::string_view first_clip, std::string_view then_clip) {
  chip_animation_->Play(first_clip);
  chip_animation_->PlayQueued(then_clip);
}

void ButterflyBlock::GoToNextStage() {
  switch (level) {
    case 3: return PlayStage("hatched_caterpillar", "caterpillar_blick");
    case 2: return PlayStage("from_caterpillar_to_butterfly", "butterfly_blick");
    case 1: return PlayStage("start_butterfly_flight", "butterfly_flight");
    default: Error::Throw("Strange level");
  }
}

void MouseBlock::GoToNextStage() {
  // The mouse starts at 3, so a stage change can only bring it to 2 or 1.
  Error::Verify(level == 1 || level == 2, "Wronge level: {0}", level);
  PieceUtils::Shot(Format("MouseBlockStage{0}", level));
  if (level == 2) {
    PlayStage("mouse_look_out_of_hole", "mouse_blink_in_hole");
  } else {
    PlayStage("mouse_out_of_hole", "mouse_run");
  }
}

Routine MouseBlock::BeforeMoveToTarget(Ref<SceneObject> target) {
  co_await LiveBlock::BeforeMoveToTarget(target);
  // Measured after the wait, once the last clip has stopped moving the mouse.
  const Vec3 way = target->position() - animal->position();
  // A target straight below gives -90 + 90 = 0, so the mouse keeps its drawn pose. One to the
  // right gives 0 + 90 = 90, which swings the nose from down to right.
  co_await RotateMouseToTarget(std::atan2(way.y, way.x) * kRadToDeg + ROTATION_DELAY);
}

Routine MouseBlock::RotateMouseToTarget(float angle) {
  const Quat from = animal->rotation();
  for (float progress = 0; progress < 1;) {
    progress += Time::delta() * ROTATION_SPEED;
    animal->set_rotation(Slerp(from, AngleAxis(angle, kForward), progress));
    co_await NextFrame();
  }
}

}  // namespace mochi
