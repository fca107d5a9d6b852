// Living in the home: looking round, tapping things, repairing and changing rooms.
#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "config/homes.h"
#include "config/store/configs.h"
#include "drive/auto_player.h"
#include "drive/prepared_game.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "home/camera/drag_camera_state.h"
#include "home/camera/photo_camera.h"
#include "home/covers/covered_decor.h"
#include "home/covers/location_covered_decors.h"
#include "home/decor/location_stuff_container.h"
#include "home/decor/stuff_view.h"
#include "home/rooms/location.h"
#include "home/rooms/location_manager.h"
#include "home/rooms/room_level.h"
#include "home/screen/current_pet.h"
#include "home/screen/in_room_screen.h"
#include "home/screen/location_view.h"
#include "home/selection/select_room_window.h"
#include "support/journey.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

using drive::Driver;

constexpr char kFirstRoom[] = "@home/01_home/01_room";
constexpr char kSecondRoom[] = "@home/02_home/01_room";

Ref<InRoomCamera> RoomCamera() { return InRoomScreen::Current()->GetMainCamera(); }
float CameraX() { return RoomCamera()->owner().position().x; }
float Fov() { return RoomCamera()->engine_camera()->field_of_view; }

void WaitForNextHome(Driver& game) {
  game.Until([] { return G::engine->screen_manager->have_switch_screen(); }, "the curtain");
  WaitForHome(game);
}

TEST(HomeJourney, DraggingPansAndTheWheelZooms) {
  Driver game({.prepared = true});
  WaitForHome(game);
  game.Drag({800, 400}, {600, 250});
  game.Wait(2);
  EXPECT_GT(CameraX(), 2);
  EXPECT_NEAR(RoomCamera()->owner().position().y, 4.5f, 1e-3f) << "Zoomed out, it only moves sideways";

  for (int i = 0; i < 3; ++i) game.Drag({1000, 400}, {300, 400}, 1);
  game.Wait(2);
  EXPECT_NEAR(CameraX(), RoomCamera()->x_range().max, 0.1f);

  game.Wheel(100);
  game.Wait(1);
  EXPECT_EQ(Fov(), DragAroundInRoomCameraState::MIN_FOV);
}

TEST(HomeJourney, TheSelectionWindowLeadsOnlyToOpenRooms) {
  Driver game({.prepared = true});
  WaitForHome(game);
  G::windows->ShowWindow<SelectRoomWindow>();
  game.Tap("btn_left");
  game.Tap("Home2/room1");
  EXPECT_TRUE(game.Find("Home2/room1/locked") && game.Find("lock_tooltip"));
  game.Gone("lock_tooltip");
  EXPECT_TRUE(G::game->IsSelectedRoomIs(kFirstRoom));
  game.Tap("btn_back");
  game.Gone("SelectRoomWindow");

  const Ref<RoomLevel> second = G::game->GetRoom(Configs::ID(kSecondRoom));
  second->opened = second->new_unlock = true;
  G::windows->ShowWindow<SelectRoomWindow>();
  game.Until("Home2/room1/hand_pointer");
  EXPECT_FALSE(game.Find("btn_left") || game.Find("Home2/room1/locked") || second->new_unlock);
  game.Tap("Home2/room1");
  WaitForNextHome(game);
  EXPECT_EQ(LocationView::Current()->proto_id(), second->proto->id);
  EXPECT_FALSE(game.Find("SelectRoomWindow"));
}

TEST(HomeJourney, TripsBetweenRoomsAndALevelLeaveNothingBehind) {
  Driver game({.prepared = true});
  WaitForHome(game);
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
  const size_t objects = round_trip();
  for (int trips = 0; trips < 20; trips += 4) EXPECT_EQ(round_trip(), objects);
}

TEST(HomeJourney, APhotoIsOpaqueAndSignedAndShowsTheHudOnlyWhenAsked) {
  Driver game({.width = 400, .height = 300, .prepared = true});
  WaitForHome(game);
  const Ref<PhotoCamera> camera = InRoomScreen::Current()->GetPhotoCamera();
  const Ref<Texture> photo = camera->TakeScreenshot(/*need_show_hud=*/false);
  const Ref<Texture> unsigned_photo = camera->GetScreenshot(400, 300);
  EXPECT_EQ(photo->size(), Vec2(400, 300));
  EXPECT_EQ(photo->GetPixel(200, 150).a, 1);
  EXPECT_EQ(photo->GetPixel(310, 25), unsigned_photo->GetPixel(310, 25));
  EXPECT_NE(photo->GetPixel(360, 25), unsigned_photo->GetPixel(360, 25));
  EXPECT_FALSE(camera->TakeScreenshot(/*need_show_hud=*/true)->pixels() == photo->pixels());
}

}  // namespace
}  // namespace mochi
