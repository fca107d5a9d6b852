#include "drive/monkey.h"

#include <fmt/format.h>

#include <array>

#include "app/commands/command_queue.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "drive/auto_player.h"
#include "drive/cat_moves.h"
#include "drive/commands.h"
#include "drive/scene_queries.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/services/application.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/rect_transform.h"
#include "home/hud/tutorial_arrow_manager.h"
#include "home/screen/current_pet.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/goals/session_limitation.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/windows/start_game_window.h"
#include "pet/care/feed_game.h"
#include "pet/care/pet_window.h"
#include "pet/model/pet.h"
#include "quests/hints/granny_hints.h"
#include "ui/screens/screen_manager.h"
#include "ui/window.h"
#include "ui/window_layer.h"

namespace drive {
namespace {

using namespace engine;
using mochi::G;

constexpr float kMostIdleSeconds = 1.5f;
constexpr float kMostHoldSeconds = 2.5f;
constexpr int kQuitOdds = 400;  // One action in so many is Escape.
constexpr float kQuitPatience = 60;
constexpr std::string_view kQuitRefusal = "The game has quit";

// Escape is left to the odds above, and F1 does nothing without --debug.
constexpr std::array kKeys = {Key::Enter, Key::Backspace, Key::Delete, Key::Tab,  Key::Space, Key::Left,
                              Key::Right, Key::Up,        Key::Down,   Key::Home, Key::End,   Key::F1};
constexpr std::array<std::string_view, 6> kTexts = {"a", "Мурка", "12", " ", "🐱", "Whiskers the Third of Elm Street"};

// The ways out of a window or a screen, in the order a player would try them. The last two are the shelter's: "Take
// home", the only way on from it, and the arrow to the kitten before, which may be free when this one is not.
constexpr std::array<std::string_view, 14> kWaysOut = {
    "btn_close",   "btn_x",      "Close",        "btn_back", "back/btn", "btn_ok",   "btn_accept",
    "btn_give_up", "btn_cancel", "btn_continue", "Quit",     "Continue", "btn_save", "btn_prev"};

constexpr std::string_view kGoodName = "Mochi";

constexpr std::string_view kLevelSettings = "SideBar/Settings";

// In a level, a cross only goes back to the board: its ways out lead home instead. A booster that is held covers
// the level's settings until it is put back.
constexpr std::array<std::string_view, 3> kWaysOutOfALevel = {"Quit", "btn_give_up", "Booster/TopBar/Cancel"};

std::optional<Ref<SceneObject>> ReachableWayOut(const SceneObject* within) {
  std::vector<std::string_view> names(kWaysOut.begin(), kWaysOut.end());
  if (mochi::Game::IsM3Screen()) names.insert(names.begin(), kWaysOutOfALevel.begin(), kWaysOutOfALevel.end());
  for (const std::string_view name : names) {
    for (const Ref<SceneObject>& object : FindAll(name)) {
      if (within && !object->IsWithin(*within)) continue;
      if (!ObstacleToTap(*object)) return object;
    }
  }
  return std::nullopt;
}

bool IsSwitchingScreens() {
  return !G::engine || !G::engine->is_running_update() || G::self->has_preloader() ||
         G::engine->screen_manager->have_switch_screen();
}

// A window with no animator has no states, and is settled as soon as it shows.
bool IsSettled(const mochi::Window& window) { return window.IsWindowStay() || !window.MustHasAnimator(); }

std::string DescribePlace() {
  const auto screen = G::engine ? G::engine->screen_manager->current_screen_id() : mochi::EnumGameScreen{};
  const Ref<mochi::Window> top = G::windows ? G::windows->GetTopmostWindow() : nullptr;
  std::string text =
      fmt::format("screen {}, windows '{}'{}{}, curtain {}, commands {}", EnumName(screen),
                  G::windows ? G::windows->GetTopmostWindowName() : "", top && !IsSettled(*top) ? " (not settled)" : "",
                  G::windows && !G::windows->ThereIsNoHidingWindows() ? ", some hiding" : "",
                  G::engine && IsSwitchingScreens(), G::engine && !G::engine->cmd->IsEmpty() ? "waiting" : "none");
  if (const Ref<mochi::SessionAssistant> session = mochi::SessionAssistant::main) {
    text += fmt::format("; level playing {}, waiting for the player {}, limit reached {}, goals reached {}",
                        session->isPlaying, session->is_waiting_for_player_decision, session->limitation->IsReached(),
                        session->goals->IsReached());
  }
  std::vector<std::string_view> names(kWaysOut.begin(), kWaysOut.end());
  names.push_back(kLevelSettings);
  for (const std::string_view name : names) {
    for (const Ref<SceneObject>& object : FindAll(name)) {
      text += fmt::format("; {} {}", object->path(), ObstacleToTap(*object).value_or("is reachable"));
    }
  }
  for (const Ref<mochi::Window>& window : Scene::FindComponents<mochi::Window>()) {
    const char* state = window->IsWindowStay()     ? "staying"
                        : window->IsWindowHiding() ? "hiding"
                        : window->IsWindowHidden() ? "hidden"
                                                   : "showing";
    text += fmt::format("; {} {} is {}", window->owner().name(), window->IsVisible() ? "shown" : "not shown", state);
  }
  return text;
}

// The feeding has no cross: it ends when every portion has reached the cat's mouth.
bool FeedAPortion(Driver& driver, const Ref<mochi::Window>& top) {
  const Ref<mochi::FeedWindow> window = top.As<mochi::FeedWindow>();
  if (!window) return false;
  const Ref<mochi::FeedGame> feeding = window->owner().GetComponent<mochi::FeedGame>();
  if (!feeding || !feeding->list() || feeding->list()->owner().child_count() == 0) return false;
  driver.Drag(driver.PlaceOf(feeding->list()->owner().children().front()), driver.PlaceOf(feeding->mouth()->object()),
              0.4f);
  return true;
}

// A window that lets go only of a good name, such as the one the tutorial asks for, has no way out while the name is
// bad: the player writes a good one in its place, and its accept button shows once the name is judged.
bool WriteAGoodName(Driver& driver, const Ref<mochi::Window>& top) {
  if (!top) return false;
  const Ref<InputField> field = top->owner().GetComponentInChildren<InputField>();
  if (!field || ObstacleToTap(field->owner())) return false;
  driver.Tap(driver.PlaceOf(field->object()));
  driver.Key(Key::End);
  for (size_t left = field->text().size(); left > 0; --left) driver.Key(Key::Backspace);
  driver.Type(kGoodName);
  driver.Wait(1.5f);
  return true;
}

// Granny's words that wait for a tap. The tutorial may put them away unread, as when the player goes to a level
// before reading them: the bubble then stays hidden in its place, and there is nothing to tap.
Ref<SceneObject> UnreadHint() {
  for (const Ref<mochi::TutorialGrannyHint>& hint : Scene::FindComponents<mochi::TutorialGrannyHint>()) {
    if (!hint->is_timeout && !hint->IsHidden() && !ObstacleToTap(hint->owner())) return &hint->owner();
  }
  return nullptr;
}

// The control that the tutorial's arrow points at, or one inside what it points at, such as a food of the list.
Ref<SceneObject> ArrowedControl() {
  for (const Ref<mochi::TutorialArrowManager>& arrows : Scene::FindComponents<mochi::TutorialArrowManager>()) {
    const Ref<RectTransform> target = arrows->target();
    if (!target) continue;
    for (const Ref<Button>& button : target->owner().GetComponentsInChildren<Button>()) {
      if (button->IsUsable() && !ObstacleToTap(button->owner())) return &button->owner();
    }
  }
  return nullptr;
}

// A level's start window that the tutorial holds open has no cross, and her arrow may still point at the room's play
// button behind it: the player plays the level.
Ref<SceneObject> PlayOfAHeldStartWindow(const Ref<mochi::Window>& top) {
  if (!top.As<mochi::StartGameWindow>()) return nullptr;
  for (const Ref<SceneObject>& play : FindAll("btn_play")) {
    if (play->IsWithin(top->owner()) && !ObstacleToTap(*play)) return play;
  }
  return nullptr;
}

// The tutorial holds some windows shut until the player has done what Granny asks: read her, tap what her arrow
// points at, play the level she starts, or stroke the cat until its hearts are full.
bool FollowTheTutorial(Driver& driver, const Ref<mochi::Window>& top) {
  if (const Ref<SceneObject> hint = UnreadHint()) {
    driver.Tap(driver.PlaceOf(hint));
  } else if (const Ref<SceneObject> control = ArrowedControl()) {
    driver.Tap(driver.PlaceOf(control));
  } else if (const Ref<SceneObject> play = PlayOfAHeldStartWindow(top)) {
    driver.Tap(driver.PlaceOf(play));
  } else if (top.Is<mochi::PetWindow>() && mochi::CurrentPet() && !mochi::CurrentPet()->IsLoveGameComplete()) {
    StrokeTheBrow(driver);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void Monkey::Play(float seconds) {
  const int64_t start = Time::frame_count();
  const int64_t end = start + RoundToInt(seconds * 60);
  try {
    while (Time::frame_count() < end && !Application::quit_requested()) Act();
  } catch (const Exception& error) {
    // A button may quit the game in the middle of a drag, and the driver refuses input from then on.
    if (!Application::quit_requested() || std::string_view(error.what()) != kQuitRefusal) throw;
  }
  frames_ += Time::frame_count() - start;
}

void Monkey::Act() {
  ++actions_;
  if (may_quit && Below(kQuitOdds) == 0) {
    driver_.Key(Key::Escape);
    const int64_t give_up = Time::frame_count() + RoundToInt(kQuitPatience * 60);
    while (!Application::quit_requested()) {
      if (Time::frame_count() > give_up) throw Exception("Escape did not quit the game: " + DescribePlace());
      driver_.Step();
    }
    return;
  }
  if (InputField::focused() && Below(3) == 0) return TypeSomething();
  switch (Below(20)) {
    case 0 ... 6: TapAnywhere(); break;
    case 7 ... 11: TapSomeControl(); break;
    case 12 ... 14: DragAnywhere(); break;
    case 15: LongPress(); break;
    case 16: driver_.Wheel(Between(-3, 3)); break;
    case 17: PressSomeKey(); break;
    default: driver_.Wait(Between(0, kMostIdleSeconds)); break;
  }
  driver_.Step(Below(30));
}

Vec2 Monkey::AnyPoint() { return {Between(0, Screen::width() - 1), Between(0, Screen::height() - 1)}; }

void Monkey::TapAnywhere() { driver_.Tap(AnyPoint()); }

// Taps at random rarely hit a button, so as many go to one of those on the screen, usable or not.
void Monkey::TapSomeControl() {
  std::vector<Ref<Control>> controls = Scene::FindComponents<Control>();
  std::erase_if(controls, [](const Ref<Control>& control) { return ObstacleToTap(control->owner()).has_value(); });
  if (controls.empty()) return TapAnywhere();
  driver_.Tap(driver_.PlaceOf(controls[Below(static_cast<int>(controls.size()))]->object()));
}

void Monkey::LongPress() {
  driver_.Press(AnyPoint());
  driver_.Wait(Between(0.3f, kMostHoldSeconds));
  driver_.Release();
}

void Monkey::DragAnywhere() {
  const Vec2 from = AnyPoint();
  const Vec2 to = Below(2) ? AnyPoint() : from + Vec2(Between(-120, 120), Between(-120, 120));
  driver_.Drag(from, to, Between(0.05f, 1.0f));
}

void Monkey::PressSomeKey() { driver_.Key(kKeys[Below(kKeys.size())]); }

void Monkey::TypeSomething() { driver_.Type(kTexts[Below(kTexts.size())]); }

// A pretend purchase or video asks above the windows, and holds the room as a phone's sheet would.
bool IsInRoom() {
  return G::engine && G::game && mochi::Game::IsHome() && !IsSwitchingScreens() && !G::windows->HasAnyVisible() &&
         FindAll("placement_panels").empty() && FindAll("pretend").empty();
}

void ReturnToRoom(Driver& driver, float seconds) {
  const int64_t give_up = Time::frame_count() + RoundToInt(seconds * 60);
  for (int calm = 0; calm < 30;) {
    if (Application::quit_requested()) throw Exception("The game quit on its way back to the room");
    if (Time::frame_count() > give_up) throw Exception("No way back to the room from " + DescribePlace());
    if (IsInRoom()) {
      ++calm;
      driver.Step();
      continue;
    }
    calm = 0;
    if (IsSwitchingScreens()) {
      driver.Step();
      continue;
    }
    const Ref<mochi::Window> top = G::windows->GetTopmostWindow();
    if (top && !IsSettled(*top)) {
      driver.Step();
      continue;
    }
    if (FeedAPortion(driver, top)) {
    } else if (const auto way = ReachableWayOut(top ? &top->owner() : nullptr)) {
      driver.Tap(driver.PlaceOf(*way));
    } else if (const auto dialog = ReachableWayOut(nullptr)) {
      // Such as the store's pretend payment, which stands above the windows.
      driver.Tap(driver.PlaceOf(*dialog));
    } else if (WriteAGoodName(driver, top)) {
    } else if (FollowTheTutorial(driver, top)) {
    } else if (top) {
      // Those with no cross close at a tap on them, or beside their panel.
      driver.Tap(driver.PlaceOf(top->object()));
      if (G::windows->GetTopmostWindow() == top) driver.Tap(Vec2(8, Screen::height() / 2.0f));
    } else if (mochi::Game::IsM3Screen()) {
      const Ref<SceneObject> settings = driver.Find(kLevelSettings);
      if (settings && !ObstacleToTap(*settings)) {
        driver.Tap(driver.PlaceOf(settings));
      } else if (AutoPlayer player(driver); player.WaitForTurn()) {
        player.MakeBestMove();  // A level that the tutorial does not let go of is played out.
      } else {
        driver.Step();
      }
    } else {
      driver.Tap(Vec2(8, Screen::height() / 2.0f));
    }
    driver.Wait(0.3f);
  }
}

const Command kMonkey("monkey", "SEED SECONDS", [](Driver& driver, const Words& words) {
  Monkey monkey(driver, static_cast<uint64_t>(words.Number(0)));
  monkey.Play(words.Number(1));
  fmt::print("{} actions in {} frames\n", monkey.actions(), monkey.frames());
});

const Command kToRoom("to-room", "", [](Driver& driver, const Words&) { ReturnToRoom(driver); });

}  // namespace drive
