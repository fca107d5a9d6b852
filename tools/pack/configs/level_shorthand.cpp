// A level's short source form: its board drawn as a grid, and its colours and goals by name. See docs/content.md.

#include <fmt/format.h>

#include <sstream>

#include "config/m3_level.h"
#include "engine/reflect/codec.h"
#include "m3/core/grid/int2.h"
#include "pack/configs/record_reader.h"
#include "pack/yaml.h"

namespace pack {
namespace {

using engine::Value;
using namespace mochi;
using Level = ConfMatchThreeLevelInfo;
using Cell = ConfMatchThreeSlots;

// The fields that each symbol sets. A digit after one sets its field that ends in "_level".
constexpr std::string_view kLegend = R"(
  .: {}
  e: {chip: ""}
  r: {color_id: 1}
  g: {color_id: 2}
  c: {color_id: 3}
  y: {color_id: 4}
  b: {color_id: 5}
  o: {color_id: 6}
  w: {color_id: 7}
  p: {color_id: 8}
  "*1": {chip: Bomb1}
  "*2": {chip: Bomb2}
  "*3": {chip: Bomb3}
  "@": {chip: UltraColorBomb}
  F1: {chip: Grow1}
  F2: {chip: Grow2}
  S: {chip: Stone}
  Sb: {chip: Stone, stone_type: Bowl}
  Sc: {chip: Stone, stone_type: Cup}
  Ss: {chip: Stone, stone_type: Saucer}
  Sp: {chip: Stone, stone_type: Pot, stone_level: 3}
  D: {chip: Sugar}
  E: {tags: SugarDrop}
  "~": {jelly_level: 1}
  J: {jam: Jam A}
  "#": {block_type: Block, block_level: 1}
  "?": {block_creature_rule: ALWAYS}
  Cb: {block_type: ColorBlock, block_color_id: 2, block_level: 1}
  Co: {block_type: ColorBlock, block_color_id: 5, block_level: 1}
  Gb: {block_type: Generator, block_color_id: 2, block_level: 1}
  Go: {block_type: Generator, block_color_id: 5, block_level: 1}
  Lb: {block_type: ButterflyBlock, live_block_type: Butterfly, block_level: 4}
  Lm: {block_type: ButterflyBlock, live_block_type: Mouse, block_level: 3}
  "=": {block_type: Branch, block_level: 1}
  W: {block_type: Weed, block_level: 1}
  X: {block_type: ImmortalBlock, block_level: 1}
  M<: {block_type: MovingBlock, block_direction: Left}
  M>: {block_type: MovingBlock, block_direction: Right}
  M^: {block_type: MovingBlock, block_direction: Top}
  Mv: {block_type: MovingBlock, block_direction: Bottom}
  <: {gravity: Left, need_to_show_gravity: true}
  ">": {gravity: Right, need_to_show_gravity: true}
  ^: {gravity: Top, need_to_show_gravity: true}
  v: {need_to_show_gravity: true}
  +: {generator: true}
)";

using Rows = std::vector<std::vector<std::string>>;

// Cells are split at any whitespace, so columns can be aligned freely, and blank lines make no
// row. Failing on an empty board lets the caller rely on rows[0].
Rows SplitRows(const Value& board) {
  Rows rows;
  std::istringstream lines(board.AsText());
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> row(std::istream_iterator<std::string>(words), {});
    if (!row.empty()) rows.push_back(std::move(row));
  }
  if (rows.empty()) board.FailExpected("rows of cells");
  return rows;
}

// Reads one board in two passes. The first makes the cells and notes teleports and unfed places;
// the second joins teleports and adds generators, which need every cell to be known. The notes are
// not cleared, so each board needs a reader of its own.
class BoardReader {
 public:
  BoardReader(Level& level, const Value& legend, RecordReader& reader) : level_(level), reader_(reader) {
    // The level's own symbols are laid over the standard ones, so a level can redefine a symbol as
    // well as add one.
    for (const Value& entry : legend.AsMap()) legend_.Set(entry.key(), entry);
  }

  void Read(const Value& board) {
    const Rows rows = SplitRows(board);
    // The first row sets the width that the others must match. Slots that came from plain fields
    // are dropped in favour of the drawing.
    level_.height = std::ssize(rows);
    level_.width = std::ssize(rows[0]);
    level_.slots = {};
    for (int row = 0; row < level_.height; ++row) {
      line_.set_where({board.where().file, board.where().line + 1 + row});
      if (rows[row].size() != rows[0].size())
        line_.Fail(fmt::format("expected {} cells, found {}", level_.width, rows[row].size()));
      for (int x = 0; x < level_.width; ++x) {
        // "-" leaves a hole with no cell. The drawing runs from the top down but y runs upwards:
        // with height 3, row 0 gets y = 2 and row 2 gets y = 0.
        if (rows[row][x] != "-") ReadCell(rows[row][x], {x, level_.height - 1 - row});
      }
    }
    JoinTeleports(board);
    AddGenerators();
  }

 private:
  static int2 PlaceOf(const Cell& cell) { return int2::From({cell.position.x, cell.position.y}); }

  // Symbols are applied from left to right to the same cell: "r~2" first sets color_id to 1, then
  // jelly_level to 2. The reference into `slots` is good only until the next cell is added.
  void ReadCell(std::string_view symbols, int2 place) {
    Cell& cell = level_.slots.emplace_back();
    cell.position.x = place.x;
    cell.position.y = place.y;
    cell.teleport.x = cell.teleport.y = Cell::kNoTeleport;
    while (!symbols.empty()) symbols.remove_prefix(ReadSymbol(symbols, cell));
  }

  // Returns its length.
  size_t ReadSymbol(std::string_view text, Cell& cell) {
    const char digit = text.size() > 1 ? text[1] : ' ';
    // These marks are tested before the legend, so a legend cannot redefine them.
    switch (text[0]) {
      case '|': level_.wall_vertical.push_back(cell.position); return 1;
      case '_': level_.wall_horizontal.push_back(cell.position); return 1;
      case '!': unfed_.insert(PlaceOf(cell)); return 1;
      // Notes the cell's index and not its address, because `slots` may move its cells as it
      // grows. The length is clamped for a bracket that ends the text and so has no label.
      case '(': entrances_.emplace_back(digit, level_.slots.size() - 1); return std::min<size_t>(text.size(), 2);
      case ')':
        exits_[digit] = cell.position;
        // A cell that a teleport leads to gets no generator of its own from AddGenerators.
        unfed_.insert(PlaceOf(cell));
        return std::min<size_t>(text.size(), 2);
    }
    // The longer symbol wins: "Sb" is a stone bowl, not a stone followed by the colour b.
    const Value* entry = legend_.Find(text.substr(0, 2));
    if (!entry) entry = legend_.Find(text.substr(0, 1));
    if (!entry) FailUnknown(text);

    Value fields = *entry;
    size_t length = entry->key().size();
    for (Value& field : fields.items()) {
      // The digit goes to the first field that ends in "_level": "#2" gives block_level 2 instead
      // of 1, and "Sp2" gives stone_level 2 instead of 3. If the symbol has no such field, the
      // digit is left over and read as the next symbol. In "*1" it is part of the symbol's own
      // key.
      if (!field.key().ends_with("_level") || text.size() <= length ||
          !std::isdigit(static_cast<unsigned char>(text[length])))
        continue;
      fields.Set(field.key(), Value::Scalar({text[length++]}));
      // Takes a single digit, and also ends the loop right after its map was changed.
      break;
    }
    reader_.ReadPlain(cell, fields);
    return length;
  }

  [[noreturn]] void FailUnknown(std::string_view text) const {
    std::vector<std::string> known;
    for (const Value& entry : legend_.items()) known.push_back(entry.key());
    line_.Fail(engine::UnknownName("cell symbol", text, std::move(known)));
  }

  void JoinTeleports(const Value& board) {
    // Runs after all rows are read, so an exit may be drawn before or after its entrance. Several
    // entrances may share a label and lead to one exit.
    for (const auto& [label, cell] : entrances_) {
      if (!exits_.contains(label)) board.Fail(fmt::format("the teleport ({0} has no exit ){0}", label));
      level_.slots[cell].teleport = exits_[label];
    }
  }

  // A cell is fed when nothing lies upstream of it: no cell against its gravity, and no neighbour that falls into it.
  void AddGenerators() {
    for (Cell& cell : level_.slots) {
      const int2 place = PlaceOf(cell);
      const int2 down = ToInt2(cell.gravity);
      const auto is_upstream = [&](const Cell& other) {
        // Points from the other cell to this one. The cross product tests that the two lie on one
        // line along the gravity, and the positive dot product that the other comes first. With
        // gravity (0, -1), place (2, 0) and another cell at (2, 3), `way` is (0, -3): the cross
        // product is 0 and the dot product 3, so the other is upstream. A hole between them makes
        // no difference, and the cell itself gives 0 and does not count.
        const int2 way = place - PlaceOf(other);
        const bool in_line =
            other.gravity == cell.gravity && way.x * down.y == way.y * down.x && way.x * down.x + way.y * down.y > 0;
        // Catches a neighbour with a different gravity that points into this cell, as where a
        // stream turns a corner.
        return in_line || PlaceOf(other) + other.gravity == place;
      };
      // The |= keeps a generator that the legend's symbol has already set, even in a cell marked
      // as unfed.
      cell.generator |= !unfed_.contains(place) && std::ranges::none_of(level_.slots, is_upstream);
    }
  }

  static const Value& StandardLegend() {
    // Parsed once, on first use, and shared by later readers.
    static const Value legend = ParseYaml(kLegend, "the standard legend");
    return legend;
  }

  Level& level_;
  RecordReader& reader_;
  Value legend_ = StandardLegend();
  Value line_;  // Stands for the row being read, in errors.
  std::vector<std::pair<char, size_t>> entrances_;
  std::map<char, schema::Vec2> exits_;
  // Places that AddGenerators must pass over.
  std::set<int2> unfed_;
};

using NamedGoals = std::map<std::string, std::pair<EnumMatchThreeGoal, int32_t>>;

NamedGoals GoalsByName() {
  using enum EnumMatchThreeGoal;
  NamedGoals goals;
  // Adds a goal for each value of a sub-type enum, named by the prefix and the value's name.
  // Negative values are skipped, so none of them can be confused with the -1 below.
  const auto add = [&]<class SubType>(const std::string& prefix, EnumMatchThreeGoal type,
                                      std::vector<SubType> sub_types) {
    for (const SubType sub_type : sub_types) {
      if (static_cast<int32_t>(sub_type) >= 0)
        goals[prefix + engine::EnumName(sub_type)] = {type, static_cast<int32_t>(sub_type)};
    }
  };
  // These goals have no sub-type and are stored with -1.
  for (const auto type : {Jelly, Block, SugarDrop, Jam, Growing, BlockCreature, Branch})
    goals[engine::EnumName(type)] = {type, -1};
  add("", Color, engine::EnumValues<EnumColor>());
  add("", ButterflyBlock, engine::EnumValues<EnumButterflyBlockType>());
  // The prefix keeps these names apart from the plain colours in the same map, where a repeated
  // name would overwrite the earlier goal.
  add("Stone", Stone, engine::EnumValues<EnumStone>());
  add("ColorBlock", ColorBlock, std::vector{EnumColor::LightBlue, EnumColor::Orange});
  return goals;
}

void ReadGoals(Level& level, const Value& source) {
  static const NamedGoals kGoals = GoalsByName();
  level.targets = {};
  for (const Value& entry : source.AsMap()) {
    if (!kGoals.contains(entry.key())) {
      std::vector<std::string> known;
      for (const auto& [name, goal] : kGoals) known.push_back(name);
      entry.Fail(engine::UnknownName("goal", entry.key(), std::move(known)));
    }
    ConfMatchThreeTarget& target = level.targets.emplace_back();
    std::tie(target.type, target.sub_type) = kGoals.at(entry.key());
    // "all" is stored as 0, which is why a written number must be at least 1.
    target.count = entry.AsText() == "all" ? 0 : entry.AsInteger(1, INT32_MAX);
    // These two goals are also kept in fields of the level itself, which have to agree with the
    // target's count.
    if (target.type == EnumMatchThreeGoal::SugarDrop) level.target_sugar_drops_count = target.count;
    if (target.type == EnumMatchThreeGoal::Growing) level.growing_target = target.count;
  }
}

const RecordShorthand<Level> kLevel([](Level& level, const Value& source, RecordReader& reader) {
  // The four short keys are taken out first, so ReadPlain sees only real fields of the level. It
  // runs before the short forms, so a board, goals or colours replace what the plain fields gave.
  Value rest = source;
  const Value board = rest.Take("board");
  const Value legend = rest.Take("legend");
  const Value colors = rest.Take("colors");
  const Value goals = rest.Take("goals");
  reader.ReadPlain(level, rest);
  if (!board.is_null()) BoardReader(level, legend, reader).Read(board);
  if (!goals.is_null()) ReadGoals(level, goals);
  // Cleared only when colours are given, so that they replace a list from the plain fields instead
  // of adding to it.
  if (!colors.is_null()) level.spawned_colors_ids = {};
  for (const EnumColor color : engine::ReadValue<std::vector<EnumColor>>(colors)) {
    level.spawned_colors_ids.push_back(static_cast<int32_t>(color));
  }
});

}  // namespace
}  // namespace pack
