// Building a board, finding its matches, refilling it, and the player's hand on it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/engine.h"
#include "app/g.h"
#include "board.h"
#include "core/event_manager.h"
#include "m3/core/control/control_assistant.h"
#include "m3/core/field/field.h"
#include "m3/core/field/field_assistant.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/matching/match_analizer.h"
#include "m3/pieces/blocks/iblock.h"
#include "m3/pieces/chips/chip.h"
#include "support/log_capture.h"
#include "ui/sound/audio_assistant.h"

namespace mochi {
namespace {

using test::Board;
using testing::ElementsAre;
using testing::HasSubstr;

// Swapping (1, 0) with (1, 1) matches the bottom row, and nothing falls in.
constexpr char kQuietBoard[] = R"(
  goals: {Pink: 99}
  board: |
    y! o! y! w!
    g  r  b  o
    r  b  r  *1
)";

Ref<SceneObject> Below(int x, int y, std::string_view name) { return Board::slot(x, y)->object()->Find(name); }

// Colours the chips behind the session's back. Digits are colour ids, "u" is the universal one, "." matches nothing.
void Paint(const std::vector<std::string_view>& rows) {
  // Each alive slot must hold a chip here, and the rows must cover the whole field.
  for (const Ref<Slot>& slot : Board::session().field->GetAliveSlots()) {
    // The first string is the top row: with four rows, the cell (1, 1) reads rows[2][1].
    const char mark = rows[rows.size() - 1 - slot->y()][slot->x()];
    slot->chip()->id = mark == '.' ? Chip::UNCOLORED_ID : mark == 'u' ? Chip::UNIVERSAL_COLOR_ID : mark - '0';
  }
}

// "vh 0: 11 12": its shape, its colour, and its chips' cells in order.
std::string Summary(const Ref<Solution>& solution) {
  // The cells keep the order in which the analyser lists them, so the expected strings fix that
  // order as well. Coordinates are written without a separator, which is clear only while each is
  // a single digit.
  if (!solution) return "none";
  std::string text = ::fmt::format("{}{}{} {}:", solution->v ? "v" : "", solution->h ? "h" : "", solution->q ? "q" : "",
                                   solution->color_id);
  for (const Ref<Chip>& chip : solution->chips) text += ::fmt::format(" {}{}", chip->slot->x(), chip->slot->y());
  // Checked for each solution that is summed up: without bonuses in play, its potential is its
  // number of chips.
  EXPECT_EQ(solution->potential, solution->chips.Count());
  return text;
}

TEST(MatchAnalizer, FindsLinesCrossesAndSquaresThroughACellAndThroughWalls) {
  // In the second row from the bottom, the underscore puts a wall under (1, 1) and the bar puts
  // one to the left of (2, 1). Both the column and the row through the tested cell cross a wall,
  // and must match all the same.
  Board board(R"(
    goals: {Pink: 99}
    board: |
      . .  . .
      . .  . .
      . ._ |. *1
      . .  . .
  )");
  const auto analizer = New<MatchAnalizer>(Board::session().field, true);
  const Ref<Slot> slot = Board::slot(1, 1);
  // Each case gives the painted rows, the line expected through (1, 1) and the square expected
  // there. In the fourth, (1, 1) to (3, 1) share colour 0 but give no line, as (3, 1) holds the
  // bomb. A square lists its four cells first and then the chips of its colour that adjoin it,
  // such as (1, 3) in the sixth. In the last two a universal chip joins lines of colours 3 and 4:
  // at three chips each it goes to 3, and a fourth chip at (1, 0) turns it to 4.
  const std::tuple<std::vector<std::string_view>, const char*, const char*> cases[] = {
      {{"....", ".0..", ".0..", ".0.."}, "v 0: 11 12 10", "none"},
      {{"....", ".0..", "000.", "...."}, "h 0: 11 01 21", "none"},
      {{".0..", ".0..", "000.", "...."}, "vh 0: 11 12 13 01 21", "none"},
      {{".0..", ".1..", ".000", ".0.."}, "none", "none"},
      {{"....", "111.", "111.", "...."}, "h 1: 11 01 21", "q 1: 11 12 22 21 01 02"},
      {{".1..", ".11.", ".11.", "...."}, "v 1: 11 12 13", "q 1: 11 12 22 21 13"},
      {{".4..", ".4..", "3u3.", "...."}, "h 3: 11 01 21", "none"},
      {{".4..", ".4..", "3u3.", ".4.."}, "v 4: 11 12 13 10", "none"},
  };
  for (const auto& [rows, line, square] : cases) {
    Paint(rows);
    // Read before the search and compared after it: a universal chip that was matched as colour 3
    // must still be universal on the board.
    const int color = slot->chip()->id;
    const Ref<Solution> found = analizer->FindSolution(slot);
    EXPECT_EQ(Summary(found), line);
    EXPECT_EQ(Summary(analizer->FindSquareSolution(slot, found)), square);
    EXPECT_EQ(slot->chip()->id, color);
  }
  // Four chips of one colour make a square, yet an analyser built with false must not report it.
  Paint({"....", ".11.", ".11.", "...."});
  EXPECT_FALSE(New<MatchAnalizer>(Board::session().field, false)->FindSquareSolution(slot, nullptr));
}

TEST(BoardBuilding, LaysOutCellsWallsMarksAndCreatures) {
  Board board(R"(
    goals: {BlockCreature: 2, Block: all}
    board: |
      *1 )1  ~  #?
      .  ._v #  #
      (1 |.  -  Co
  )");
  // The field is centred on the origin with cells 0.78 apart: four columns put the first at -1.5 *
  // 0.78 = -1.17, and three rows put the lowest at -0.78.
  EXPECT_TRUE(Approximately(Board::slot(0, 0)->position(), Vec3(-1.17f, -0.78f, 0)));
  EXPECT_FALSE(Board::session().field->GetSlot(2, 0));
  // A wall is drawn once, by the cell below it or to its left: the underscore of (1, 1) becomes
  // the top wall of (1, 0), and the bar of (1, 0) the right wall of (0, 0). The neighbours on the
  // other side have no wall object of their own.
  EXPECT_TRUE(Below(1, 0, "Wall_Top") && Below(0, 0, "Wall_Right"));
  EXPECT_FALSE(Below(1, 1, "Wall_Bottom") || Below(1, 0, "Wall_Left"));
  EXPECT_FALSE(Board::slot(1, 1)->GetReachableNearbySlot(EnumSide::Bottom));
  EXPECT_TRUE(Below(0, 0, "Teleport_(0, 0)") && Below(1, 2, "TeleportTarget_(1, 2)_from_(0, 0)"));
  EXPECT_FALSE(Board::slot(2, 2)->jelly) << "jelly needs its goal";

  const auto hides_creature = [](const Ref<Slot>& slot) { return IBlockExtensions::HasCreature(slot->block()); };
  EXPECT_TRUE(hides_creature(Board::slot(3, 2)));
  // The goal asks for two creatures and the board marks one block with "?", so the second is
  // hidden in another block.
  EXPECT_EQ(std::ranges::count_if(Board::session().field->GetAliveSlots(), hides_creature), 2);
  EXPECT_EQ(Board::goal_left(1), 3) << "a coloured block is not a plain one";
}

TEST(BoardBuilding, AFailureNamesItsCauseAndLeavesTheSoundOn) {
  Board board(kQuietBoard);
  Board::session().set_enabled(false);
  // Each case spoils a level of one cell: an unknown block, a block whose content is not there,
  // and three creatures with nowhere to go.
  const std::pair<std::function<void(LevelProfile&)>, const char*> cases[] = {
      {[](LevelProfile& level) { level.slots[0]->block_type = "Piano"; }, "no item Piano"},
      {[](LevelProfile& level) { level.slots[0]->block_type = "ButterflyBlock"; }, "::butterflies"},
      {[](LevelProfile& level) { level.targets = {{EnumMatchThreeGoal::BlockCreature, -1, 3}}; }, "Unable to spawn 3"},
  };
  for (const auto& [spoil, message] : cases) {
    const test::LogCapture log;
    const auto level = New<LevelProfile>();
    level->slots = {New<SlotSettings>()};
    spoil(*level);
    FieldAssistant::main->StartRoutine(FieldAssistant::main->CreateField(level, false));
    // The failure happens inside a routine, so it is looked for in the log and not caught here.
    EXPECT_THAT(log.exceptions, ElementsAre(HasSubstr(message)));
    EXPECT_TRUE(G::engine->sound->sfx_enabled);
  }
}

TEST(FieldChipGenerators, ReachThroughTeleportsAndPastABlockOnceItIsGone) {
  // Chips enter at (0, 2) and fall through (0, 1) to the teleport at (0, 0), which sends them to
  // (2, 2) and down to (2, 0). The block at (0, 1) therefore cuts off both (0, 0) and the whole
  // right column.
  Board board(R"(
    goals: {Pink: 99}
    board: |
      *1 - )1
      #  - .
      (1 - .
  )");
  const auto is_fed = [](int x, int y) { return Board::slot(x, y)->IsDirectlyReachableFromChipGenerator(); };
  EXPECT_TRUE(is_fed(0, 2));
  EXPECT_FALSE(is_fed(0, 0) || is_fed(2, 0));
  Board::slot(0, 1)->set_block(nullptr);
  EXPECT_TRUE(is_fed(0, 0) && is_fed(2, 0));
}

TEST(ChipBasket, EvensTheBoardOutAndNeverRunsDry) {
  // Six red chips, two green ones and a bomb, which the sums below leave out.
  Board board(R"(
    goals: {Pink: 99}
    board: r r g r r g r r *1
  )");
  const Ref<FieldSlots> slots = Board::session().field->slots;
  // The basket is taken by value, so each call draws eight chips from a new one.
  const auto draw = [](ChipBasketGenerator basket) {
    std::map<int32_t, int> drawn;
    for (int i = 0; i < 8; ++i) ++drawn[basket.GetChipId()];
    return drawn;
  };
  // A pair is a colour counted from 1 and its weight, while GetChipId counts from 0. With equal
  // weights, two red and six green draws bring the board's six and two to eight of each.
  EXPECT_EQ(draw({slots, {{1, 1}, {2, 1}}, 1}), (std::map<int32_t, int>{{0, 2}, {1, 6}}));
  EXPECT_EQ(draw({slots, {{1, 0}, {2, 5}}, 0}), (std::map<int32_t, int>{{1, 8}})) << "no multiplier";
  EXPECT_EQ(draw({slots, {{1, 1}, {1, 1}}, 1}), (std::map<int32_t, int>{{0, 8}})) << "a colour listed twice";
  EXPECT_EQ(draw({New<FieldSlots>(std::vector<SlotList>()), {{4, 3}}, 1}), (std::map<int32_t, int>{{3, 8}}))
      << "no chips";

  // A config's multiplier past what evens the board out is bounded, with a line that says so: an infinite one, or one
  // of a billion, filled the basket for ever.
  const test::LogCapture log;
  const std::map<int32_t, int> only_the_second{{1, 8}};
  EXPECT_EQ(draw({slots, {{1, 0}, {2, 5}}, 1000}), only_the_second);
  ASSERT_THAT(log.warnings, ElementsAre(HasSubstr("a basket of 1000 colours for each chip on the board; it takes 16")));
  // None of these is a usable multiplier, yet the draw must end with the same chips. Each adds one
  // warning to the first, which makes five.
  for (const float multiplier : {std::numeric_limits<float>::infinity(), 1e9f, -1.0f, std::nanf("")}) {
    EXPECT_EQ(draw({slots, {{1, 0}, {2, 5}}, multiplier}), only_the_second) << multiplier;
  }
  EXPECT_EQ(log.warnings.size(), 5u);
}

TEST(ChipActions, AChipIsAnnouncedAtOnceAndCountedWhenItLandsOnItsGoal) {
  Board board(R"(
    goals: {Red: 5, StoneCup: 1, StoneAny: 4}
    board: |
      Sc! r! Ss! w!
      r   b  r   *1
  )");
  std::map<EnumEventType, int> events;
  G::engine->event_manager->Subscribe({G::engine.get(), [&](EnumEventType type) { ++events[type]; }});
  // The player's own Swap is used because the board's would settle first, and the moment between a
  // chip's destruction and its landing would be gone.
  board.player.Swap({1, 1}, {1, 0});
  board.game.Until([&] { return events[EnumEventType::SIMPLE_CHIP_DESTROY] == 3; });
  EXPECT_EQ(events[EnumEventType::RED_CHIP_DESTROY], 3);
  EXPECT_EQ(events[EnumEventType::CHIP_1_PACK_DESTROY], 3);
  // Three red chips are announced as destroyed, but the goal still shows 5 while they are on their
  // way.
  EXPECT_EQ(Board::goal_left(0), 5);

  board.Settle();
  // The three reds take the goal from 5 to 2. The match also breaks the two stones above it: the
  // cup counts for both stone goals, the other stone only for the second, so 4 becomes 2.
  EXPECT_EQ(Board::goal_left(0), 2);
  EXPECT_EQ(Board::goal_left(1), 0);
  EXPECT_EQ(Board::goal_left(2), 2);
}

TEST(TouchControl, TwoTapsSwapNeighboursAndAFarTapMovesTheSelection) {
  Board board(kQuietBoard);
  const int moves = Board::moves_left();
  // (3, 2) and (1, 1) are not neighbours, so the second tap selects anew and no swap is tried. A
  // further tap on the selected cell clears the selection.
  board.game.Tap(board.player.PlaceOf({3, 2}));
  board.game.Tap(board.player.PlaceOf({1, 1}));
  EXPECT_EQ(ControlAssistant::main->selected_slot(), Board::slot(1, 1));
  board.game.Tap(board.player.PlaceOf({1, 1}));
  EXPECT_FALSE(ControlAssistant::main->selected_slot());

  board.game.Tap(board.player.PlaceOf({1, 1}));
  board.game.Tap(board.player.PlaceOf({1, 0}));
  board.Settle();
  EXPECT_FALSE(ControlAssistant::main->selected_slot());
  EXPECT_EQ(Board::moves_left(), moves - 1);
}

TEST(TouchControl, AShortDragLetsGoAndOnlyABombSwapsDiagonally) {
  Board board(kQuietBoard);
  const std::string before = Board::Picture();
  const int moves = Board::moves_left();
  const Vec2 from = board.player.PlaceOf({1, 1});
  // The drag covers about a third of the way to the cell below, too little for a swap, so the chip
  // must return to its place and no selection may remain.
  board.game.Drag(from, Lerp(from, board.player.PlaceOf({1, 0}), 0.3f) + Vec2(1, 0));
  board.Settle();
  EXPECT_EQ(Board::Picture(), before);
  EXPECT_TRUE(Approximately(Board::chip(1, 1)->owner().position(), Board::slot(1, 1)->position()));
  EXPECT_FALSE(ControlAssistant::main->selected_slot());

  EXPECT_FALSE(ControlAssistant::main->CanBeSwapped(Board::slot(1, 1), Board::slot(0, 0)));
  // The bomb at (3, 0) goes diagonally to (2, 1), a swap that was just refused to two plain chips.
  // It costs one move and sets the bomb off.
  board.Swap({3, 0}, {2, 1});
  EXPECT_EQ(Board::moves_left(), moves - 1);
  EXPECT_THAT(Board::Picture(), testing::Not(HasSubstr("*1")));
}

TEST(TouchControl, ASelectionThatGoesWithItsBoardHarmsNothing) {
  Board board(kQuietBoard);
  board.game.Tap(board.player.PlaceOf({1, 1}));
  Board::session().set_enabled(false);
  // This destroys the selected slot while the control still has it selected, so clearing the
  // selection has to cope with a slot that is gone.
  Slot::folder->DestroyNow();
  EXPECT_NO_THROW(ControlAssistant::main->ClearSelection());
  EXPECT_FALSE(ControlAssistant::main->selected_slot());
}

}  // namespace
}  // namespace mochi
