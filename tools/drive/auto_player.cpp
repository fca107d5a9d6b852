/*
 * Brings the game to a level, plays it with pointer input and reports how it ended. Starting a
 * level first drains the command queue and answers what the story asks, then refills the lives,
 * plays a token and taps away the opening windows. Play then alternates between waiting for a
 * still, undecided board and making one move, until the goals are reached or the limit stops the
 * session. The session is a global that can be absent outside a level, so helpers that go through
 * session() may run only once SessionAssistant::main is known to be set.
 */
#include "drive/auto_player.h"

#include "app/commands/command_queue.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "app/save/player.h"
#include "config/homes.h"
#include "drive/commands.h"
#include "drive/move_choice.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "home/rooms/room_level.h"
#include "home/selection/room_cards.h"
#include "home/selection/select_room_window.h"
#include "m3/core/control/control_assistant.h"
#include "m3/core/field/field.h"
#include "m3/core/goals/chip_actions_handler.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/goals/session_limitation.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/camera/game_camera.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/lives/lives.h"
#include "m3/flow/windows/flea_contest_windows.h"
#include "m3/flow/windows/in_level_windows.h"
#include "m3/flow/windows/result_windows.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "quests/windows/name_window.h"
#include "ui/screens/screen_manager.h"
#include "ui/window_layer.h"

namespace drive {
namespace {

using namespace mochi;

// Weeds, moving blocks and rainbows act a moment after the chips have come to rest.
constexpr int kCalmFrames = 20;
// Counted in frames: 3600 of them, a minute at 60 frames a second, before WaitForTurn gives up and
// throws.
constexpr int kMostFramesToSettle = 60 * 60;
constexpr float kSwipeSeconds = 0.1f;
constexpr int kMostIdleTurns = 60;

SessionAssistant& session() { return *SessionAssistant::main; }

bool IsCalm() { return session().isPlaying && SlotGravity::pause == 0 && !session().HasUnfinishedAutoBusinesses(); }

// All that keeps the board from settling.
std::string DescribeUnrest() {
  // Goes through the session without a check. WaitForTurn calls this only inside its loop, where
  // is_decided has just found the session present.
  std::string text = Format("Level {0} does not settle (playing {1}, pause {2}, flights {3}, match {4})",
                            session().level_profile->level, session().isPlaying, SlotGravity::pause,
                            session().chip_handler->CountFlyingChips(), session().HasAnySolution());
  for (const Link<Chip>& chip : Chip::busyList()) text += "; busy: " + chip->ToString();
  for (const Ref<Slot>& slot : session().field->GetAliveSlots()) {
    const Ref<Chip> chip = slot->chip();
    // An empty slot counts as unrest only if a generator can fill it directly; other empty slots
    // are left out of the text.
    if (!chip && slot->IsDirectlyReachableFromChipGenerator()) text += "; waiting: " + slot->ToString();
    if (chip && (chip->destroying || chip->is_moving)) text += "; not at rest: " + chip->ToString();
  }
  return text;
}

// The kittens that the shelter shows, at most, before one is free to adopt.
constexpr int kMostKittensToLookAt = 8;

bool IsAdopting() { return G::engine->screen_manager->current_screen_id() == EnumGameScreen::SELECT_PET; }

template <class T>
bool IsSettled() {
  // The null test must stay first, as the last condition goes through the pointer.
  const Ref<Window> window = G::windows->GetWindow<T>();
  return window && G::windows->IsWindowVisible<T>() && window->IsWindowStay();
}

// The room that a task has just opened, whose card takes the new kitten home.
Ref<RoomLevel> JustOpenedRoom() {
  for (const Ref<RoomLevel>& room : G::game->rooms()) {
    if (room->new_unlock) return room;
  }
  return nullptr;
}

// What a task waits for from the player: a name for the cat, a kitten for a new room, or the way into that room.
enum class Ask { Nothing, Name, Kitten, Room };

// The order decides. The name window is looked for on any screen, while the other two need the
// adoption screen with no switch under way. On that screen the room window wins, and a kitten is
// asked for only when no window at all is visible.
Ask WhatIsAsked() {
  if (IsSettled<NameWindow>()) return Ask::Name;
  if (!IsAdopting() || G::engine->screen_manager->have_switch_screen()) return Ask::Nothing;
  if (IsSettled<SelectRoomWindow>()) return Ask::Room;
  return G::windows->HasAnyVisible() ? Ask::Nothing : Ask::Kitten;
}

bool IsOutOfMoves() { return session().is_waiting_for_player_decision || session().limitation->HasStopped(); }

// Right after a tap on the start window's Play, the board is still being built behind the curtain.
bool IsStarting() {
  // The pointers are tested first because the next line goes through all three. A session that is
  // not playing counts as starting only while it is undecided, so a finished level does not send
  // autoplay into WaitForFirstMove.
  if (!SessionAssistant::main || !session().goals || !session().limitation) return true;
  return !session().isPlaying && !session().goals->IsReached() && !IsOutOfMoves();
}

const Command kCommands[] = {
    {"level", "N", [](Driver& driver, const Words& words) { AutoPlayer(driver).StartLevel(ToInt(words.Number(0))); }},
    {"autoplay", "[MOVES]",
     [](Driver& driver, const Words& words) {
       AutoPlayer player(driver);
       if (IsStarting()) player.WaitForFirstMove();
       if (words.size() == 0)
         return ::fmt::print("{}\n", player.PlayToEnd() == AutoPlayer::Outcome::Won ? "won" : "lost");
       // The count is tested before the wait, so the command returns right after its last move,
       // with the board still in motion. A turn on which no move was found uses up one of MOVES
       // too.
       for (int left = ToInt(words.Number(0)); left > 0 && player.WaitForTurn(); --left) player.MakeBestMove();
     }},
};

}  // namespace

void AutoPlayer::WaitForGame() {
  driver_.Until([] { return G::engine && G::engine->is_running_update(); }, "the game to start");
  for (;;) {
    driver_.Until(
        [] {
          // Asked before windows are closed below; otherwise the name window would be closed like
          // the rest instead of being answered.
          if (WhatIsAsked() != Ask::Nothing) return true;
          if (G::windows->HasAnyVisible() && G::windows->GetTopmostWindow()->IsWindowStay())
            G::windows->CloseVisibleStack();
          return G::engine->cmd->IsEmpty();
        },
        "the queue of commands to empty");
    // An answer can set off further commands or questions, so the queue is waited for again until
    // nothing is asked.
    if (!Answer()) return;
  }
}

bool AutoPlayer::Answer() {
  switch (WhatIsAsked()) {
    case Ask::Nothing: return false;
    case Ask::Name:
      driver_.Tap("btn_accept");
      driver_.Until([] { return !G::windows->IsWindowVisible<NameWindow>(); }, "the name window to close");
      return true;
    case Ask::Kitten: {
      // btn_save is looked for before each step, so the kitten shown at first is considered too:
      // with 8 steps allowed, the check on the ninth look fails if there is still no button.
      for (int left = kMostKittensToLookAt; !driver_.Find("btn_save"); --left) {
        Error::Verify(left > 0, "No kitten in the shelter is free to adopt");
        driver_.Tap("btn_prev");
      }
      driver_.Tap("btn_save");
      driver_.Until([] { return WhatIsAsked() != Ask::Kitten; }, "the kitten to be adopted");
      return true;
    }
    case Ask::Room: {
      const Ref<RoomLevel> room = JustOpenedRoom();
      Error::Verify(room.is_set(), "The homes are shown after an adoption, with no room just opened");
      const Ref<SelectRoomWindow> window = G::windows->GetWindow<SelectRoomWindow>();
      driver_.Tap(window->GetRoomView(room->proto->id)->object());
      driver_.Until([] { return !IsAdopting(); }, "the new room");
      return true;
    }
  }
  return false;
}

void AutoPlayer::StartLevel(int number) {
  WaitForGame();
  MatchThree& m3 = *G::engine->m3;
  // Levels count from 1 here but from 0 in the player's state: level 5 is stored as 4, and with
  // 300 levels the numbers 1 to 300 pass.
  Error::Verify(number >= 1 && number <= std::ssize(m3.default_table->levels), "There is no level {0}", number);
  if (G::engine->player->current_level() != static_cast<uint32_t>(number - 1)) {
    G::engine->player->set_current_level(number - 1);
    GameState::MarkNeedSave();  // The game saves the level it is at.
  }
  Start(m3.CreateToken());
}

void AutoPlayer::StartLevel(const Ref<LevelProfile>& level) {
  WaitForGame();
  const Ref<MatchThreePlayToken> token = G::engine->m3->CreateToken();
  // The token is made for the current level and only its profile is replaced; the player's level
  // is neither changed nor saved.
  token->profile = level;
  Start(token);
}

void AutoPlayer::Start(const Ref<MatchThreePlayToken>& token) {
  G::engine->m3->lives->RestoreToMax();
  G::engine->m3->Play(token);
  WaitForFirstMove();
}

void AutoPlayer::WaitForFirstMove() {
  const auto has_started = [] { return G::engine->cmd->IsEmpty() && SessionAssistant::main && session().isPlaying; };
  const auto wants_tap = [] {
    const Ref<Window> window = G::windows->GetTopmostWindow();
    return (window.Is<TimeAttentionWindow>() || window.Is<TipWindow>()) && window->IsWindowStay();
  };
  for (;;) {
    // A window that wants a tap ends the wait even if the session already plays. Otherwise the
    // queue must be empty, the session playing and no window visible.
    driver_.Until([&] { return wants_tap() || (has_started() && !G::windows->HasAnyVisible()); }, "the level to start");
    if (!wants_tap()) break;
    TapBackground();
    // TapBackground has already run a frame, so a window that took the tap no longer reports that
    // it stays. Without this check a deaf window would be tapped forever.
    Error::Verify(!wants_tap(), "{0} does not close at a tap", G::windows->GetTopmostWindowName());
  }
  driver_.Until([] { return G::windows->ThereIsNoHidingWindows(); }, "the windows to go");
}

bool AutoPlayer::WaitForTurn() {
  const auto is_decided = [] {
    // The null tests come first, since the level can be torn down between two frames and the later
    // conditions go through the session.
    return !SessionAssistant::main || !Slot::folder || session().goals->IsReached() || IsOutOfMoves();
  };
  for (int frames = 0, calm_frames = 0; calm_frames < kCalmFrames && !is_decided(); ++frames) {
    if (frames > kMostFramesToSettle) Error::Throw(DescribeUnrest());
    driver_.Step();
    // One restless frame sets the count back to 0, so 20 calm frames must follow each other. A
    // limit that is reached but has not yet stopped the session also holds it at 0: the wait then
    // lasts until the session is decided, and no move is tried.
    calm_frames = !is_decided() && IsCalm() && !session().limitation->IsReached() ? calm_frames + 1 : 0;
  }
  return !is_decided();
}

bool AutoPlayer::MakeBestMove() {
  const std::optional<BoardMove> move = ChooseMove(session());
  if (!move) return false;
  move->is_tap() ? DoubleTap(move->from) : Swap(move->from, move->to);
  return true;
}

// A board with no move is waited on, as the session shuffles it.
AutoPlayer::Outcome AutoPlayer::Play() {
  const int swaps_before = session().swapEvent;
  for (int idle_turns = 0; WaitForTurn(); MakeBestMove()) {
    const int moves = session().swapEvent - swaps_before;
    // The exchange stores the new count and yields the old one; if they are equal, the last turn
    // made no swap. With counts 3, 3, 4 the idle turns go up by one at the second 3 and back to 0
    // at the 4.
    idle_turns = std::exchange(moves_made_, moves) == moves ? idle_turns + 1 : 0;
    Error::Verify(idle_turns < kMostIdleTurns, "The board takes no move");
  }
  // Such as by a world that the server sent in place of this one.
  Error::Verify(static_cast<bool>(SessionAssistant::main), "The level was left while it was played");
  // Counted again because the loop's last move came after the count was last stored.
  moves_made_ = session().swapEvent - swaps_before;
  return session().goals->IsReached() ? Outcome::Won : Outcome::Lost;
}

// While a contest runs, a won level first shows its fleas, in a window that closes at a tap on the background.
AutoPlayer::Outcome AutoPlayer::PlayToEnd() {
  const Outcome outcome = Play();
  // A session that waits for the player's decision shows no result until it is answered, so the
  // offer is declined.
  if (SessionAssistant::main && session().is_waiting_for_player_decision) driver_.Tap("btn_give_up");
  const auto wants_tap = [] {
    const Ref<Window> window = G::windows->GetTopmostWindow();
    return window.Is<FleaCollectAfterM3Window>() && window->IsWindowStay();
  };
  for (;;) {
    driver_.Until(
        [&] {
          return wants_tap() || G::windows->IsWindowVisible<VictoryWindow>() ||
                 G::windows->IsWindowVisible<LossWindow>();
        },
        "the level's result");
    if (!wants_tap()) break;
    TapBackground();
    Error::Verify(!wants_tap(), "{0} does not close at a tap", G::windows->GetTopmostWindowName());
  }
  return outcome;
}

void AutoPlayer::TapBackground() {
  // Near the left edge at mid-height, to miss the panel. The step lets the game handle the tap
  // before the caller looks at the windows again.
  driver_.Tap(Vec2(8, Screen::height() / 2));
  driver_.Step();
}

void AutoPlayer::Swap(int2 from, int2 to) { driver_.Drag(PlaceOf(from), PlaceOf(to), kSwipeSeconds); }

void AutoPlayer::DoubleTap(int2 cell) {
  const Vec2 place = PlaceOf(cell);
  driver_.Tap(place);
  driver_.Tap(place);
}

Vec2 AutoPlayer::PlaceOf(int2 cell) const {
  const Vec3 point = GameCamera::main->cam()->WorldToScreenPoint(session().field->GetSlot(cell)->position());
  // The camera measures y from the bottom and the pointer from the top: on a screen 1000 high, 300
  // becomes 700. The cell must have a slot.
  return {point.x, Screen::height() - point.y};
}

}  // namespace drive
