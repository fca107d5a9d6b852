// Living in the home: looking round, tapping things, repairing and changing rooms.
#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "app/commands/command_queue.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "app/save/state_helper.h"
#include "config/homes.h"
#include "config/store/configs.h"
#include "core/scene/hierarchy.h"
#include "data/saved/data_game.h"
#include "data/saved/player_rows.h"
#include "drive/auto_player.h"
#include "drive/prepared_game.h"
#include "economy/ads/ads_service.h"
#include "economy/offers/starter_pack_window.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "home/camera/drag_camera_state.h"
#include "home/camera/photo_camera.h"
#include "home/covers/covered_decor.h"
#include "home/covers/location_covered_decors.h"
#include "home/decor/location_stuff_container.h"
#include "home/decor/stuff_collection.h"
#include "home/decor/stuff_view.h"
#include "home/rooms/location.h"
#include "home/rooms/location_manager.h"
#include "home/rooms/room_level.h"
#include "home/screen/current_pet.h"
#include "home/screen/in_room_screen.h"
#include "home/screen/location_view.h"
#include "home/selection/select_room_window.h"
#include "m3/flow/levels/match_three.h"
#include "pet/model/pet.h"
#include "pet/view/pet_view.h"
#include "pet/walking/box.h"
#include "pet/wishes/pet_interests.h"
#include "support/journey.h"
#include "support/log_capture.h"
#include "ui/screens/switch_screen.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

using drive::Driver;
using testing::ElementsAre;

// Drives a prepared game through taps, drags and waits, then checks the camera, the scene, the
// windows and the saved data that result. The small helpers look the current room and camera up at
// each call, so they stay right after a change of room. A test that asks for another room or a
// reload must wait through WaitForNextHome, which sees the curtain come before it looks for the
// home. Tests about what outlives a run use a Journey: its Play calls are separate starts over the
// same saved data, with Remember and Recall carrying strings from one to the next.
constexpr char kFirstRoom[] = "@home/01_home/01_room";
constexpr char kSecondRoom[] = "@home/02_home/01_room";

Ref<Location> Room() { return G::engine->location_manager->GetCurrent(); }
// Uses the current screen unchecked, so call this and the two helpers below only while the room is
// on the screen.
Ref<InRoomCamera> RoomCamera() { return InRoomScreen::Current()->GetMainCamera(); }
float CameraX() { return RoomCamera()->owner().position().x; }
float Fov() { return RoomCamera()->engine_camera()->field_of_view; }

// When a change is asked for, the old home still stands, and WaitForHome alone could be content
// with that one. Waiting for the curtain first proves that the change has begun. Call it straight
// after the request, before the curtain has had time to come and go.
void WaitForNextHome(Driver& game) {
  game.Until([] { return G::engine->screen_manager->have_switch_screen(); }, "the curtain");
  WaitForHome(game);
}

// Empty but for its covers, as at the first visit.
void ResetRoom(Driver& game) {
  // The reset brings the room in again behind a curtain, so anything looked up before this call
  // belongs to the old room.
  G::engine->location_manager->ResetCurrentLocationState();
  WaitForNextHome(game);
}

// Looks at the point, and taps it.
void TapWorld(Driver& game, Vec3 point) {
  // Only x is taken from the point: the camera keeps one height and one distance, and stands level
  // with what is to be tapped, so that points far along the room come into view too.
  RoomCamera()->owner().set_position({point.x, 4.5f, -15.5f});
  // The camera was moved from outside its state, so the state is started again from the new place
  // before the steps that follow.
  RoomCamera()->CurrentState()->Start(*RoomCamera());
  game.Step(2);
  const Vec2 pixel = RoomCamera()->engine_camera()->WorldToScreenPoint(point);
  // The projected y and the y of a tap are counted from opposite edges, so it is turned over: in a
  // view 750 pixels high, a projected 200 is tapped at 550.
  game.Tap(Vec2(pixel.x, RoomCamera()->engine_camera()->pixel_size().y - pixel.y));
}

// Takes the place of the game's own input mode and writes down each callback as a word. One list
// then shows which callbacks came, how often and in what order, and a tap that reached two targets
// would show as an extra entry.
struct TapRecorder : NoReactionControlMode {
  void OnClickPet(const Ref<SceneObject>&) override { taps.push_back("pet"); }
  void OnClickFurniture(const Ref<StuffView>&) override { taps.push_back("decor"); }
  void OnClickThought(const Ref<Thought>&) override { taps.push_back("thought"); }
  void OnClickCoveredDecor() override { taps.push_back("cover"); }
  void OnClickFloor(Vec3 at, bool) override {
    // Rounded to whole units, so the small error of going from world to pixel and back does not
    // matter: a hit at x 2.98, z -4.01 reads "floor 3 -4".
    taps.push_back(Format("floor {0} {1}", RoundToInt(at.x), RoundToInt(at.z)));
  }
  std::vector<std::string> taps;
};

TEST(HomeJourney, ThePlayButtonLeadsThroughALevelAndBackHome) {
  // With no level won, the button stands for the first level, so the 2 expected at the end can
  // only come from the win.
  Driver game({.prepared = true, .levels_won = 0});
  WaitForHome(game);
  game.Tap("Play");
  game.Tap("content/btn_play");
  drive::AutoPlayer player(game);
  player.WaitForFirstMove();
  // An assertion and not an expectation: after a lost level the checks on the next number would
  // say nothing.
  ASSERT_EQ(player.PlayToEnd(), drive::AutoPlayer::Outcome::Won);
  WaitForHome(game);
  EXPECT_THAT(game.Text("Play"), testing::HasSubstr("2"));
  // The cat must belong to the home screen that was built after the level.
  EXPECT_TRUE(CurrentPetObject()->IsWithin(InRoomScreen::Current()->owner()));
}

TEST(HomeJourney, DraggingPansAndTheWheelZooms) {
  Driver game({.prepared = true});
  WaitForHome(game);
  // The finger goes 200 pixels to the left, which moves the camera to the right, and also 150
  // pixels in height, which must leave the camera's y as it was.
  game.Drag({800, 400}, {600, 250});
  game.Wait(2);
  EXPECT_GT(CameraX(), 2);
  EXPECT_NEAR(RoomCamera()->owner().position().y, 4.5f, 1e-3f) << "Zoomed out, it only moves sideways";

  // Three long drags of 700 pixels push well against the end of the range. The camera must come to
  // rest at the end itself, not beyond it.
  for (int i = 0; i < 3; ++i) game.Drag({1000, 400}, {300, 400}, 1);
  game.Wait(2);
  EXPECT_NEAR(CameraX(), RoomCamera()->x_range().max, 0.1f);

  game.Wheel(100);
  game.Wait(1);
  // Compared exactly, since a zoom stopped at its limit holds the limit's own value.
  EXPECT_EQ(Fov(), DragAroundInRoomCameraState::MIN_FOV);
}

TEST(HomeJourney, LeftAloneTheCameraFollowsTheCatUntilATouch) {
  Driver game({.prepared = true});
  WaitForHome(game);
  // This touch starts the idle time anew and takes the camera along the room, so that the later
  // closeness to the cat has to come from following it.
  game.Drag({1000, 400}, {300, 400});
  // Nine seconds after the touch the view is still wide, at 40. Four seconds later it has closed
  // in to 30, so both the start of the following and its zoom must fall between these two checks.
  game.Wait(9);
  EXPECT_EQ(Fov(), 40);
  game.Wait(4);
  EXPECT_EQ(Fov(), 30);
  EXPECT_NEAR(CameraX(), CurrentPetObject()->position().x, 2);
  game.Tap(Vec2(667, 150));
  // Checked with no wait after the tap: the touch itself must hand the camera back to the player.
  EXPECT_TRUE(RoomCamera()->CurrentState().Is<DragAroundInRoomCameraState>());
}

TEST(HomeJourney, TapsReachTheInputModeAndDragsDoNot) {
  Driver game({.prepared = true});
  WaitForHome(game);
  // Brings the covers back, as the test needs a covered sofa. It comes before the recorder is set,
  // so that the recorder is given to the room that will be tapped.
  ResetRoom(game);
  const auto recorder = New<TapRecorder>();
  G::game->SetControlMode(recorder);
  game.Tap("cloud");
  // Aims one unit above the cat's own position, at its body and not at the floor under it.
  TapWorld(game, CurrentPetObject()->position() + kUp);
  // Out of the way, so that the cat cannot walk in front of the sofa or the floor and take the
  // taps meant for them.
  CurrentPetObject()->SetActive(false);

  // Worked out while the cover still exists. The same point is tapped twice, before and after the
  // uncovering, and must answer first as a cover and then as decor.
  const Vec3 sofa = Room()->covered_decors->GetCoveredDecor("dustsheet_sofa")->owner().position() + kUp;
  TapWorld(game, sofa);
  Room()->UncoverAllDecor();
  // Leaves time for the covers to go, or the second tap would meet the cover again.
  game.Wait(4);
  TapWorld(game, sofa);
  TapWorld(game, {3, 0, -4});
  // Only 20 pixels long, yet it must count as a drag: the expected list has nothing after the
  // floor tap.
  game.Drag({667, 620}, {687, 620});
  EXPECT_THAT(recorder->taps, ElementsAre("thought", "pet", "cover", "decor", "floor 3 -4"));
}

TEST(HomeJourney, LookingAroundPointsThingsOutToTheCatButTheTelevisionAnswersByItself) {
  Driver game({.prepared = true});
  WaitForHome(game);
  // The television is expected to answer with its video window, so a video has to be ready before
  // it is pressed.
  game.Until([] { return G::engine->ads_service->IsReady(); }, "a video");
  game.Step();
  const auto decor = [](const char* id) {
    return LocationView::Current()->stuff()->FindStuffByProtoId(Configs::ID(id));
  };
  // The callbacks are called directly on the mode, so that the result does not hang on where the
  // decor stands on the screen.
  const Ref<IGameControlMode> mode = G::game->control_mode();
  mode->OnClickFloor({3, 0, -2}, /*mandatory=*/false);
  mode->OnClickFurniture(decor("@decor/sofa"));
  mode->OnClickFurniture(decor("@decor/tv"));
  EXPECT_EQ(CurrentPet()->interests()->floor()->position, Vec3(3, 0, -2));
  // Still the sofa, although the television was pressed after it: the television must not become
  // an interest of the cat.
  EXPECT_EQ(CurrentPet()->interests()->stuff()->stuff_view, decor("@decor/sofa"));
  game.Until("TvShowWindow");
}

// The starter pack's label in the HUD stands clear of the television's play mark, which is tapped for a video.
TEST(HomeJourney, TheOffersLabelLeavesTheTelevisionsPlayMarkToTap) {
  Driver game({.prepared = true});
  WaitForHome(game);
  game.Until([] { return G::engine->ads_service->IsReady(); }, "a video");
  // The level stays the one the game was at, and only the counts of plays are replaced. With two
  // plays behind it the starter pack is offered, which puts its label in the HUD.
  const MatchThreeResult level = G::engine->m3->GetCurrentResult();
  G::engine->m3->Load(std::vector{DataMatchThreeResult{
      .table_id = level.table_id, .level_id = level.level_id, .times_played = 2, .times_played_before_win = 2}});
  game.Until("StarterPackWindow");
  G::windows->CloseWindow<StarterPackWindow>();
  game.Gone("StarterPackWindow");
  // Without the label on the screen the tap below would prove nothing.
  ASSERT_TRUE(game.Find("SpecialOffer/btn_sale"));

  // An empty object serves as a pin: it is set at a point in the television's own space, and
  // PlaceOf tells where that falls on the screen. It is destroyed before the tap, once the place
  // is known.
  const Ref<SceneObject> mark = SceneObject::Create("play mark");
  mark->set_position(game.Get("d_tv/tv")->TransformPoint({-0.3f, 2.97f, -0.81f}));
  const Vec2 place = game.PlaceOf(mark);
  mark->DestroyNow();
  game.Tap(place);
  game.Until("TvShowWindow");
  // Had the label covered the mark, the tap would have opened the offer again.
  EXPECT_FALSE(G::windows->IsWindowVisible<StarterPackWindow>());
}

TEST(HomeJourney, InEachRoomTheCatStartsAndWalksInsideItsArea) {
  Driver game({.prepared = true});
  WaitForHome(game);
  // The game begins in the first room, so the second comes first: each of the two calls is then a
  // real change, with a curtain to wait for.
  for (const char* room : {kSecondRoom, kFirstRoom}) {
    G::game->GoToRoom(Configs::ID(room));
    WaitForNextHome(game);
    const Ref<Box> area = Room()->GetWalkingArea();
    const Ref<PetView> cat = CurrentPet()->GetView();
    int32_t last = 0;
    // Three goals are given one after another without waiting, and only the number of the last is
    // kept, as its arrival ends the walk.
    for (int i = 0; i < 3; ++i) last = cat->walker()->EnsureMoveTo(area->GetRandomPoint());
    // How far a point lies outside the area is its distance from its own clamped copy: zero
    // inside, and 0.2 for a point 0.2 past one edge. The spawn point gives the first value, so a
    // bad start counts as well.
    float strayed = Distance(area->Clamp(Room()->GetPetSpawnpoint()), Room()->GetPetSpawnpoint());
    // The condition also does the measuring: each time it is asked, it keeps the greatest distance
    // seen on the way, not just that at the goal.
    game.Until([&] {
      strayed = std::max(strayed, Distance(area->Clamp(cat->position()), cat->position()));
      return cat->walker()->IsReachedGoal(last);
    });
    EXPECT_LT(strayed, 0.01f) << room;
  }
}

TEST(HomeJourney, AnUncoveredSofaAndNewWallsOutliveTheRun) {
  // Finds the wall anew at each call, as the second run has a scene of its own.
  const auto wall = [] { return Scene::Find("fbStandardRoom/Wall")->GetComponent<MeshRenderer>()->shared_material(); };
  test::Journey journey({.prepared = true});
  journey.Play([&](Driver& game) {
    WaitForHome(game);
    ResetRoom(game);
    const Ref<CoveredDecor> cover = Room()->covered_decors->GetCoveredDecor("dustsheet_sofa");
    // Kept for the next run, where the cover that could tell it is gone.
    journey.Remember("sofa", cover->proto()->quest_id);
    const Ref<Material> clean = wall();
    Room()->SetWallLook("dirty", /*with_fx=*/true);
    EXPECT_NE(wall(), clean);

    G::self->StartRoutine(Room()->covered_decors->UncoverDecorById("dustsheet_sofa"));
    game.Wait(0.1f);  // It quits in the middle of the animation.
  });
  journey.Play([&](Driver& game) {
    WaitForHome(game);
    EXPECT_FALSE(game.Find("dustsheet_sofa"));
    // The other cover must still be there, so the save holds which decor was uncovered and does
    // not simply drop all covers.
    EXPECT_TRUE(game.Find("dustsheet_cage"));
    // The run ended a tenth of a second into the uncovering, so the sofa must have been put into
    // the saved world without waiting for the animation.
    EXPECT_TRUE(IsAlive(LocationView::Current()->stuff()->FindStuffByQuestId(journey.Recall("sofa"))));
    const ConfDecorLook* dirty = ConfLookExtensions::FindByName(Room()->proto()->wall_looks, "dirty");
    // A material of the first run cannot be compared with one of the second, so the expected one
    // is loaded by the path in the configuration.
    EXPECT_EQ(wall(), Assets::Require<Material>(dirty->material_path));
  });
}

TEST(HomeJourney, TheSelectionWindowLeadsOnlyToOpenRooms) {
  Driver game({.prepared = true, .levels_won = 13});  // The key to the flat is still to come.
  WaitForHome(game);
  G::windows->ShowWindow<SelectRoomWindow>();
  // The window opens on the current home, and the flat is on another page.
  game.Tap("btn_left");
  game.Tap("Home2/room1");
  EXPECT_TRUE(game.Find("Home2/room1/locked") && game.Find("lock_tooltip"));
  game.Gone("lock_tooltip");
  // The tap on the locked room must leave the choice as it was.
  EXPECT_TRUE(G::game->IsSelectedRoomIs(kFirstRoom));
  game.Tap("btn_back");
  game.Gone("SelectRoomWindow");

  const Ref<RoomLevel> second = G::game->GetRoom(Configs::ID(kSecondRoom));
  // Opens the room by hand, as the story would have to be played on to do it. The second flag
  // marks it as news for the window.
  second->opened = second->new_unlock = true;
  G::windows->ShowWindow<SelectRoomWindow>();
  game.Until("Home2/room1/hand_pointer");
  // This time the window opens at the flat by itself, so there is no page to turn, and it has
  // cleared the flag by showing the room.
  EXPECT_FALSE(game.Find("btn_left") || game.Find("Home2/room1/locked") || second->new_unlock);
  game.Tap("Home2/room1");
  WaitForNextHome(game);
  EXPECT_EQ(LocationView::Current()->proto_id(), second->proto->id);
  EXPECT_FALSE(game.Find("SelectRoomWindow"));
}

TEST(HomeJourney, TripsBetweenRoomsAndALevelLeaveNothingBehind) {
  Driver game({.prepared = true});
  WaitForHome(game);
  // Four changes of screen: to the second room, back to the first, into a level and home again. It
  // ends where it began, so the counts of objects can be compared.
  const auto round_trip = [&] {
    for (const char* room : {kSecondRoom, kFirstRoom}) {
      G::game->GoToRoom(Configs::ID(room));
      WaitForNextHome(game);
    }
    drive::AutoPlayer(game).StartLevel(1);
    G::game->StartToGoHome(EnumSwitchScreenType::LOGO);
    WaitForNextHome(game);
    return Scene::CountObjects();
  };
  // The first trip only sets the measure: whatever is made once and then kept is already in this
  // number.
  const size_t objects = round_trip();
  // Steps by four because a trip is four changes: five more trips make twenty. One object left
  // behind by each would fail the first comparison.
  for (int trips = 0; trips < 20; trips += 4) EXPECT_EQ(round_trip(), objects);
}

TEST(HomeJourney, AChangeOfScreenLooksAtTheGameWhenItsTurnComes) {
  Driver game({.prepared = true});
  WaitForHome(game);
  CommandQueue& commands = *G::engine->cmd;
  ScreenManager& screens = *G::engine->screen_manager;
  // All three are needed: the queue may be empty while the curtain still stands, and there may be
  // no curtain yet while a command waits.
  const auto settled = [&] { return commands.IsEmpty() && !screens.have_switch_screen() && Game::IsHome(); };

  // The request is made at home already, so it must leave the queue within one step and bring no
  // curtain.
  G::game->StartToGoHome(EnumSwitchScreenType::LOGO);
  game.Step();
  EXPECT_TRUE(commands.IsEmpty() && !screens.have_switch_screen()) << "Home already";

  // Both requests are made in a row, so the reload is asked for while the first room is still
  // current. It must look at the room when its turn comes, and so reload the second.
  G::game->GoToRoom(Configs::ID(kSecondRoom));
  G::game->ReloadCurrentRoom();
  game.Until([&] { return commands.IsEmpty(); }, "both changes");
  game.Until(settled, "the room");
  EXPECT_EQ(Room()->proto()->id, Configs::ID(kSecondRoom)) << "The room that was current when the reload began";

  drive::AutoPlayer(game).StartLevel(1);
  // Asked for from a level, so the command must be dropped within a step and leave the level on
  // the screen.
  G::game->GoToPhotoStudio();
  game.Step();
  EXPECT_TRUE(commands.IsEmpty() && !screens.have_switch_screen() && Game::IsM3Screen()) << "Only from home";
}

TEST(HomeJourney, ScreensAreSwappedOnlyBehindACurtain) {
  Driver game({.prepared = true});
  WaitForHome(game);
  ScreenManager& screens = *G::engine->screen_manager;
  std::vector<EnumGameScreen> entered;
  // A link, tested before it is used, because the old screen may already be destroyed when the
  // next one is announced.
  Link<ScreenView> previous = screens.current_screen();
  // The checks run inside the notification, at the very moment of the swap. Looked at after the
  // wait, the curtain would be gone and nothing could be learnt.
  screens.on_screen_changed.Subscribe(NoOwner(), [&](EnumGameScreen id, ScreenView& screen) {
    entered.push_back(id);
    EXPECT_FALSE(previous && previous->owner().active_self());
    previous = &screen;
    const Ref<SwitchScreen> curtain = screens.GetComponentInChildren<SwitchScreen>();
    // The curtain must be fully drawn, neither still closing nor already opening.
    EXPECT_TRUE(curtain && curtain->GetComponent<Animator>()->IsInState("stay")) << EnumName(id);
  });

  drive::AutoPlayer(game).StartLevel(1);
  G::game->StartToGoHome(EnumSwitchScreenType::M3_LOSS);
  WaitForNextHome(game);
  game.Step();
  EXPECT_THAT(entered, ElementsAre(EnumGameScreen::MATCH_THREE, EnumGameScreen::IN_ROOM));
  // The new screen is the only child left, so both the old screen and the curtain have been
  // removed.
  EXPECT_EQ(screens.owner().children(), std::vector{screens.current_screen()->object()});
}

TEST(HomeJourney, APhotoIsOpaqueAndSignedAndShowsTheHudOnlyWhenAsked) {
  Driver game({.width = 400, .height = 300, .prepared = true});
  WaitForHome(game);
  const Ref<PhotoCamera> camera = InRoomScreen::Current()->GetPhotoCamera();
  const Ref<Texture> photo = camera->TakeScreenshot(/*need_show_hud=*/false);
  // Taken with no step of the game after the first, so both show the same moment and can be
  // compared pixel by pixel.
  const Ref<Texture> unsigned_photo = camera->GetScreenshot(400, 300);
  EXPECT_EQ(photo->size(), Vec2(400, 300));
  EXPECT_EQ(photo->GetPixel(200, 150).a, 1);
  // The signature covers one corner only: the pixel at x 310 must be the same with and without it,
  // and the one at x 360 in the same row must differ.
  EXPECT_EQ(photo->GetPixel(310, 25), unsigned_photo->GetPixel(310, 25));
  EXPECT_NE(photo->GetPixel(360, 25), unsigned_photo->GetPixel(360, 25));
  EXPECT_FALSE(camera->TakeScreenshot(/*need_show_hud=*/true)->pixels() == photo->pixels());
}

// The cat lies in the carton of the first room: its paws stay behind the front wall, and its tail, curled, within the
// walls and the flaps above them.
TEST(HomeJourney, TheCatLyingInTheCartonKeepsItsPawsAndTailInside) {
  Driver game({.prepared = true});
  WaitForHome(game);
  // The cat is not sent to the carton but goes there when it likes, which can take longer than the
  // usual wait.
  game.timeout = 120;
  const Ref<SceneObject> carton = game.Get("carton")->parent();
  const Ref<BoxCollider> walls = carton->GetComponent<BoxCollider>();
  // The two opposite corners of the box in the carton's own space. Smaller z is the front, greater
  // z the back.
  const Vec3 low = walls->center - walls->size / 2.0f, high = walls->center + walls->size / 2.0f;
  // Gives a bone's position in the carton's space, so that the limits hold however the carton is
  // placed or turned in the room.
  const auto place = [&](std::string_view bone) {
    return carton->InverseTransformPoint(TransformExtensions::FindRecursive(CurrentPetObject(), bone)->position());
  };
  // Lying, and not standing on the seat as it does after the leap in, which takes it over the front wall.
  const auto lies_inside = [&] {
    const Vec3 root = place("Root_M");
    // The root must lie 0.3 below the top of the walls: with a top at 1.0, a root at 0.8 counts as
    // standing and one at 0.6 as lying.
    return glm::all(glm::lessThan(low, root)) && glm::all(glm::lessThan(root, high - Vec3(0, 0.3f, 0)));
  };
  game.Until(lies_inside, "the cat in the carton");
  constexpr float kPaw = 0.25f;  // How far a paw reaches past the bone of its toes.
  // Looks once a second for up to five, and stops early if the cat gets up, since on its way out
  // it may rightly cross the walls.
  for (int second = 0; second < 5 && lies_inside(); ++second) {
    for (const char* paw : {"frontToes_L", "frontToes_R", "backToes_L", "backToes_R"}) {
      // With the front wall at z -0.5, the bone must be behind -0.25 for the whole paw to stay
      // inside.
      EXPECT_GT(place(paw).z, low.z + kPaw) << paw << " through the front wall";
    }
    constexpr float kTail = 0.2f;  // How far the tail's fur reaches past its bones.
    for (const char* bone : {"Tail0_M", "Tail1_M", "Tail2_M", "Tail3_M"}) {
      const Vec3 tail = place(bone);
      // The absolute value tests the left and the right side with one comparison.
      EXPECT_LT(std::abs(tail.x) + kTail, high.x) << bone << " through a side";
      EXPECT_LT(tail.z + kTail, high.z) << bone << " through the back";
    }
    game.Wait(1);
  }
}

// A world of more decor than a room can show, as an edited save or a server could give it: the room shows its bound,
// and keeps the rest. MOCHI_DECOR=100000 makes it as large as wanted, and says how long each start took to the room.
TEST(HomeJourney, ARoomShowsItsBoundOfDecorAndKeepsTheRest) {
  constexpr size_t kMost = LocationStuffContainer::kMostShownDecor;
  const char* const wanted = std::getenv("MOCHI_DECOR");
  // Never fewer than 40 over the bound, so there is always decor to leave out: a wanted number of
  // 10 is raised to that.
  const size_t kPlaced = std::max<size_t>(wanted ? std::stoul(wanted) : 0, kMost + 40);
  const auto home = [](Driver& game, const char* start) {
    const auto begun = std::chrono::steady_clock::now();
    WaitForHome(game);
    if (std::getenv("MOCHI_DECOR")) {
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begun;
      std::cout << ::fmt::format("{}: the room in {:.2f} s\n", start, took.count());
    }
  };
  test::Journey journey({.prepared = true});
  journey.Play([&](Driver& game) {
    WaitForHome(game);
    // Saves once, so that the data is written whole, and then stops saving. Otherwise the running
    // game could write its own world over the text stored below.
    GameState::MarkNeedSave();
    GameState::SaveIfNeeded();
    GameState::StopSaving();
    DataGame saved = GameState::data();
    // A copy, not a reference: the list it comes from is emptied on the next line.
    const DataStuff model = saved.world.stuffs.at(0);
    saved.world.stuffs.clear();
    for (uint32_t i = 1; i <= kPlaced; ++i) {
      DataStuff& row = saved.world.stuffs.emplace_back(model);
      // Numbers from 1 upwards in the order of the list, which lets the next run tell that the
      // first ones are shown.
      row.id = i;
      // Spreads the copies over seven places: the first stands 1 to the right of the model, the
      // seventh on it, the eighth 1 to the right again.
      row.x = model.x + static_cast<float>(i % 7);
    }
    std::string text;
    ASSERT_EQ(StateHelper::SaveToString(saved, text), MetaIoError::SUCCESS);
    // Written straight to where the next start reads its game from, past the running game.
    Service<Preferences>().SetString(GameState::PREFS_DATA_KEY, text);
  });
  journey.Play([&](Driver& game) {
    // Set up before the wait for the home, because the error is logged while the room is being
    // filled.
    const test::LogCapture log;
    home(game, "The start that reads them");
    const auto shown = LocationView::Current()->stuff()->GetAllStuffInCurrentLocation();
    EXPECT_EQ(shown.size(), kMost);
    EXPECT_EQ(shown.front()->stuff->id, 1u) << "The first of the room's decor are the ones shown";
    EXPECT_THAT(
        log.errors,
        testing::Contains(testing::HasSubstr(::fmt::format("holds {} decor, and shows the first {}", kPlaced, kMost))));
    // Saves from the run that shows only a part, to see that the part does not replace the whole.
    GameState::MarkNeedSave();
    GameState::SaveIfNeeded();
    EXPECT_EQ(GameState::data().world.stuffs.size(), kPlaced) << "The decor not shown is saved all the same";
  });
  journey.Play([&](Driver& game) {
    home(game, "The next start");
    EXPECT_EQ(LocationView::Current()->stuff()->GetAllStuffInCurrentLocation().size(), kMost);
    ResetRoom(game);
    // Asks the whole stock and not the view, which would not know of the decor it never showed.
    EXPECT_THAT(G::engine->stuff->GetStuffInLocation(Room()->proto()->id), testing::IsEmpty())
        << "Emptying the room takes the decor that it did not show as well";
  });
}

}  // namespace
}  // namespace mochi
