/*
 * Turns a level written as text into a running session, and the field back into text. The
 * constructor and Start parse the text into a level profile and start it. They, Swap and DoubleTap
 * end by settling, so the accessors, which read the one current session, then see a board at rest.
 */
#include "m3/board.h"

#include "config/m3_level.h"
#include "m3/core/field/field.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/goals/session_limitation.h"
#include "m3/core/level/level_profile.h"
#include "m3/flow/levels/match_three_goal.h"
#include "m3/pieces/chips/chip_extensions.h"
#include "support/test_configs.h"

namespace test {
namespace {

using namespace mochi;

// The last character of a bomb's or growing chip's type becomes its number, so a type ending in 1
// gives "*1". Special kinds and stones come before the colour letter, whose lookup throws for an
// id past 7.
std::string SymbolOf(const Ref<Chip>& chip) {
  if (ChipExtensions::IsBomb(chip)) return {'*', chip->chipType.back()};
  if (ChipExtensions::IsGrowing(chip)) return {'F', chip->chipType.back()};
  if (ChipExtensions::IsUltraColorBomb(chip)) return "@";
  if (ChipExtensions::IsSugar(chip)) return "D";
  return chip->stone ? "S" : std::string(1, std::string_view("rgcybowp").at(chip->id));
}

std::string SymbolOf(const Ref<Slot>& slot) {
  if (!slot) return "-";
  const std::string symbol = (slot->block() ? "#" : "") + (slot->chip() ? SymbolOf(slot->chip()) : "");
  return symbol.empty() ? "e" : symbol;
}

}  // namespace

Board::Board(std::string_view level, uint64_t seed) : game({.seed = seed, .prepared = true, .levels_won = 0}) {
  Start(level);
}

void Board::Start(std::string_view level) {
  const auto configs = MakeConfigs(::fmt::format("ConfMatchThreeLevelInfo level:\n{}", level));
  player.StartLevel(New<LevelProfile>(*configs->Get<ConfMatchThreeLevelInfo>("@level")));
  Settle();
}

void Board::Swap(int2 from, int2 to) {
  player.Swap(from, to);
  Settle();
}

void Board::DoubleTap(int2 cell) {
  player.DoubleTap(cell);
  Settle();
}

Ref<Slot> Board::slot(int x, int y) { return session().field->GetSlot(x, y); }
int Board::moves_left() { return session().limitation->LeftMoves(); }
int Board::goal_left(int index) { return session().goals->goals[index]->value; }

std::string Board::Picture() {
  const LevelProfile& level = *session().level_profile;
  std::string picture;
  // Cells count from the bottom, so y runs downwards to put the top row first.
  for (int y = level.height - 1; y >= 0; --y) {
    for (int x = 0; x < level.width; ++x)
      picture += (picture.empty() ? "" : x == 0 ? " / " : " ") + SymbolOf(slot(x, y));
  }
  return picture;
}

}  // namespace test
