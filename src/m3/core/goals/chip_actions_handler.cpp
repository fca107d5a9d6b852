/*
 * Runs the last steps of a piece as routines: level_target_ tells whether its goal is open,
 * goals_view_ flies it to the goals panel, and target_hits_ is told afterwards. Where there is
 * both a flight and a hit, the hit waits for the flight to end. A chip that flies is first moved
 * from its slot into a container, and then back to the board's folder for its own routine to
 * finish. Jam is the exception in control: its flight is started on routine_host_ and nobody here
 * waits for it.
 */
#include "m3/core/goals/chip_actions_handler.h"

#include "app/engine.h"
#include "app/g.h"
#include "config/store/config_reader.h"
#include "core/containers/collections.h"
#include "core/event_manager.h"
#include "core/scene/components.h"
#include "core/waits.h"
#include "engine/animation/clip_player.h"
#include "engine/render/flat/sprite_renderer.h"
#include "engine/render/sorting_group.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/settings/config.h"
#include "m3/flow/goals/goals_view_proxy.h"
#include "m3/pieces/blocks/block.h"
#include "m3/pieces/blocks/live_block.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/chips/chip_extensions.h"
#include "m3/pieces/chips/growing_chip.h"
#include "m3/pieces/chips/simple_chip.h"
#include "m3/pieces/chips/stone_chip.h"
#include "m3/pieces/chips/sugar_chip.h"
#include "m3/pieces/layers/jam.h"
#include "m3/pieces/layers/jelly.h"
#include "ui/object_templates.h"

namespace mochi {
namespace {

using Goal = EnumMatchThreeGoal;

// For flights to goals that are not split by colour or kind. Hits on such goals pass 0 instead.
constexpr int32_t kNoSubType = -1;
constexpr char kJamFlightClip[] = "FlyAwayDestroying";

// It lies in the board's folder, so that a level which is left in mid-flight takes it along.
Ref<SceneObject> CreateContainer(std::string name, Vec3 position) {
  const Ref<SceneObject> container = SceneObject::Create(std::move(name), Slot::folder);
  container->set_position(position);
  return container;
}

// Frees the chip's cell, so that the board can refill while the chip flies.
Ref<SceneObject> CreateChipContainer(Chip& chip) {
  chip.RemoveFromSlot();
  const Ref<SceneObject> container = CreateContainer("fly_away_chip_container", chip.owner().position());
  chip.owner().SetParent(container);
  // The container already stands at the chip's position, so a local position of zero leaves the
  // chip where it was on the screen.
  chip.owner().set_local_position(kZero);
  return container;
}

// The chip's own routine destroys it.
void DropChipContainer(Chip& chip, const Ref<SceneObject>& container) {
  // The chip has to leave first, or it would be destroyed together with its container.
  chip.owner().SetParent(Slot::folder);
  container->Destroy();
}

// Relies on the order of the event ids: colour 2 gives the event two after RED_CHIP_DESTROY, so
// the colour events must follow one another in the order of Chip::chipTypes, and the pack events
// in that of the packs.
EnumEventType Offset(EnumEventType first, int steps) { return EnumEventType{static_cast<int32_t>(first) + steps}; }

}  // namespace

ChipActionsHandler::ChipActionsHandler(const Ref<Component>& routine_host, Ref<LevelTarget> level_target,
                                       Ref<TargetHits> target_hits)
    : goals_view_(New<GoalsViewProxy>()),
      level_target_(std::move(level_target)),
      target_hits_(std::move(target_hits)),
      routine_host_(routine_host),
      chip_packs_(Config::store().Get<ConfChipPacks>(CHIP_PACKS_CONF_PATH)) {}

int32_t ChipActionsHandler::CountFlyingChips() const { return goals_view_->FlightsCount(); }

bool ChipActionsHandler::CanFly() { return !level_target_->CheckIfReached() && goals_view_->HasView(); }

bool ChipActionsHandler::HasTarget(Goal goal) { return CanFly() && level_target_->Is(goal); }

EnumEventType ChipActionsHandler::GetChipDestroyEvent(const std::string& chip_type) {
  const int color = IndexOf(Chip::chipTypes, chip_type);
  Error::Verify(color >= 0 && color < Chip::COUNT_OF_COLORS_TYPES, "chip_type {0} is not a colour", chip_type);
  return Offset(EnumEventType::RED_CHIP_DESTROY, color);
}

EnumEventType ChipActionsHandler::GetChipPackDestroyEvent(const std::string& chip_type) const {
  const std::array packs{&chip_packs_->pack_1, &chip_packs_->pack_2, &chip_packs_->pack_3, &chip_packs_->pack_4};
  for (int i = 0; i < std::ssize(packs); ++i) {
    // The first pack that lists the colour wins; a match in pack_3 has i = 2 and gives the event
    // two after CHIP_1_PACK_DESTROY.
    if (Contains(*packs[i], chip_type)) return Offset(EnumEventType::CHIP_1_PACK_DESTROY, i);
  }
  Error::Throw(Format("chip_type {0} is in no pack of {1}", chip_type, CHIP_PACKS_CONF_PATH));
}

void ChipActionsHandler::FireChipDestroyEvent(const std::string& chip_type) const {
  const Ref<EventManager> events = G::engine->event_manager;
  events->FireEvent(GetChipDestroyEvent(chip_type));
  // Throws for a colour that is in no pack, so the chip packs config has to cover each colour that
  // can be destroyed.
  events->FireEvent(GetChipPackDestroyEvent(chip_type));
  events->FireEvent(EnumEventType::SIMPLE_CHIP_DESTROY);
}

Routine ChipActionsHandler::HandleSimpleChipDestroy(Ref<SimpleChip> simple_chip, DestroyChipParameters parameters) {
  const Ref<Chip> chip = simple_chip->chip();
  const int32_t color = chip->id;
  // Leaves before any event or hit, because the colour is used below as an index and as the goal's
  // sub type.
  if (!ChipExtensions::HasValidColor(chip)) {
    Log::Errorf("Invalid color value of simple chip {0}", color);
    co_return;
  }
  FireChipDestroyEvent(Chip::chipTypes[color]);

  // A function and not a stored answer: the count left can change while the routine waits for the
  // chip's animation.
  const auto is_wanted = [&] { return level_target_->GetColorTargetLeftCount(color) > 0; };
  // A chip matched to a bomb gets no burst and no Destroying clip here, and is not taken from its
  // slot at this point.
  if (!parameters.matched_to_bomb) {
    // The burst stands in for the flight, when the colour is not wanted or there is no panel. A
    // wanted chip with a panel to fly to skips it.
    if (!is_wanted() || !goals_view_->HasView()) ChipExtensions::StartDestructionFx(chip, parameters);
    if (!is_wanted()) {
      chip->HighlightSlot();
      chip->Play("Destroying");
      chip->RemoveFromSlot();
    }
  }
  while (chip->IsPlaying()) co_await NextFrame();

  // Asked afresh after the wait, as other chips may have completed the goal in the meantime.
  if (CanFly() && is_wanted()) {
    const Ref<SceneObject> container = CreateChipContainer(*chip);
    co_await goals_view_->PlayFlyToGoalViewAnimation(Goal::Color, color, chip->sprite_renderer(), chip->object());
    DropChipContainer(*chip, container);
  }
  // Sent for unwanted colours too, and after the flight if there was one.
  target_hits_->Hit(Goal::Color, color);
}

Routine ChipActionsHandler::HandleStoneChipDestroy(Ref<StoneChip> stone) {
  // Done before asking about a flight, so the cell is freed even when the stone does not fly.
  const Ref<SceneObject> container = CreateChipContainer(*stone->chip());
  const EnumStone kind = stone->stone_type;
  const bool can_fly = CanFly();
  // A goal for the stone's own kind comes before one for Any. A Cup with only an Any goal open
  // flies as Any; with neither open, the check below fails and it does not fly.
  const EnumStone wanted_as = level_target_->IsActualStoneTarget(kind) ? kind : EnumStone::Any;
  if (can_fly && level_target_->IsActualStoneTarget(wanted_as)) {
    co_await goals_view_->PlayFlyToGoalViewAnimation(Goal::Stone, static_cast<int32_t>(wanted_as),
                                                     stone->sprite_renderer(), stone->object());
  }
  DropChipContainer(*stone->chip(), container);
  // Gets the real kind, and not wanted_as, which was just for choosing where to fly.
  Extensions::CountDestroyedStone(*target_hits_, kind);
}

Routine ChipActionsHandler::HandleBlockDestroy(Ref<Block> block) {
  // The target is asked before the block starts to break, and that answer holds for the whole
  // destruction.
  co_await DestroyBlock(block, Goal::Block, kNoSubType, HasTarget(Goal::Block));
  target_hits_->Hit(Goal::Block, 0);
}

Routine ChipActionsHandler::HandleColoredBlockDestroy(Ref<ColoredBlock> block) {
  // Copied before the wait, so that the hit does not depend on the block's state after its
  // destruction.
  const int32_t color = block->color;
  co_await DestroyBlock(block, Goal::ColorBlock, color,
                        CanFly() && level_target_->GetColorBlockTargetLeftCount(color) > 0);
  target_hits_->Hit(Goal::ColorBlock, color);
}

Routine ChipActionsHandler::DestroyBlock(Ref<LayeredBlock> block, Goal goal, int32_t color, bool flies) {
  // The flight and the block's own destruction run side by side. The runner waits for both, so the
  // callers send their hit when the longer one is over.
  const auto runner = RoutineMultiRunner::Instantiate(block);
  if (flies) {
    block->SetInitialVisualState();
    runner->Run(goals_view_->PlayFlyToGoalViewAnimation(goal, color, block->sr, block->object()));
  }
  // A block that holds a creature releases it in place of the usual destroy animation.
  runner->Run(block->has_creature ? HandleBlockWithCreatureDestroy(block) : block->PlayBlockDestroy());
  co_await runner->WaitAndRelease();
}

Routine ChipActionsHandler::HandleBlockWithCreatureDestroy(Ref<IBlockWithCreature> block) {
  const Ref<SceneObject> container = CreateContainer("fly_away_creature_container", block->owner().position());
  // Removes the container, with the creature in it, however the routine ends, also by an
  // exception.
  const ScopeExit remove([&] { container->Destroy(); });
  const Ref<SceneObject> creature = ObjectTemplates::New("Prefabs/Creatures/Beetle", container);
  creature->set_local_position(kZero);
  // Cleared before the flight, so that the block no longer counts as holding the creature while it
  // is under way.
  block->has_creature = false;
  if (HasTarget(Goal::BlockCreature)) co_await goals_view_->PlayCreatureFlyToGoalViewAnimation(creature, block);
  // Sent whether or not the creature flew. The block's own hit is separate and comes later, from
  // the routine that awaits DestroyBlock.
  target_hits_->Hit(Goal::BlockCreature, 0);
}

Routine ChipActionsHandler::HandleLiveBlockComplete(Ref<LiveBlock> live_block) {
  const auto kind = static_cast<int32_t>(live_block->GetType());
  // Unlike the other pieces, a live block with no open goal of its kind, or no panel, sends no hit
  // at all.
  if (!CanFly() || !level_target_->HasSubTarget(Goal::ButterflyBlock, kind)) co_return;
  co_await goals_view_->PlayLiveBlockFlyToGoalViewAnimation(live_block);
  target_hits_->Hit(Goal::ButterflyBlock, kind);
}

Routine ChipActionsHandler::HandleGrowingChipDestroy(Ref<GrowingChip> growing) {
  // Without an open goal the chip is left in its slot by this routine, and the hit is still sent.
  if (HasTarget(Goal::Growing)) {
    const Ref<SceneObject> container = CreateChipContainer(*growing->chip());
    co_await goals_view_->PlayGrowFlyToGoalViewAnimation(growing->object());
    DropChipContainer(*growing->chip(), container);
  }
  target_hits_->Hit(Goal::Growing, 0);
}

Routine ChipActionsHandler::HandleSugarChipDestroy(Ref<SugarChip> sugar, bool is_reached_slot, Routine fly_away) {
  if (HasTarget(Goal::SugarDrop)) {
    const Ref<Chip> chip = sugar->chip();
    const Ref<SceneObject> container = CreateChipContainer(*chip);
    // Takes over fly_away, which this routine does not otherwise run: with no flight it is dropped
    // unstarted.
    co_await goals_view_->PlaySugarFlyToGoalViewAnimation(chip->id, sugar->sprite_group, sugar->object(),
                                                          std::move(fly_away));
    DropChipContainer(*chip, container);
  }
  if (is_reached_slot) target_hits_->Hit(Goal::SugarDrop, 0);
}

// Jelly and jam are counted on the board, and not by hits.
Routine ChipActionsHandler::HandleJellyDestroy(Ref<Jelly> jelly) {
  if (HasTarget(Goal::Jelly))
    co_await goals_view_->PlayFlyToGoalViewAnimation(Goal::Jelly, kNoSubType, jelly->sr, jelly->object());
  // Starts after the flight has ended, where a block would run the two together, and plays without
  // a flight as well.
  co_await jelly->PlayJellyDestroyAnimation();
}

Routine ChipActionsHandler::HandleBranchDestoy(Ref<SpriteRenderer> image, Ref<SceneObject> branch) {
  // The branch gets no container, and it is not removed here; the hit follows even when it did not
  // fly.
  if (HasTarget(Goal::Branch))
    co_await goals_view_->PlayFlyToGoalViewAnimation(Goal::Branch, kNoSubType, image, branch);
  target_hits_->Hit(Goal::Branch, 0);
}

void ChipActionsHandler::HandleSlotJam(const Ref<Jam>& jam) {
  // The caller is no routine and cannot wait, so the host runs the flight. With the host gone or
  // disabled the jam simply does not fly.
  if (routine_host_ && routine_host_->enabled() && HasTarget(Goal::Jam))
    routine_host_->StartRoutine(PlayJamFlyToGoalViewAnimation(jam));
}

// The jam stays on its cell, so a likeness of it flies.
Routine ChipActionsHandler::PlayJamFlyToGoalViewAnimation(Ref<Jam> jam) {
  const Ref<SceneObject> container = CreateContainer("fly_away_jam_container", jam->owner().position());
  // The likeness lies in the container and goes with it, so nothing of the flight is left on the
  // board.
  const ScopeExit remove([&] { container->Destroy(); });
  const Ref<SceneObject> likeness = SceneObject::Create("m3:JamFlyingToGoal", container);
  const auto picture = likeness->AddComponent<SpriteRenderer>();
  const auto original = jam->GetComponentInChildren<SpriteRenderer>();
  // Takes over the look of the jam's own renderer, which may sit on a child object, while the
  // original stays untouched.
  ClassOf<SpriteRenderer>().Copy(original.get(), picture.get(), {});
  // The new player has no clips of its own, so the jam's flight clip is added under the same name.
  likeness->AddComponent<ClipPlayer>()->AddClip(jam->GetComponent<ClipPlayer>()->GetClip(kJamFlightClip),
                                                kJamFlightClip);
  co_await goals_view_->PlayFlyToGoalViewAnimation(Goal::Jam, kNoSubType, picture, likeness);
}

}  // namespace mochi
