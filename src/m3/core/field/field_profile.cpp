/*
 * Turns a level into the cells of one board, and refuses levels that do not fit. The constructor
 * checks the level, clones its cells and settles their colours: it draws those left at 0, changes
 * the drawn ones that complete a match, and last moves the ids from counting from 1 to counting
 * from 0. The match counter works on the same map of cells, so it has to run before that last
 * step. A separate check, registered with the configs, judges the stored levels by size alone.
 */
#include "m3/core/field/field_profile.h"

#include "config/m3_level.h"
#include "config/store/configs.h"
#include "core/containers/collections.h"
#include "data/runtime/msgpack_reader.h"
#include "data/runtime/record_type.h"
#include "m3/core/field/field_assistant.h"
#include "m3/core/generation/rigged_chip_generator.h"
#include "m3/core/level/level_profile.h"
#include "m3/pieces/chips/chip.h"

namespace mochi {
namespace {

using FieldProfileExtensions::GetSlotColor;

// Offsets from the tested cell. Each entry and the cell itself make up one match: the cell at
// either end or in the middle of a line of three, or at one of the four corners of a square.
const std::vector<int2> all_neighbours[] = {
    {{2, 0}, {1, 0}},
    {{-2, 0}, {-1, 0}},
    {{1, 0}, {-1, 0}},  // Rows.
    {{0, 2}, {0, 1}},
    {{0, -2}, {0, -1}},
    {{0, 1}, {0, -1}},  // Columns.
    {{0, -1}, {-1, -1}, {-1, 0}},
    {{0, -1}, {1, -1}, {1, 0}},
    {{0, 1}, {-1, 1}, {-1, 0}},
    {{0, 1}, {1, 1}, {1, 0}},
};

// Gives the level back so that the check can stand in the constructor's initialiser list, ahead of
// the first use of the level.
const LevelProfile& Checked(const LevelProfile& level) {
  constexpr int kSide = FieldAssistant::MAX_FIELD_SIZE;
  Error::Verify(level.width >= 0 && level.width <= kSide && level.height >= 0 && level.height <= kSide,
                "A board of {0} x {1} does not fit in level#{2}", level.width, level.height, level.level);
  for (const Ref<SlotSettings>& cell : level.slots) {
    const auto [x, y] = cell->position;
    Error::Verify(x >= 0 && x < level.width && y >= 0 && y < level.height, "The cell {0} is off the board in level#{1}",
                  cell->position.ToString(), level.level);
  }
  // The limit itself is excluded. Plain draws from the rigged bag, which has its own highest id,
  // and the other types are held to the table of chip types.
  const int colors =
      level.random == EnumRandomType::Plain ? RiggedChipGenerator::kMaxColorId : std::ssize(Chip::chipTypes);
  for (const int32_t color : level.spawned_colors_ids) {
    Error::Verify(color >= 0 && color < colors, "The colour {0} cannot be spawned in level#{1}", color, level.level);
  }
  return level;
}

// A level from a bundle whose board is larger than a board can be is left out of the store as the bundle is read,
// before its cells take any memory. Only its name, its size and the number of its cells are read.
std::optional<std::string> RefusedBoard(ByteView stored) {
  MsgPackDataReader reader(stored);
  std::string name;
  int32_t width = 0, height = 0, cells = 0;
  if (reader.BeginArray() != MetaIoError::SUCCESS) return std::nullopt;
  // The record is an array without names, in the order of the type's fields, so an unwanted field
  // must be skipped for the next to be read as itself. The loop ends at the cells, so the name and
  // the size count only if they are declared before them.
  for (const RecordField& field : ConfMatchThreeLevelInfo::Type().fields()) {
    MetaIoError error = MetaIoError::SUCCESS;
    if (field.name == "strid") {
      error = reader.ReadString(name);
    } else if (field.name == "width") {
      error = reader.ReadI32(width);
    } else if (field.name == "height") {
      error = reader.ReadI32(height);
    } else if (field.name == "slots") {
      error = reader.BeginArray();
      if (error == MetaIoError::SUCCESS) reader.GetArraySize(cells);
      break;
    } else {
      error = reader.Skip();
    }
    // What was read up to the failure is still judged below. A size that was not reached is 0 and
    // passes.
    if (error != MetaIoError::SUCCESS) break;
  }
  constexpr int kSide = FieldAssistant::MAX_FIELD_SIZE;
  if (width < 0 || width > kSide || height < 0 || height > kSide) {
    return ::fmt::format("the level {0} has a board of {1} x {2}, and a board holds at most {3} x {3}", name, width,
                         height, kSide);
  }
  // With a side of 16 the limit is 256 cells, so 257 are refused even when the width and height
  // fit.
  if (cells > kSide * kSide) {
    return ::fmt::format("the level {0} has {1} cells, and a board holds at most {2}", name, cells, kSide * kSide);
  }
  return std::nullopt;
}

// The constant exists for the call in its initialiser, which registers the check. The comma gives
// it a value.
[[maybe_unused]] const bool kBoardsChecked =
    (Configs::CheckEntriesOf(ConfMatchThreeLevelInfo::Type(), RefusedBoard), true);

// Only a simple chip may start as a growing one: a bomb, say, would be lost.
bool MayGrow(const SlotSettings& cell) { return cell.chip == "SimpleChip"; }

}  // namespace

// The generator is the first member to be initialised, so Checked throws before anything is built
// from a bad level.
FieldProfile::FieldProfile(LevelProfile& level)
    : chip_generator(Checked(level)),
      width(level.width),
      height(level.height),
      wall_horizontal(level.wall_horizontal),
      wall_vertical(level.wall_vertical) {
  for (const Ref<SlotSettings>& cell : level.slots) {
    if (!Contains(Chip::block_colors, cell->block_color_id)) cell->block_color_id = Chip::blockLightBlueColorID;
    // The first of several cells at one position wins. Colours are settled in the clone, so the
    // level keeps its zeros for another build, whereas the block colour above is mended in the
    // level itself.
    if (!slot_configs.contains(cell->position)) slot_configs[cell->position] = cell->GetClone();
  }
  FirstChipGeneration();
}

Ref<SlotSettings> FieldProfile::GetSlot(int2 pos) const { return DictionaryExtensions::GetOr(slot_configs, pos); }

void FieldProfile::FixSlotInvalidColorIds(const SlotConfigs& cells) {
  for (const auto& [pos, cell] : cells) {
    SlotSettingsExtensions::FixNegativeColorId(*cell);
    SlotSettingsExtensions::FixNotSimpleChipColorId(*cell);
  }
}

void FieldProfile::FirstChipGeneration() {
  FixSlotInvalidColorIds(slot_configs);
  std::vector<int2> drawn;
  for (const auto& [pos, cell] : slot_configs) {
    // 0 asks for a draw. A colour that the level sets is kept, even if it is part of a match.
    if (cell->color_id != 0) continue;
    cell->color_id = MayGrow(*cell) ? chip_generator.GetRandomChip() : chip_generator.GetRandomColorChip();
    drawn.push_back(pos);
  }
  // Starts when all colours are drawn, because a neighbour still at 0 would hide a match. A cell
  // changed to a colour without a match cannot complete one for a cell handled earlier.
  for (const int2 pos : drawn) RemovePossibleCombination(pos);
  for (const auto& [pos, cell] : slot_configs) {
    // Comes last, since 0 means undrawn until here and the candidates count from 1. A 3 becomes 2,
    // and a negative id stays.
    if (cell->color_id > 0) --cell->color_id;
  }
}

void FieldProfile::RemovePossibleCombination(int2 coord) {
  SlotSettings& cell = *GetSlot(coord);
  for (const int32_t candidate : MayGrow(cell) ? chip_generator.GetChipIds() : color_ids()) {
    // Each turn first judges the colour set by the turn before. With candidates 1, 2 and 3 and a
    // cell of 1 between two others of 1, the first turn sets 1, the second sets 2, and the third
    // finds no match and returns. If no candidate helps, the last one stays.
    if (!ChipNeighbourCounter::IsChipInCombination(slot_configs, coord)) return;
    cell.color_id = candidate;
  }
}

int32_t FieldProfileExtensions::GetSlotColor(const SlotConfigs& cells, int2 pos) {
  const auto found = cells.find(pos);
  return found == cells.end() ? -1 : found->second->color_id;
}

std::string FieldProfileExtensions::DumpField(const FieldProfile& field) {
  std::string text;
  for (int y = field.height - 1; y >= 0; --y) {
    for (int x = 0; x < field.width; ++x) {
      const Ref<SlotSettings> cell = field.GetSlot(x, y);
      // The negative case is tested here because GetChipTypeByColorId would clamp it to the first
      // type. The format below pads or cuts each word to five characters.
      const std::string word = !cell                ? "Empty"
                               : cell->color_id < 0 ? "NoCol"
                                                    : FieldAssistant::GetChipTypeByColorId(cell->color_id);
      text += ::fmt::format("{}({},{}) {:5.5}", x == 0 ? "" : ", ", x, y, word);
    }
    text += '\n';
  }
  return text;
}

bool ChipNeighbourCounter::IsCombination(std::span<const int2> offsets, const SlotConfigs& cells, int2 pos) {
  const int32_t color = GetSlotColor(cells, pos);
  // A hole reads as -1 and so cannot match a drawn cell. For a cell at (4, 2) and the offsets (2,
  // 0) and (1, 0), the cells at (6, 2) and (5, 2) must have its colour.
  return std::ranges::all_of(offsets, [&](int2 offset) { return GetSlotColor(cells, pos + offset) == color; });
}

bool ChipNeighbourCounter::IsChipInCombination(const SlotConfigs& cells, int2 pos) {
  return std::ranges::any_of(all_neighbours, [&](const auto& offsets) { return IsCombination(offsets, cells, pos); });
}

}  // namespace mochi
