/*
 * Keeps a chip's state, plays its clips and takes it off the board. DestroyChip is the counted way
 * out: it fires on_destroy, lets the chip's logic run its course and then destroys the object.
 * HideChip frees the cell at once and only shrinks the chip. Both use the destroying flag to keep
 * from starting twice, with an exception for growing chips. Busy chips are also gathered in one
 * list shared by the whole board, which set_busy alone changes.
 */
#include "m3/pieces/chips/chip.h"

#include "engine/animation/clip_player.h"
#include "engine/render/flat/sprite_renderer.h"
#include "m3/core/generation/rigged_chip_generator.h"
#include "m3/pieces/blocks/iblock.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/chips/chip_extensions.h"
#include "m3/pieces/chips/stone_chip.h"
#include "m3/pieces/piece_utils.h"

namespace mochi {
namespace {

constexpr float kMinimizeSpeed = 6;

// The position in this list is the colour id, so its order must match Chip::colors.
std::array<std::string, 12> PrefixedTypes(const std::string& prefix) {
  std::array<std::string, 12> names{"Red",   "Green", "LightBlue", "Yellow", "Blue",  "Orange",
                                    "White", "Pink",  "Grow1",     "Grow2",  "Grow3", "Grow4"};
  for (std::string& name : names) name.insert(0, prefix);
  return names;
}

// It is not destroyed at exit, so a chip that is torn down late can still take itself off the
// list.
[[clang::no_destroy]] std::vector<Link<Chip>> busy_chips;

}  // namespace

// Indexed by Chip::id. Entries 8 to 11 belong to the growing stages, and 10 is also
// UNIVERSAL_COLOR_ID.
const std::array<Color, 12> Chip::colors{{{0.75f, 0.1f, 0.1f},
                                          {0.3f, 0.75f, 0.3f},
                                          {0, 0.82f, 0.93f},
                                          {0.75f, 0.75f, 0.3f},
                                          {0, 0.35f, 0.85f},
                                          {1, 0.5f, 0.1f},
                                          {1, 1, 1},
                                          {0.9f, 0.25f, 0.875f},
                                          {0, 0.2f, 0.2f},
                                          {0, 0.4f, 0.4f},
                                          {0, 0.8f, 0.8f},
                                          {0, 0.8f, 0.8f}}};
const std::array<std::string, 12> Chip::chipTypes = PrefixedTypes("");
const std::array<std::string, 12> Chip::simpleChipTypes = PrefixedTypes("SimpleChip");
const std::array<std::string, 12> Chip::simpleChipNames = PrefixedTypes("Chip_");

REGISTER_COMPONENT(Chip);

void Chip::Describe(Description<Chip>& d) {
  d.Field("id", &Chip::id);
  d.Shorthand("id");
}

void Chip::OnCreate() {
  anim_ = owner().GetOrAddComponent<ClipPlayer>();
  logic = GetComponent<IChipLogic>();
  stone = GetComponent<StoneChip>();
  if (logic) chipType = logic->GetChipType();
  Play("Awake");
}

const std::vector<Link<Chip>>& Chip::busyList() { return busy_chips; }

void Chip::set_busy(bool busy) {
  // A dead chip could never leave the list again.
  if (busy == busy_ || (busy && is_destroyed())) return;
  busy_ = busy;
  if (busy) {
    // The equality test above ensures that a chip is listed at most once.
    busy_chips.emplace_back(this);
  } else {
    std::erase(busy_chips, this);
  }
}

bool Chip::can_swap_diagonal() const {
  // The tests take a non-const Ref, hence the cast; they only read.
  const Ref<Chip> self = const_cast<Chip*>(this);
  return ChipExtensions::IsBomb(self) || ChipExtensions::IsUltraColorBomb(self);
}

Ref<SpriteRenderer> Chip::sprite_renderer() const { return GetComponentInChildren<SpriteRenderer>(); }

std::string Chip::ToString() const { return Format("{0} #{1} of colour {2}", chipType, chip_uid, id); }

void Chip::Play(std::string_view clip_name) {
  if (anim_) anim_->Play(clip_name);
}

void Chip::PlayQueued(std::string_view clip_name) {
  if (anim_) anim_->PlayQueued(clip_name);
}

// The picture goes back to the clip's first pose, or it would freeze in mid-swing.
void Chip::Stop(std::string_view clip_name) {
  if (!IsPlaying(clip_name)) return;
  anim_->Rewind(clip_name);
  anim_->Sample();
  anim_->Stop(clip_name);
}

void Chip::Complete(std::string_view clip_name) {
  // The routine outlives this call, so it gets its own copy of the name instead of the view.
  if (IsPlaying(clip_name)) StartRoutine(CompleteRoutine(std::string(clip_name)));
}

Routine Chip::CompleteRoutine(std::string clip_name) {
  const Ref<ClipState> state = anim_->state(clip_name);
  // Waits for the first 0.1 seconds of a round. For a clip of 1 second at time 2.4 the remainder
  // is 0.4 and it waits; at 3.05 it is 0.05 and the clip may end.
  co_await WaitWhile([&] { return std::fmod(state->time, state->length()) > 0.1f; });
  state->time = 0;
  // One frame passes with the time at 0 before the clip is stopped.
  co_await NextFrame();
  Stop(clip_name);
}

bool Chip::IsPlaying(std::string_view clip_name) const { return anim_ && anim_->IsPlaying(clip_name); }

bool Chip::IsPlaying() const { return anim_ && anim_->is_playing(); }

Routine Chip::WaitWhilePlaying(std::string clip_name) {
  co_await WaitWhile([&] { return IsPlaying(clip_name); });
}

void Chip::PlayOneTimeAnimation(const Ref<AnimationClip>& clip) { StartRoutine(OneTimeAnimationRoutine(clip)); }

Routine Chip::OneTimeAnimationRoutine(Ref<AnimationClip> clip) {
  anim_->AddClip(clip);
  Play(clip->name());
  co_await WaitWhilePlaying(clip->name());
  // The clip was added for this one run, so it is taken off the player again.
  anim_->RemoveClip(clip->name());
}

std::vector<std::string> Chip::GetClipNames() const { return {"Flashing", "Destroying", "FlyAwayDestroying", "Awake"}; }

void Chip::Flashing(int event_count) { StartRoutine(FlashingRoutine(event_count)); }

Routine Chip::FlashingRoutine(int event_count) {
  Play("Flashing");
  // A count that is already out of date ends the hint at the first check.
  co_await WaitWhile([&] { return PieceUtils::EventCount() == event_count; });
  Stop("Flashing");
  owner().set_local_scale(kOne);
  owner().set_local_rotation({});
}

void Chip::HighlightSlot() {
  if (slot) slot->Highlight();
}

void Chip::RemoveFromSlot() {
  if (slot) slot->set_chip(nullptr);
  slot = nullptr;
}

void Chip::DestroyChip(const DestroyChipParameters& parameters) {
  const bool is_growing = ChipExtensions::IsGrowing(this);
  // A growing chip gets through even while it is being destroyed, so it can take further hits.
  if (is_destroyed() || !destroyable || (destroying && !is_growing)) return;
  if (slot && slot->block()) {
    slot->block()->BlockCrush(false);
    // A growing chip under a block is hit together with the block; any other chip is spared.
    if (!is_growing) return;
  }
  // Subscribers run before the flag is set and before the chip's logic starts.
  on_destroy.Fire();
  destroying = true;
  StartRoutine(DestroyRoutine(parameters));
}

Routine Chip::DestroyRoutine(DestroyChipParameters parameters) {
  // Also when its kind fails: a chip left half dead would block its cell for good.
  const ScopeExit finish([this] {
    if (destroying && !is_destroyed()) owner().Destroy();
  });
  // The logic may clear destroying to keep its chip alive. The chip is then neither consumed here
  // nor destroyed by the guard above.
  if (!ignorelogic) co_await logic->Destroying(parameters);
  if (destroying) RiggedChipGenerator::Consume(id);
}

void Chip::HideChip() {
  // Unlike DestroyChip, this ignores destroyable and blocks, and does not fire on_destroy.
  if (is_destroyed() || std::exchange(destroying, true)) return;
  // The cell is given up before the shrinking starts, so it need not wait for the animation.
  RemoveFromSlot();
  StartRoutine(HideRoutine());
}

Routine Chip::HideRoutine() {
  co_await MinimizeRoutine();
  owner().Destroy();
}

void Chip::Minimize() { StartRoutine(MinimizeRoutine()); }

Routine Chip::MinimizeRoutine() {
  co_await WaitUntil([this] {
    // A frame of 1/60 second allows a step of 6 / 60 = 0.1. MoveTowards stops exactly on its
    // target, so the comparison with 0 is met.
    owner().set_local_scale(engine::MoveTowards(owner().local_scale(), kZero, kMinimizeSpeed * Time::delta()));
    return owner().local_scale().x == 0;
  });
}

void Chip::Reset() {
  // Undoes what Minimize and the clips may have left on the object, and clears the flags that
  // would stop or alter its next destruction.
  owner().set_local_scale(kOne);
  owner().set_local_rotation({});
  movementID = 0;
  impulse = kZero;
  ignorelogic = destroying = false;
}

void Chip::set_selection_component(Ref<ChipSelectionComponent> component) {
  // Null is allowed and takes the selection look away; the two calls below then do nothing.
  selection_component_ = std::move(component);
  if (selection_component_) selection_component_->chip = this;
}

void Chip::OnSelect() {
  if (selection_component_) selection_component_->OnSelect();
}

void Chip::OnClearSelect() {
  if (selection_component_) selection_component_->OnClearSelect();
}

}  // namespace mochi
