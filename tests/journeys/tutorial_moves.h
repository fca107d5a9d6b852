// What a player does through the tutorial: reads Granny's words, answers each window, plays each level, and follows
// the arrow. The tutorial's journeys share it.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands/command_queue.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "app/stocks/stock_util.h"
#include "core/scene/hierarchy.h"
#include "drive/auto_player.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "economy/dress_store/dress_item.h"
#include "economy/dress_store/dress_store_window.h"
#include "economy/purchases/checkout_button_view.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "home/hud/hint_manager.h"
#include "home/hud/in_room_hud.h"
#include "home/hud/play_button.h"
#include "home/hud/tutorial_arrow_manager.h"
#include "home/screen/current_pet.h"
#include "journeys/care_moves.h"
#include "m3/core/field/field.h"
#include "m3/core/session/session_assistant.h"
#include "m3/core/settings/project_parameters.h"
#include "m3/flow/camera/game_camera.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/lives/lives.h"
#include "m3/flow/windows/buy_lives_window.h"
#include "m3/flow/windows/in_level_windows.h"
#include "m3/flow/windows/start_game_window.h"
#include "m3/pieces/cells/slot.h"
#include "pet/care/feed_game.h"
#include "pet/care/love_game.h"
#include "pet/care/pet_window.h"
#include "pet/model/pet.h"
#include "pet/model/pet_manager.h"
#include "pet/model/thoughts.h"
#include "pet/view/pet_view.h"
#include "quests/hints/granny_hints.h"
#include "quests/quest_line/quest_manager.h"
#include "quests/tutorial/tutorial_manager.h"
#include "ui/screens/screen_manager.h"
#include "ui/window_layer.h"

namespace mochi::tutorial_play {

using drive::Driver;
using Step = EnumTutorialStep;

inline TutorialManager& Tutorial() { return *G::engine->tutorial_manager; }

inline void ReadThrough(Driver& game, std::string_view name) {
  const Ref<Window> window = game.Until(name)->GetComponent<Window>();
  game.Until([&] { return window->IsWindowStay() && !G::self->has_preloader(); }, name);
  while (window && window->IsVisible()) game.Tap(window->object());
}

inline Ref<TutorialGrannyHint> UnreadHint() {
  for (const Ref<SceneObject>& root : Scene::roots()) {
    for (const Ref<TutorialGrannyHint>& hint : root->GetComponentsInChildren<TutorialGrannyHint>()) {
      if (!hint->is_timeout) return hint;
    }
  }
  return nullptr;
}

// Waits as a player does: Granny's words that wait for a tap are tapped once they are read.
inline void Until(Driver& game, const std::function<bool()>& condition, std::string_view what) {
  for (float waited = 0; !condition(); waited += 0.25f) {
    if (waited > 90) throw std::runtime_error(Format("Timed out waiting for {0}", what));
    if (const Ref<TutorialGrannyHint> hint = UnreadHint(); hint && waited > 0.5f) {
      game.Tap(game.PlaceOf(&hint->owner()));
    }
    game.Wait(0.25f);
  }
}

inline void Until(Driver& game, std::string_view name) {
  Until(game, [&] { return bool(game.Find(name)); }, name);
}

inline void WaitForStep(Driver& game, Step step) {
  Until(game, [step] { return Tutorial().current_step() == step; }, Format("tutorial step {0}", step));
}

inline void Shot(Driver& game, std::string_view name) {
  if (const char* folder = std::getenv("MOCHI_TUTORIAL_SHOTS")) game.Shot(std::filesystem::path(folder) / name);
}

// The place of the current step in the order, its name and the level ahead: "10_UNLOCK_DRESS_L8".
inline std::string StepName() {
  const auto order = TutorialManager::step_order();
  const auto index = std::ranges::find(order, Tutorial().current_step()) - order.begin();
  return Format("{0:00}_{1}_L{2}", index + 1, Tutorial().current_step(), G::engine->m3->CurrentMainLevel() + 1);
}

// What the game shows, for a journey that stalls.
inline std::string Situation() {
  const Ref<QuestManager> quests = G::engine->quest_manager;
  const Ref<Window> top = G::windows->HasAnyVisible() ? G::windows->GetTopmostWindow() : nullptr;
  return Format("{0}, task {1}{2}, {3} paws, screen {4}, top window {5}", StepName(),
                quests->current_task() ? quests->current_task()->id : 0, quests->is_task_finished() ? " (done)" : "",
                StockUtil::GetAmount("@stock/paws"), G::engine->screen_manager->current_screen_id(),
                top ? top->object()->name() : "none");
}

inline void Adopt(Driver& game) {
  for (const char* window :
       {"CityWindow", "NewspapersWindow", "StartGrannyWindow", "InRoomGrannyWindow", "MochisShelterWindow"}) {
    ReadThrough(game, window);
  }
  game.Until("SELECT_PET");
  game.Until([] { return !G::engine->screen_manager->have_switch_screen(); }, "the shelter");
  game.Tap("btn_save");
  ReadThrough(game, "StartGrannyWindow");
  game.Tap("Home1/room1");
  drive::WaitForHome(game);
}

inline void Feed(Driver& game) {
  Until(game, [] { return G::windows->IsWindowVisible<FeedWindow>(); }, "the feed window");
  game.Wait(1.5f);
  test::FeedEveryPortion(game, G::windows->GetWindow<FeedWindow>()->feed_game());
}

inline Ref<Button> ArrowedButton();

// The cells that a booster lesson has the player tap, in order: none outside a lesson.
inline std::vector<int2> LessonCells() {
  switch (Tutorial().current_step()) {
    case Step::HAMMER_BOOSTER: return {{3, 4}};
    case Step::SPINNING_TOP_BOOSTER: return {{4, 4}};
    case Step::PAW_BOOSTER: return {{3, 7}, {3, 0}};
    default: return {};
  }
}

// Granny's tip over the board: the booster that her arrow points at, then the cells she names.
inline void TakeLesson(Driver& game, drive::AutoPlayer& player, std::string_view shot) {
  const std::vector<int2> cells = LessonCells();
  if (cells.empty()) return;
  const auto tip_shown = [] {
    const Ref<Window> top = G::windows->GetTopmostWindow();
    return top.Is<TipWindow>() && top->IsWindowStay();
  };
  for (float waited = 0; !tip_shown(); waited += 0.25f) {
    if (waited > 8) return;  // No lesson in this level.
    game.Wait(0.25f);
  }
  game.Wait(0.5f);
  const Ref<Button> booster = ArrowedButton();
  if (!booster) return;  // The level's own tip, which a tap closes.
  Shot(game, Format("{0}_lesson.png", shot));
  game.Tap(&booster->owner());
  for (const int2 cell : cells) {
    game.Wait(0.5f);
    Shot(game, Format("{0}_lesson_cell_{1}_{2}.png", shot, cell.x, cell.y));
    game.Tap(player.PlaceOf(cell));
  }
  game.Wait(1);
}

// The window that starts the next level, a hard level's among them, once it stays.
inline Ref<StartGameWindow> StartWindow() {
  for (Ref<StartGameWindow> window : {G::windows->GetWindow<StartGameWindow>(),
                                      Ref<StartGameWindow>(G::windows->GetWindow<HardLevelStartGameWindow>())}) {
    if (window && window->IsVisible()) return window;
  }
  return nullptr;
}

// From the room's play button to the victory or the loss, with the auto player making the moves.
inline void PlayLevel(Driver& game, std::string_view shot) {
  Until(game, [] { return bool(StartWindow()); }, "the start window");
  game.Wait(1);
  Shot(game, Format("{0}_start.png", shot));
  game.Tap(game.Until("content/btn_play"));
  Until(game, [] { return Game::IsM3Screen() || G::windows->IsWindowVisible<BuyLivesWindow>(); }, "the level");
  if (!Game::IsM3Screen()) {
    // As a player does who lost every life: waits for one, and turns the offer down, and the level starts.
    Shot(game, Format("{0}_no_lives.png", shot));
    game.Skip(G::engine->m3->lives->SecondsUntilNextLife() + 1);
    game.Step(2);
    game.Tap("BuyLivesWindow/panel/btn_close");
    Until(game, [] { return Game::IsM3Screen(); }, "the level, with a new life");
  }
  game.Wait(2);
  Shot(game, Format("{0}_level.png", shot));
  Until(game, "GoalWindow");
  drive::AutoPlayer player(game);
  TakeLesson(game, player, shot);
  player.WaitForFirstMove();
  if (player.PlayToEnd() == drive::AutoPlayer::Outcome::Won) {
    game.Tap(game.Until("VictoryWindow"));
  } else {
    // As a player does who ran out of moves: home, and the level again from there.
    Shot(game, Format("{0}_lost.png", shot));
    game.Tap("content/btn_continue");
  }
}

inline void PlayFromRoom(Driver& game, std::string_view shot) {
  drive::WaitForHome(game);
  game.Tap(InRoomHUD::GetHUD()->GetPlayButton()->object());
  PlayLevel(game, shot);
}

// The room's buttons leave the screen while a task's batch plays; the player waits for them.
inline void TapWhenReachable(Driver& game, const Driver::ObjectRef& object) {
  try {
    game.Tap(object);
  } catch (const std::exception&) {
    game.Wait(1);
  }
}

// The control that Granny's arrow points at, when it is one that can be tapped.
inline Ref<Button> ArrowedButton() {
  for (const Ref<SceneObject>& root : Scene::roots()) {
    for (const Ref<RectTransform>& rect : root->GetComponentsInChildren<RectTransform>()) {
      if (rect->owner().name() != "arrow (copy)" || !rect->owner().parent()) continue;
      const Ref<Button> button = rect->owner().parent()->GetComponent<Button>();
      if (button && button->IsUsable() && button->owner().active_in_scene()) return button;
    }
  }
  return nullptr;
}

// Its cross when it has one, and otherwise the window itself, which closes at a tap.
inline Ref<SceneObject> CloseButtonOf(const Ref<Window>& window) {
  for (const char* name : {"btn_close", "btn_x", "Close"}) {
    const Ref<SceneObject> close = TransformExtensions::FindRecursive(window->object(), name);
    if (close && close->active_in_scene()) return close;
  }
  return window->object();
}

// A paid task's batch is on its way: the player watches it rather than leave for a level.
inline bool QuestLineBusy() {
  const Ref<QuestManager> quests = G::engine->quest_manager;
  return (quests->is_awaiting_task_processing() && quests->IsTutorialEventReceived()) ||
         !quests->command_queue->IsEmpty();
}

// Answers what the game shows as a player would, until the condition holds.
inline void PlayUntil(Driver& game, const std::function<bool()>& done, std::string_view what) {
  size_t dresses_tried = 0;
  for (float waited = 0; !done(); waited += 0.25f) {
    if (waited > 120) {
      Shot(game, StepName() + "_stuck.png");
      throw std::runtime_error(Format("Stuck before {0}: {1}", what, Situation()));
    }
    if (const Ref<TutorialGrannyHint> hint = UnreadHint()) {
      game.Wait(0.5f);
      if (UnreadHint()) game.Tap(game.PlaceOf(&hint->owner()));
    } else if (const Ref<StartGameWindow> start = StartWindow(); start && start->IsWindowStay()) {
      PlayLevel(game, StepName());
    } else if (G::engine->screen_manager->current_screen_id() == EnumGameScreen::SELECT_PET &&
               !G::engine->screen_manager->have_switch_screen()) {
      // A kitten for the new home: the free one, and the flat's room.
      Shot(game, StepName() + "_select_pet.png");
      game.Tap("btn_prev");
      game.Tap("btn_save");
      game.Tap(game.Until("Home2/room1"));
      waited = 0;
    } else if (const auto name = game.Find("NameWindow")) {
      // A name is judged a moment after it is filled in; a window on its way out is left to close.
      game.Wait(0.5f);
      if (const auto accept = game.Find("btn_accept")) game.Tap(accept);
    } else if (const auto pet = G::windows->GetWindow<PetWindow>(); pet && pet->IsWindowStay() &&
                                                                    pet->GetBackButton()->enabled() &&
                                                                    pet->GetBackButton()->owner().active_in_scene()) {
      game.Tap(&pet->GetBackButton()->owner());
    } else if (const Ref<Button> arrowed = ArrowedButton();
               arrowed && Game::IsHome() && !QuestLineBusy() && waited > 1) {
      Shot(game, StepName() + "_arrow.png");
      TapWhenReachable(game, &arrowed->owner());
      waited = 0;
    } else if (const Ref<DressStoreWindow> store = G::windows->GetWindow<DressStoreWindow>();
               store && store->IsWindowStay() && store->GetButtonView()->is_button_active() &&
               !store->GetCloseButton()->owner().active_in_scene() && waited > 1) {
      Shot(game, StepName() + "_dress_buy.png");
      game.Tap(&store->GetBuyButton()->owner());
      waited = 0;
    } else if (const Ref<DressStoreWindow> store = G::windows->GetWindow<DressStoreWindow>();
               store && store->IsWindowStay() && !store->GetButtonView()->is_button_active() && waited > 1) {
      // Something to try on: the unlocked dresses in turn, until one can be bought.
      Shot(game, StepName() + "_dress_store.png");
      std::vector<Ref<DressItem>> cards;
      for (const Ref<DressItem>& card : store->GetComponentsInChildren<DressItem>()) {
        if (!card->IsLocked()) cards.push_back(card);
      }
      if (!cards.empty()) game.Tap(cards[dresses_tried++ % cards.size()]->object());
      waited = 0;
    } else if (G::windows->HasAnyVisible()) {
      const Ref<Window> top = G::windows->GetTopmostWindow();
      // Read first: a step may still be about to lead through it.
      const Ref<CanvasGroup> group = top ? top->GetComponent<CanvasGroup>() : nullptr;
      const auto takes_input = [&] {
        return top && top->IsWindowStay() && (!group || group->interactable) &&
               !G::engine->screen_manager->have_switch_screen();
      };
      if (takes_input()) game.Wait(1);
      // The start window waits until it stays, and then the level is played from it.
      if (takes_input() && !UnreadHint() && top != StartWindow()) {
        Shot(game, StepName() + "_window.png");
        TapWhenReachable(game, CloseButtonOf(top));
      }
    } else if (Game::IsHome() && !QuestLineBusy()) {
      const Ref<PlayButton> play = InRoomHUD::GetHUD()->GetPlayButton();
      const Ref<Button> find_mochi = InRoomHUD::GetHUD()->GetFindMochiButton();
      const bool can_play = play->object()->active_in_scene() && play->GetButton()->IsUsable();
      if (!can_play && find_mochi->IsUsable() && find_mochi->owner().active_in_scene() && waited > 2) {
        Shot(game, StepName() + "_room.png");
        TapWhenReachable(game, &find_mochi->owner());
        waited = 0;
      } else if (can_play && waited > 3) {
        Shot(game, StepName() + "_room.png");
        TapWhenReachable(game, play->object());
        waited = 0;
      }
    }
    game.Wait(0.25f);
  }
}

// Until the tutorial reaches the step, or is over.
inline void PlayUntilStep(Driver& game, Step step) {
  PlayUntil(
      game, [step] { return Tutorial().current_step() == step || Tutorial().is_finished(); },
      Format("tutorial step {0}", step));
}

// On after the tutorial: the thirty levels won, and the quest line at its last task.
inline void PlayToTheEndOfTheStory(Driver& game) {
  PlayUntil(
      game, [] { return G::engine->quest_manager->no_more_quests() && G::engine->m3->CurrentMainLevel() >= 30; },
      "the end of the story");
}

// The step that follows in the order; the last one is followed by none, and is told by itself.
inline Step StepAfter(Step step) {
  const auto order = TutorialManager::step_order();
  const auto at = std::ranges::find(order, step);
  return at + 1 < order.end() ? *(at + 1) : step;
}

// Plays the step that runs now from its beginning to its end: until the next step begins, or, after the last one,
// until the tutorial is over. The first steps teach moves that the player must make as told.
inline void PlayStep(Driver& game, Step step) {
  switch (step) {
    case Step::SET_NAME: {
      Until(game, "NameWindow");
      const Ref<Window> name = game.Until("NameWindow")->GetComponent<Window>();
      game.Until([&] { return name->IsWindowStay(); }, "the name window");
      Shot(game, "01_set_name.png");
      // The name is judged a moment after it is filled in, and only a good one can be accepted.
      game.Tap(game.Until("btn_accept"));
      break;
    }
    case Step::FIRST_DAILY:
      Until(game, "ButtonFindMochi");
      game.Wait(2);
      Shot(game, "02_first_daily_find_mochi.png");
      game.Tap("ButtonFindMochi");
      Until(game, [] { return G::windows->IsWindowVisible<PetWindow>(); }, "the pet window");
      game.Wait(2);
      Shot(game, "02_first_daily_wishes.png");
      Until(
          game, [] { return G::windows->GetWindow<PetWindow>()->GetFoodPanel()->GetButton()->enabled(); },
          "the food button");
      Shot(game, "02_first_daily_food.png");
      game.Tap("food/button");
      game.Wait(1);
      Shot(game, "02_first_daily_fish.png");
      game.Tap("food_item (copy)/take");
      Feed(game);
      Until(game, [] { return G::windows->IsWindowVisible<PetWindow>(); }, "the pet window again");
      game.Wait(2);
      Shot(game, "02_first_daily_stroke.png");
      Until(game, [] { return !UnreadHint(); }, "the stroking hint");
      test::StrokeUntilFull(game);
      Until(
          game, [] { return G::windows->GetWindow<PetWindow>()->GetBackButton()->owner().active_in_scene(); },
          "the back button");
      Shot(game, "02_first_daily_back.png");
      game.Tap(&G::windows->GetWindow<PetWindow>()->GetBackButton()->owner());
      break;
    case Step::FIRST_M3:
      game.Wait(2);
      Shot(game, "03_first_m3.png");
      PlayFromRoom(game, "03_first_m3");
      break;
    case Step::SET_CAT_NAME:
      drive::WaitForHome(game);
      // A task that no longer waits for the first level has its name already.
      Until(
          game, [&] { return game.Find("NameWindow") || Tutorial().current_step() != Step::SET_CAT_NAME; },
          "the cat's name window");
      if (!game.Find("NameWindow")) break;
      game.Wait(1);
      Shot(game, "04_set_cat_name.png");
      game.Tap(game.Until("btn_accept"));
      break;
    case Step::INFINITE_LIVES:
      game.Wait(2);
      Shot(game, "05_infinite_lives.png");
      break;
    case Step::M3_BOMBS:
      PlayUntil(
          game, [] { return StartWindow() || Tutorial().current_step() != Step::M3_BOMBS; }, "the bombs' start window");
      EXPECT_TRUE(InRoomHUD::GetHUD()->GetFindMochiButton()->enabled()) << "The step has given the room back";
      break;
    default: break;
  }
  if (step == Step::LAST_STEP) {
    return PlayUntil(game, [] { return Tutorial().is_finished(); }, "the end of the tutorial");
  }
  PlayUntilStep(game, StepAfter(step));
}

}  // namespace mochi::tutorial_play

namespace mochi::tutorial_play {

// Watches Granny's arrow and the level's tips after each frame. Once its target has settled, the arrow's tip is over
// the target and all of its body is inside the window; a tip that stays covers none of the board. What it found wrong
// is kept, one line for each step, target and fault.
class LayoutWatch {
 public:
  explicit LayoutWatch(Driver& game) {
    game.after_frame = [this] {
      LookAtArrow();
      LookAtTip();
      LookAtBubble();
    };
  }

  const std::vector<std::string>& faults() const { return faults_; }
  // The names of what the arrow pointed at, in the order met.
  const std::vector<std::string>& targets() const { return targets_; }

 private:
  // A tip covers no cell of the board, and stays inside the window.
  void LookAtTip() {
    const Ref<TipWindow> tip = G::windows ? G::windows->GetWindow<TipWindow>() : nullptr;
    if (!tip || !tip->IsWindowStay() || !Game::IsM3Screen() || !SessionAssistant::main) return;
    const Rect box = tip->footprint();
    const Ref<Camera> camera = GameCamera::main->cam();
    const Vec3 half(ProjectParameters::main->slot_pitch() / 2, ProjectParameters::main->slot_pitch() / 2, 0);
    const auto covered =
        std::ranges::count_if(SessionAssistant::main->field->GetAliveSlots(), [&](const Ref<Slot>& slot) {
          const Vec2 a(camera->WorldToScreenPoint(slot->position() - half)),
              b(camera->WorldToScreenPoint(slot->position() + half));
          return box.Overlaps({glm::min(a, b), glm::max(a, b)});
        });
    const auto note = [&](const std::string& line) {
      if (std::ranges::find(faults_, line) == faults_.end()) faults_.push_back(line);
    };
    if (covered > 0) note(Format("{0} tip: covers {1} cells", StepName(), covered));
    if (box.Intersection({Vec2(0), Screen::size()}) != box) note(Format("{0} tip: leaves the window", StepName()));
  }

  // Granny's bubble, with her portrait, covers neither what the arrow points at nor a control of the window under it:
  // what answers a tap, and the tabs and cards of its lists.
  void LookAtBubble() {
    const Ref<HintManager> hints = G::windows ? G::windows->GetHintManager() : nullptr;
    const Ref<TutorialGrannyHint> bubble = hints ? hints->tutorial_hint() : nullptr;
    if (!bubble || !bubble->object()->active_in_scene() || !bubble->IsSettled()) return;
    const Rect body = bubble->GetComponent<RectTransform>()->screen_rect();
    const Rect portrait = GetChildRecursive<RectTransform>(bubble->object(), "icon")->screen_rect();
    std::vector<Ref<RectTransform>> controls;
    const Ref<TutorialArrowManager> arrows = G::windows->GetArrowManager();
    if (const Ref<RectTransform> target = arrows ? arrows->target() : nullptr) controls.push_back(target);
    // Once the window has come: it grows a little past its size as it opens.
    if (G::windows->HasAnyVisible() && G::windows->GetTopmostWindow()->IsWindowStay()) {
      const Ref<SceneObject> window = G::windows->GetTopmostWindow()->object();
      for (const Ref<Button>& button : window->GetComponentsInChildren<Button>()) {
        controls.push_back(button->GetComponent<RectTransform>());
      }
      for (const Ref<LayoutItem>& item : window->GetComponentsInChildren<LayoutItem>()) {
        controls.push_back(item->GetComponent<RectTransform>());
      }
    }
    for (const Ref<RectTransform>& control : controls) {
      const Rect box = control->screen_rect();
      if (!box.Overlaps(body) && !box.Overlaps(portrait)) continue;
      const std::string line = Format("{0} bubble: covers {1}", StepName(), control->object()->path());
      if (std::ranges::find(faults_, line) == faults_.end()) faults_.push_back(line);
    }
  }

  void LookAtArrow() {
    const Ref<TutorialArrowManager> arrows = G::windows ? G::windows->GetArrowManager() : nullptr;
    const Ref<RectTransform> target = arrows ? arrows->target() : nullptr;
    if (!target) {
      settled_frames_ = 0;
      return;
    }
    const Rect box = arrows->footprint_on_screen();
    settled_frames_ = box == last_box_ ? settled_frames_ + 1 : 0;
    last_box_ = box;
    if (settled_frames_ != 10) return;
    const Rect window{Vec2(0), Screen::size()};
    // A button that has left the screen for a while, as the room's do while a task's batch plays, takes its arrow
    // along.
    if (!window.Contains(target->screen_rect().center()) && !window.Contains(arrows->tip_on_screen())) return;
    const std::string name =
        Format("{0} {1}: {2}", StepName(), target->object()->name(), UnderTip(*target, arrows->tip_on_screen()));
    if (targets_.empty() || targets_.back() != name) targets_.push_back(name);
    const Rect body = arrows->body_on_screen();
    const auto note = [&](std::string_view fault) {
      const std::string line = Format("{0}: {1}", name, fault);
      if (std::ranges::find(faults_, line) == faults_.end()) faults_.push_back(line);
    };
    if (!box.Contains(arrows->tip_on_screen())) note("the tip is off its target");
    if (body.Intersection(window) != body) {
      note(Format("the body leaves the window: {0},{1} to {2},{3}", body.min.x, body.min.y, body.max.x, body.max.y));
    }
  }

  // The path below the target of the innermost shown thing under the tip, with the place of each among its
  // siblings: "list.1/icon.0" is the icon of the list's second row.
  static std::string UnderTip(const RectTransform& target, Vec2 tip) {
    std::string path;
    const SceneObject* at = target.object().get();
    for (bool deeper = true; deeper;) {
      deeper = false;
      const auto& children = at->children();
      for (size_t i = children.size(); i-- > 0;) {
        const Ref<SceneObject>& child = children[i];
        const Ref<RectTransform> rect = child->GetComponent<RectTransform>();
        if (!child->active_in_scene() || !rect || child->name() == "arrow (copy)") continue;
        if (!rect->rect().empty() && !rect->screen_rect().Contains(tip)) continue;
        if (rect->rect().empty() && child->children().empty()) continue;
        path += Format("{0}{1}.{2}", path.empty() ? "" : "/", child->name(), i);
        at = child.get();
        deeper = true;
        break;
      }
    }
    return path;
  }

  std::vector<std::string> faults_;
  std::vector<std::string> targets_;
  Rect last_box_{};
  int settled_frames_ = 0;
};

}  // namespace mochi::tutorial_play
