// The half of FieldAssistant that builds a board.

#include "app/engine.h"
#include "app/g.h"
#include "core/containers/collections.h"
#include "core/scene/components.h"
#include "engine/render/flat/tile_grid_renderer.h"
#include "engine/render/texture.h"
#include "m3/core/field/board_items.h"
#include "m3/core/field/field_assistant.h"
#include "m3/core/field/field_profile.h"
#include "m3/core/field/field_walls.h"
#include "m3/core/generation/destruction_fx_factory.h"
#include "m3/core/generation/stone_factory.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/session/session_assistant.h"
#include "m3/core/settings/config.h"
#include "m3/core/settings/project_parameters.h"
#include "m3/flow/content/content_assistant.h"
#include "m3/flow/start/match_three_starter.h"
#include "m3/pieces/blocks/immortal_block.h"
#include "m3/pieces/boosters/su_booster_button.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/cells/slot_generator.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "m3/pieces/cells/slot_teleport.h"
#include "m3/pieces/chips/chip_extensions.h"
#include "m3/pieces/layers/jelly.h"
#include "ui/object_templates.h"
#include "ui/sound/audio_assistant.h"

namespace mochi {
namespace {

using BoardItems::Make;
using BoardItems::Place;

constexpr float kBackgroundDepth = 11;
// Well below 0, the order that PressedChipMover gives back to a chip it lets go.
constexpr int kBackgroundOrder = -50;

float Pitch() { return ProjectParameters::main->slot_pitch(); }

std::string NameAt(std::string_view kind, int2 cell) { return ::fmt::format("{}_{}x{}", kind, cell.x, cell.y); }

// Turns the mark about the z axis to face the way chips fall in this cell, so one item serves each
// direction of gravity.
Ref<SceneObject> PlaceAlongGravity(std::string_view item, const Ref<Slot>& slot, std::string name = "") {
  const Ref<SceneObject> mark = Place(Make(item), slot->object(), std::move(name));
  mark->set_local_euler({0, 0, BottomAngle(slot->slotGravity->gravityDirection)});
  return mark;
}

// A cell that leads nowhere ends up without the component, whether it was there before or was just
// added. Its `slotTeleport` is then unset, which is how CreateTeleportViews passes it over.
void SetupTeleport(Slot& slot) {
  const auto teleport = EnsureComponent<SlotTeleport>(slot.object());
  teleport->target_postion = slot.settings->teleport;
  slot.slotTeleport = teleport;
  if (slot.settings->teleport != int2::Null) return;
  slot.slotTeleport = nullptr;
  teleport->DestroyComponentNow();
}

// A type that the config does not list is an error that names both the type and the config.
Ref<SceneObject> MakeLiveBlock(EnumButterflyBlockType type) {
  const auto& options = Config::instance().settings().butterflies;
  const auto found = std::ranges::find(options, type, &ConfBlockButterflyOption::butterfly_type);
  Error::Verify(found != options.end(), "butterfly_block_type {0}: This value is not described in {1}::butterflies",
                EnumName(type), ConfigExtensions::GetStrid(Config::instance()));
  return ObjectTemplates::New(found->template_);
}

// Butterfly blocks come from a template in the config and generators from the item of their
// colour; other blocks are made by their type's name. The colour id must be a valid index of
// `chipTypes`, as `at` throws otherwise.
Ref<SceneObject> MakeBlock(const SlotSettings& cell) {
  if (cell.block_type == EnumName(EnumBlockType::ButterflyBlock)) return MakeLiveBlock(cell.live_block_type);
  if (cell.block_type != EnumName(EnumBlockType::Generator)) return Make(cell.block_type);
  const std::string& color = Chip::chipTypes.at(cell.block_color_id);
  return BoardItems::Required(ContentAssistant::main->GetItem(cell.block_type, color), cell.block_type + color);
}

void CreateBlock(const Ref<Slot>& slot) {
  const SlotSettings& cell = *slot->settings;
  const auto block =
      EnsureComponent<IBlock>(Place(MakeBlock(cell), slot->object(), NameAt(cell.block_type, cell.position)));
  slot->set_block(block);
  block->slot = slot;
  block->level = cell.block_level;
  block->color = cell.block_color_id;
  block->direction = cell.block_direction;
  // Comes last, so that the block starts with its cell, level, colour and direction already set.
  block->Initialize();
}

void CreateJelly(Slot& slot) {
  // The level picks the picture: level 2 loads Slots/Jelly_2, and a level without an item is an
  // error.
  const std::string path = "Slots/Jelly_" + std::to_string(slot.settings->jelly_level);
  const Ref<SceneObject> jelly = BoardItems::Required(ContentAssistant::main->GetRawItem(path), path);
  slot.jelly = EnsureComponent<Jelly>(Place(jelly, slot.object(), "Jelly_" + slot.coord.ToString()));
}

// Blocks marked ALWAYS get a creature first, and a random choice of the others makes up the
// number. With 5 wanted, 2 certain and 6 possible, 3 of the 6 are drawn; with just 2 possible the
// level is refused, as 4 blocks cannot hide 5. Blocks marked NEVER are not counted.
void HideCreatures(const SlotList& slots, const LevelProfile& level) {
  const int32_t wanted = level.GetTargetCount(EnumMatchThreeGoal::BlockCreature, -1);
  Error::Verify(wanted != 0, "Unexpected zero target count in level#{0}", level.level);

  std::vector<Ref<IBlockWithCreature>> certain;
  std::vector<Ref<IBlockWithCreature>> possible;
  for (const Ref<Slot>& slot : slots) {
    const auto block = slot->block().As<IBlockWithCreature>();
    const EnumBlockCreatureRule rule = slot->settings->block_creature_rule;
    if (block && rule != EnumBlockCreatureRule::NEVER)
      (rule == EnumBlockCreatureRule::ALWAYS ? certain : possible).push_back(block);
  }
  Error::Verify(std::ssize(certain) + std::ssize(possible) >= wanted,
                "Unable to spawn {0} block's creature because there is no such amount of blocks on field in level#{1}",
                wanted, level.level);
  for (const auto& block : certain) block->has_creature = true;
  for (const auto& block : ListExtensions::GetRandom(possible, wanted - std::ssize(certain)))
    block->has_creature = true;
}

// Takes the list by value, since it sorts it and the caller goes on using its own. Rows go from
// the highest y down and each row from left to right, so the blocks are asked to merge in the same
// order however the list was arranged.
void MergeImmortalBlocks(SlotList slots) {
  std::ranges::sort(slots, {}, [](const Ref<Slot>& slot) { return std::pair(-slot->y(), slot->x()); });
  for (const Ref<Slot>& slot : slots) {
    if (const auto block = slot->block().As<ImmortalBlock>()) block->CheckMergeToLarge();
  }
}

void DisplayGravityOnField(const SlotList& slots, float slot_dimension) {
  for (const Ref<Slot>& slot : slots) {
    if (!slot->IsNeedToShowGravitaty()) continue;
    // Moved half a cell along gravity, the mark sits on the edge that chips leave by and not in
    // the middle.
    PlaceAlongGravity("GravityView", slot)
        ->set_local_position(ToVector3(slot->slotGravity->gravityDirection) * slot_dimension / 2.0f);
  }
}

// The entrance is turned by the gravity of its own cell and the exit by that of the target. An
// exit's name also holds the cell it comes from, so several teleports into one cell stay distinct.
void CreateTeleportViews(const SlotList& slots) {
  for (const Ref<Slot>& slot : slots) {
    if (!slot->slotTeleport || !slot->slotTeleport->target) continue;
    const Ref<Slot> exit = slot->slotTeleport->target;
    const std::string from = slot->coord.ToString();
    PlaceAlongGravity("Teleport_enter", slot, "Teleport_" + from);
    PlaceAlongGravity("Teleport_exit", exit, "TeleportTarget_" + exit->coord.ToString() + "_from_" + from);
  }
}

void MakeBackground(const FieldProfile& profile, bool is_level_hard) {
  const Ref<SceneObject> background = SceneObject::Create("Background", Slot::folder);
  background->set_position({0, 0, kBackgroundDepth});
  // One tile of the grid is one unit, so scaling by the pitch makes each tile as large as a cell.
  background->set_local_scale({Pitch(), Pitch(), 1});
  const auto grid = background->AddComponent<TileGridRenderer>();
  grid->tile_set = ObjectTemplates::Load<Texture>(is_level_hard ? "textures/hard_4" : "textures/simple_4");
  grid->sorting_order = kBackgroundOrder;
  grid->Resize(profile.width, profile.height);
  for (int x = 0; x < profile.width; ++x) {
    // Positions without a cell stay unfilled, and the background takes the shape of the board with
    // its holes.
    for (int y = 0; y < profile.height; ++y) grid->SetFilled(x, y, profile.GetSlot(x, y).is_set());
  }
}

}  // namespace

// Cells, blocks and chips are all made before the first NextFrame; the views that lie around them
// follow over the next frames. The level is held by value, which keeps it alive while the routine
// waits.
Routine FieldAssistant::CreateField(Ref<LevelProfile> level, bool is_level_hard) {
  level_profile_ = level;
  // The background and the cells hang under this folder, so destroying it clears the previous
  // board in one go.
  if (Slot::folder) Slot::folder->Destroy();
  field_profile = New<FieldProfile>(*level);
  Slot::folder = SceneObject::Create("Slots", MatchThreeStarter::root);
  field_slots = CreateSlots();
  const SlotList slots = field_slots->GetAliveSlots();
  Slot::Initialize(*field_slots);
  if (level->random == EnumRandomType::Basket) {
    basket_.emplace(field_slots, field_profile->GetColorWeights(), level->basket_size_multiplier);
  }
  // Both this and the merge look at the blocks, which exist only once CreateSlots has run.
  if (level->HasTarget(EnumMatchThreeGoal::BlockCreature)) HideCreatures(slots, *level);
  MergeImmortalBlocks(slots);

  co_await NextFrame();
  // The walls must be set up on the cells before their views are made.
  FieldWalls::SetupSlotWalls(*field_slots, *field_profile);
  FieldWalls::CreateWallViews(slots, Pitch());

  co_await NextFrame();
  DisplayGravityOnField(slots, Pitch());

  co_await NextFrame();
  CreateTeleportViews(slots);

  co_await NextFrame();
  MakeBackground(*field_profile, is_level_hard);

  co_await NextFrame();
  // No frame may pass between this and the start of the session, which the boosters need when they start.
  SUBoosterButton::Generate(Slot::folder);
  chip_destruction_fx_factory->WarmUp(*level);
}

Ref<FieldSlots> FieldAssistant::CreateSlots() {
  const Ref<AudioAssistant> sound = G::engine->sound;
  sound->sfx_enabled = false;
  // Turns the effects on again however the function ends, also when a required item is not found
  // and an error is thrown.
  const ScopeExit unmute([&] { sound->sfx_enabled = true; });

  // The table is indexed by x and then y and is always of full size; positions without a cell hold
  // an unset Ref.
  std::vector<SlotList> columns(MAX_FIELD_SIZE, SlotList(MAX_FIELD_SIZE));
  // Each cell is filled as soon as it is made, when its neighbours may not exist yet. Whatever
  // needs the whole board, such as walls, merges and teleport views, therefore waits for
  // CreateField.
  for (const auto& [pos, cell] : field_profile->slot_configs) FillSlot(columns[pos.x][pos.y] = CreateSlot(cell));
  return New<FieldSlots>(std::move(columns));
}

Ref<Slot> FieldAssistant::CreateSlot(const Ref<SlotSettings>& cell) const {
  const Ref<SceneObject> object = Place(Make("SlotEmpty"), Slot::folder, NameAt("Slot", cell->position));
  // Puts the middle of the board at the origin. With a width of 9 the centre is 4, so column 0
  // lies 4 pitches to the left and column 4 on the axis; with 8 it is 3.5, and columns 3 and 4 lie
  // half a pitch to either side.
  const Vec3 center = Vec3(field_profile->width - 1, field_profile->height - 1, 0) / 2.0f;
  object->set_position((cell->position.ToVector3() - center) * Pitch());

  const auto slot = EnsureComponent<Slot>(object);
  slot->settings = cell;
  slot->coord = cell->position;
  slot->slotGravity->gravityDirection = cell->gravity;
  return slot;
}

// The block comes before the chip, because it decides whether the cell can hold one. Sugar exits,
// jam and jelly are laid only in levels that have them as a target, even if the cell's settings
// mention them.
void FieldAssistant::FillSlot(const Ref<Slot>& slot) {
  const SlotSettings& cell = *slot->settings;
  const LevelProfile& level = *level_profile_;
  if (cell.generator) slot->object()->AddComponent<SlotGenerator>()->Init(session_assistant_, this, level_profile_);
  SetupTeleport(*slot);
  if (level.HasTarget(EnumMatchThreeGoal::SugarDrop) && Contains(cell.tags, "SugarDrop")) {
    slot->sugarDropSlot = true;
    PlaceAlongGravity("SugarDrop", slot, "SugarDrop");
  }
  if (level.HasTarget(EnumMatchThreeGoal::Jam)) SlotExtensions::Jam(slot, cell.jam);
  if (SlotSettingsExtensions::HasBlock(cell)) CreateBlock(slot);
  if (level.HasTarget(EnumMatchThreeGoal::Jelly) && cell.jelly_level >= 1) CreateJelly(*slot);
  // A cell set to Stone gets no chip here; stones are left to the factory below, which is called
  // for each cell once the rest is in place.
  if (!cell.chip.empty() && cell.chip != "Stone" && (!slot->block() || slot->block()->CanContainChip()))
    CreateChip(slot);
  stone_factory_->SetupInitialStone(slot);
}

void FieldAssistant::CreateChip(const Ref<Slot>& slot) {
  const ChipConfig* config = ConfigExtensions::GetChipConfig(Config::instance(), slot->settings->chip);
  // A name that the config does not know leaves the cell without a chip and raises no error.
  if (!config) return;
  const std::string name = GetChipContentItemName(*slot->settings, *config);
  const auto chip = EnsureComponent<Chip>(Place(Make(name), slot->object(), name));
  slot->set_chip(chip);
  if (!ChipExtensions::IsSugar(chip)) return;
  session_assistant_->IncreaseSugarDropsContOnField();
  // Subscribed together with the increase above, so that each sugar chip counted here is taken off
  // again when it is destroyed.
  chip->on_destroy.Subscribe(session_assistant_.get(), &SessionAssistant::DecreaseSugarDropsContOnField);
}

}  // namespace mochi
