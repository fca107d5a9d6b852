// Taking decor from the store, placing it with design mode, and selling it again.
#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/rpc/rpc_manager.h"
#include "app/save/game_state.h"
#include "app/stocks/stock_util.h"
#include "config/decor.h"
#include "config/homes.h"
#include "config/store/configs.h"
#include "data/rpc/messages.h"
#include "drive/prepared_game.h"
#include "economy/decor_store/decor_store_window.h"
#include "economy/shop/shop.h"
#include "engine/physics/physics.h"
#include "engine/physics/triggers.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/label.h"
#include "home/camera/camera_states.h"
#include "home/camera/in_room_camera.h"
#include "home/decor/location_stuff_container.h"
#include "home/decor/placement_layer.h"
#include "home/decor/stuff_collection.h"
#include "home/decor/stuff_collision_helper.h"
#include "home/decor/stuff_controller.h"
#include "home/decor/stuff_view.h"
#include "home/design/room_design_hud.h"
#include "home/design/room_design_moving_decor.h"
#include "home/rooms/location.h"
#include "home/screen/in_room_screen.h"
#include "home/screen/location_view.h"
#include "m3/flow/levels/match_three.h"
#include "support/journey.h"
#include "support/log_capture.h"
#include "ui/input/drag_n_drop_adapter.h"
#include "ui/screens/screen_manager.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"
#include "ui/windows/shortage_windows.h"

namespace mochi {
namespace {

using drive::Driver;

constexpr uint32_t kMoney = 5000;
constexpr uint32_t kPaintingPrice = 260;

uint32_t Money() { return StockUtil::GetAmount("@stock/money"); }

std::vector<Ref<Stuff>> Placed(std::string_view strid) {
  auto placed = G::engine->stuff->GetStuffInLocation(LocationView::Current()->location()->proto()->id);
  std::erase_if(placed, [&](const Ref<Stuff>& stuff) { return stuff->proto->strid != strid || !stuff->accepted; });
  return placed;
}

Ref<StuffView> ViewOf(const Ref<Stuff>& stuff) {
  for (const Ref<StuffController>& decor : LocationView::Current()->GetComponentsInChildren<StuffController>()) {
    if (decor->stuff() == stuff) return decor->view();
  }
  return nullptr;
}

Ref<RoomDesignHud> Hud(Driver& game) { return game.Get("placement_panels")->GetComponent<RoomDesignHud>(); }

// Opens the store on the tab and takes the decor, and waits until it has dropped into the room.
Ref<StuffView> Take(Driver& game, std::string_view tab, std::string_view item) {
  game.Tap("ButtonDecor");
  game.Tap(tab);
  game.Tap(item);
  game.Wait(2);
  return Hud(game)->moving_decor()->stuff;
}

// Where a point of the room is on the screen.
Vec2 PlaceOfPoint(Driver& game, Vec3 world) {
  const Ref<SceneObject> probe = SceneObject::Create("probe");
  probe->set_position(world);
  const Vec2 place = game.PlaceOf(probe);
  probe->DestroyNow();
  return place;
}

// Grabs the decor near its trailing edge and carries it 360 pixels to the left (-1) or to the right (+1).
void Carry(Driver& game, const Ref<StuffView>& decor, float direction) {
  const Bounds bounds = StuffView::GetColliderBounds(decor->scene_object);
  const Vec2 grip = PlaceOfPoint(game, bounds.center - Vec3(direction * bounds.size().x * 0.35f, 0, 0));
  game.Press(grip);
  game.Step(2);
  for (int step = 1; step <= 6; ++step) {
    game.Move(grip + Vec2(direction * 60.0f * static_cast<float>(step), 0));
    game.Step(3);
  }
  game.Wait(0.5f);
  game.Release();
  game.Wait(1);
}

TEST(DecorStoreJourney, ANewDecorStartsOnAFreePlaceIsChargedOnceAndASaleReturnsThreeQuarters) {
  test::Journey journey({.prepared = true});
  journey.Play([](Driver& game) {
    WaitForHome(game);
    StockUtil::SetStock("@stock/money", kMoney);
    const Ref<StuffView> painting = Take(game, "Walls", "item_painting");
    // On the wall nearest the middle of the part of the room beside the store, clear of the clock and the painting.
    ASSERT_TRUE(Hud(game)->CanBuy()) << "It starts on a blocked place";
    EXPECT_FALSE(Hud(game)->CanRotate()) << "Pictures hang straight";
    EXPECT_EQ(painting->scene_object->layer(), Layers::Index(kDecorLayer));
    game.Tap("btn_buy");
    game.Until("DecorStoreWindow");
    EXPECT_EQ(Money(), kMoney - kPaintingPrice);
    EXPECT_EQ(Placed("@decor/painting").size(), 2u);
    game.Tap("btn_close");
    game.Gone("DecorStoreWindow");
  });
  journey.Play([](Driver& game) {
    WaitForHome(game);
    EXPECT_EQ(Money(), kMoney - kPaintingPrice);
    const auto paintings = Placed("@decor/painting");
    ASSERT_EQ(paintings.size(), 2u);
    game.Tap("ButtonDecor");
    game.Until("DecorStoreWindow");
    // The one taken from the store, not the story's. Tapping it while the store is open moves it.
    const Ref<Stuff> bought = paintings[0]->quest_id == "painting" ? paintings[1] : paintings[0];
    game.Wait(1);
    // It hangs where the panel covers the room: the room is dragged out from under it.
    const Ref<SceneObject> panel = game.Get("DecorStoreWindow/panel");
    const Bounds bounds = StuffView::GetColliderBounds(ViewOf(bought)->scene_object);
    for (int drag = 0; drag < 5 && PlaceOfPoint(game, bounds.max()).x > RectTransform::Of(*panel).screen_rect().min.x;
         ++drag) {
      game.Drag(Screen::size() * Vec2(0.5f, 0.5f), Screen::size() * Vec2(0.1f, 0.5f));
      game.Wait(1);
    }
    game.Tap(PlaceOfPoint(game, bounds.center + Vec3(0, bounds.size().y * 0.35f, 0)));
    game.Tap("btn_sell");
    EXPECT_EQ(game.Text("tf_cost"), "+195");
    game.Tap("btn_sale");
    game.Until("DecorStoreWindow");
    EXPECT_EQ(Money(), kMoney - kPaintingPrice + 195);
    EXPECT_EQ(Placed("@decor/painting").size(), 1u);
  });
  journey.Play([](Driver& game) {
    WaitForHome(game);
    EXPECT_EQ(Money(), kMoney - kPaintingPrice + 195);
    EXPECT_EQ(Placed("@decor/painting").size(), 1u);
  });
}

class DecorJourney : public testing::Test {
 protected:
  DecorJourney() {
    WaitForHome(game);
    StockUtil::SetStock("@stock/money", kMoney);
  }

  static uint32_t Stock(std::string_view decor) { return StockUtil::GetAmount(decor); }

  // Gone from the owned decor, and not shown, however long one waits.
  void ExpectGone(const Ref<StuffView>& decor) {
    game.Wait(2);
    EXPECT_FALSE(G::engine->stuff->Contains(decor->stuff));
    EXPECT_FALSE(decor->scene_object->active_self());
  }

  Driver game{{.prepared = true}};
};

TEST_F(DecorJourney, BackingOutCostsNothingEvenBeforeTheDecorHasLanded) {
  const uint32_t stock = Stock("@decor/pouf");
  game.Tap("ButtonDecor");
  game.Tap("Floor");
  game.Tap("item_pouf");
  // Back, quicker than a finger can find it: the camera has not reached the pouf yet.
  const Ref<StuffView> pouf = Hud(game)->moving_decor()->stuff;
  Hud(game)->Exit();
  game.Until("DecorStoreWindow");
  ExpectGone(pouf);
  EXPECT_EQ(Money(), kMoney);
  EXPECT_EQ(Stock("@decor/pouf"), stock + 1) << "The store's unit stays";
}

// Each copy taken lands in the middle of what the camera sees, where the one before left it; there it can stand inside
// another decor, hidden with its tint, and its price button grey.
TEST_F(DecorJourney, CopiesTakenOneAfterAnotherEachStartOnAFreePlace) {
  StockUtil::SetStock("@stock/money", 100000);
  for (int copy = 1; copy <= 4; ++copy) {
    Take(game, "Floor", "item_pouf");
    ASSERT_TRUE(Hud(game)->CanBuy()) << "copy " << copy << " starts on a blocked place";
    game.Tap("btn_buy");
    game.Until("DecorStoreWindow");
    game.Tap("btn_close");
    game.Gone("DecorStoreWindow");
  }
  EXPECT_EQ(Placed("@decor/pouf").size(), 4u);
}

TEST_F(DecorJourney, AFailedPaymentKeepsNothing) {
  const Ref<StuffView> painting = Take(game, "Walls", "item_painting");
  Carry(game, painting, +1);
  ASSERT_TRUE(Hud(game)->CanBuy());
  StockUtil::SetStock("@stock/money", 10);
  game.Tap("btn_buy");
  game.Until("NoGoldWindow");
  ExpectGone(painting);
  EXPECT_EQ(Money(), 10u);
  EXPECT_EQ(Placed("@decor/painting").size(), 1u);
}

TEST_F(DecorJourney, AHeldTurnStopsAtItsLimitAndClosingInMidDragFreesCameraAndDecor) {
  const Ref<StuffView> pouf = Take(game, "Floor", "item_pouf");
  ASSERT_TRUE(Hud(game)->CanRotate());
  game.Press(game.PlaceOf(game.Get("btn_turn_left")));
  game.Wait(0.5f);
  game.Release();
  EXPECT_FLOAT_EQ(pouf->rotation_y(), 30);

  // A second finger on Back, while the first still carries the decor.
  const Ref<InRoomCamera> camera = InRoomScreen::Current()->GetMainCamera();
  game.Press(game.PlaceOf(pouf->scene_object));
  game.Step(2);
  game.Move(game.PlaceOf(pouf->scene_object) + Vec2(40, 0));
  game.Step(3);
  ASSERT_TRUE(camera->CurrentState().Is<RoomDesignCameraState>());
  EXPECT_EQ(pouf->scene_object->layer(), Layers::Index("Ignore Raycast"));
  Hud(game)->Exit();
  game.Release();
  game.Step(3);
  EXPECT_FALSE(camera->CurrentState().Is<RoomDesignCameraState>());
  EXPECT_EQ(pouf->scene_object->layer(), Layers::Index(kDecorLayer));
}

// Opens the store and, from it, design mode on the placed armchair; the outcome is written when design mode ends.
Ref<StuffView> EditArmchair(Driver& game, std::optional<EnumPlacementState>& outcome) {
  game.Tap("ButtonDecor");
  game.Until("DecorStoreWindow");
  game.Tap("d_armchair (copy)");
  Hud(game)->OnClose.Subscribe(NoOwner(), [&](EnumPlacementState state) { outcome = state; });
  return Hud(game)->moving_decor()->stuff;
}

TEST_F(DecorJourney, BackOnAPlacedDecorThatOverlapsAnotherPutsItBackAsSaved) {
  std::optional<EnumPlacementState> outcome;
  const Ref<StuffView> armchair = EditArmchair(game, outcome);
  const Vec3 saved = armchair->stuff->position;
  const float saved_turn = armchair->rotation_y();

  ASSERT_TRUE(Hud(game)->CanRotate());
  game.Press(game.PlaceOf(game.Get("btn_turn_left")));
  game.Wait(0.2f);
  game.Release();
  const Ref<SceneObject> lamp = game.Get("d_floor_lamp (copy)");
  armchair->scene_object->set_position(Vec3(lamp->position().x, saved.y, lamp->position().z));
  game.Step(3);
  ASSERT_FALSE(Hud(game)->CanBuy()) << "It stands on the lamp";
  ASSERT_NE(armchair->rotation_y(), saved_turn);

  game.Tap("btn_back");
  game.Until("DecorStoreWindow");
  EXPECT_EQ(outcome, EnumPlacementState::REVERT);
  EXPECT_EQ(armchair->scene_object->position(), saved);
  EXPECT_FLOAT_EQ(armchair->rotation_y(), saved_turn);
  EXPECT_EQ(armchair->stuff->position, saved) << "Nothing of the overlap is kept";
}

Ref<PlacementLayer> SurfaceUnder(const Ref<StuffView>& decor) {
  return PlacementLayer::GetSurfaceUnder(decor->scene_object, decor->proto()->layer);
}

// The first room has no shelf of its own: shelf decor waits, locked with what it needs, until furniture with a top
// is placed. Then a new one starts on that top, and a drop along it keeps it there.
TEST_F(DecorJourney, ShelfDecorIsLockedUntilFurnitureGivesAShelfAndThenStandsOnIt) {
  const uint32_t cacti = Stock("@decor/cactus");
  game.Tap("ButtonDecor");
  game.Tap("Trinkets");
  game.Wait(1);
  for (const char* item : {"item_tulips", "item_cactus", "item_night_light"}) {
    SCOPED_TRACE(item);
    EXPECT_TRUE(game.Get(item)->Find("tf_lock")->active_self());
    EXPECT_EQ(game.Text(Format("{0}/tf_lock", item)), "Needs a dresser, a table or a wall shelf");
  }
  EXPECT_FALSE(game.Get("item_cushion")->Find("tf_lock")->active_self()) << "The sofa is uncovered";
  game.Tap("item_cactus");
  game.Until("NoLevelWindow");
  EXPECT_FALSE(game.Find("DecorPlacementWindow"));
  EXPECT_EQ(Stock("@decor/cactus"), cacti);
  G::windows->GetWindow<NoLevelWindow>()->Close();
  game.Gone("NoLevelWindow");

  game.Tap("Furniture");
  game.Tap("item_dresser");
  game.Wait(2);
  const Ref<StuffView> dresser = Hud(game)->moving_decor()->stuff;
  ASSERT_TRUE(Hud(game)->CanBuy());
  game.Tap("btn_buy");
  game.Until("DecorStoreWindow");
  game.Tap("Trinkets");
  EXPECT_FALSE(game.Get("item_cactus")->Find("tf_lock")->active_self()) << "The dresser's top takes it";

  game.Tap("item_cactus");
  game.Wait(2);
  const Ref<StuffView> cactus = Hud(game)->moving_decor()->stuff;
  const Ref<PlacementLayer> top = SurfaceUnder(cactus);
  ASSERT_TRUE(top) << "It starts on nothing";
  EXPECT_TRUE(top->owner().IsWithin(*dresser->scene_object));
  ASSERT_TRUE(Hud(game)->CanBuy());
  Carry(game, cactus, -1);
  EXPECT_EQ(SurfaceUnder(cactus), top) << "Dropped beside the dresser, it went back onto its top";
  game.Tap("btn_buy");
  game.Until("DecorStoreWindow");
  ASSERT_EQ(Placed("@decor/cactus").size(), 1u);
  EXPECT_NEAR(Placed("@decor/cactus")[0]->position.y, top->owner().position().y, 0.02f);
}

// Buy and Back keep only decor that stands on a surface that takes it, placed or new.
TEST_F(DecorJourney, DecorOnNoSurfaceThatTakesItCannotBeKept) {
  std::optional<EnumPlacementState> outcome;
  const Ref<StuffView> armchair = EditArmchair(game, outcome);
  const Vec3 saved = armchair->stuff->position;
  armchair->scene_object->set_position(saved + Vec3(0, 2, 0));
  game.Step(3);
  game.Tap("btn_back");
  game.Until("DecorStoreWindow");
  EXPECT_EQ(outcome, EnumPlacementState::REVERT);
  EXPECT_EQ(armchair->scene_object->position(), saved);

  game.Tap("Walls");
  game.Tap("item_painting");
  game.Wait(2);
  const Ref<StuffView> painting = Hud(game)->moving_decor()->stuff;
  ASSERT_TRUE(Hud(game)->CanBuy());
  const Vec3 on_wall = painting->scene_object->position();
  painting->scene_object->set_position(Vec3(on_wall.x, 0, 0.6f));  // On the floor, before the wall.
  game.Step(3);
  EXPECT_FALSE(Hud(game)->CanBuy());
  EXPECT_FALSE(Hud(game)->Accept());
  EXPECT_EQ(Money(), kMoney);
  Carry(game, painting, +1);
  EXPECT_TRUE(SurfaceUnder(painting)) << "A drop puts it back on the wall";
  EXPECT_TRUE(Hud(game)->CanBuy());
}

// With the store open the room is seen beside its panel: the view reaches far enough right for the decor that stands
// farthest right to come out from under the panel, where a tap picks it to be moved or sold. So it does on a screen
// narrower than the interface's design, which sees less of the room across.
TEST(DecorStoreJourney, WithTheStoreOpenTheDecorFarthestRightCanBeReachedAndPicked) {
  for (const auto [width, height] : {std::pair(1334, 750), std::pair(900, 900)}) {
    SCOPED_TRACE(Format("{0}x{1}", width, height));
    test::Journey journey({.width = width, .height = height, .prepared = true});
    journey.Play([](Driver& game) {
      WaitForHome(game);
      game.Tap("ButtonDecor");
      const Ref<SceneObject> panel = game.Until("DecorStoreWindow/panel");
      game.Wait(1);
      Ref<StuffView> farthest;
      for (const Ref<StuffView>& view : LocationView::Current()->stuff()->GetAllStuffInCurrentLocation()) {
        if (IsAlive(view) && view->stuff->accepted &&
            (!farthest || view->scene_object->position().x > farthest->scene_object->position().x)) {
          farthest = view;
        }
      }
      ASSERT_TRUE(farthest);
      const Vec2 screen = Screen::size();
      for (int drag = 0; drag < 5; ++drag) {
        game.Drag(screen * Vec2(0.5f, 0.5f), screen * Vec2(0.02f, 0.5f));
        game.Wait(1);
      }
      game.Wait(2);
      const Bounds bounds = StuffView::GetColliderBounds(farthest->scene_object);
      const Vec2 place = PlaceOfPoint(game, bounds.center);
      EXPECT_LT(place.x, RectTransform::Of(*panel).screen_rect().min.x) << farthest->stuff->proto->strid;
      game.Tap(place);
      game.Until("DecorPlacementWindow");
      EXPECT_EQ(Hud(game)->moving_decor()->stuff, farthest);
    });
  }
}

// A place on the screen where another decor stands in front of this one, if there is such a place.
std::optional<Vec2> CoveredPlace(Driver& game, const Ref<StuffView>& decor) {
  const Bounds bounds = StuffView::GetColliderBounds(decor->scene_object);
  for (float fx = -0.4f; fx <= 0.4f; fx += 0.1f) {
    for (float fy = -0.4f; fy <= 0.4f; fy += 0.1f) {
      const Vec3 point = bounds.center + bounds.size() * Vec3(fx, fy, 0);
      const Vec3 screen = Camera::main()->WorldToScreenPoint(point);
      const auto hits = Physics::RaycastAll(Camera::main()->ScreenPointToRay(Vec2(screen)));
      const auto mine = [&](const RaycastHit& hit) { return hit.object()->IsWithin(*decor->scene_object); };
      if (!hits.empty() && !mine(hits.front()) && hits.front().object()->GetComponentInParent<StuffController>() &&
          std::ranges::any_of(hits, mine))
        return PlaceOfPoint(game, point);
    }
  }
  return std::nullopt;
}

TEST_F(DecorJourney, ADecorDroppedBehindAnotherIsCarriedByAPressOnBoth) {
  const Ref<StuffView> pouf = Take(game, "Floor", "item_pouf");
  // Just behind the armchair, as a new decor can land.
  const Ref<SceneObject> armchair = game.Get("d_armchair (copy)");
  const Vec3 away = glm::normalize(armchair->position() - Camera::main()->owner().position());
  pouf->scene_object->set_position(armchair->position() + Vec3(0, 0, away.z * 0.5f));
  game.Step(2);
  const std::optional<Vec2> covered = CoveredPlace(game, pouf);
  ASSERT_TRUE(covered);
  const float x = pouf->scene_object->position().x;
  game.Press(*covered);
  game.Step(2);
  game.Move(*covered - Vec2(200, 0));
  game.Wait(0.5f);
  game.Release();
  game.Wait(1);
  EXPECT_LT(pouf->scene_object->position().x, x - 0.1f);
  EXPECT_EQ(Hud(game)->moving_decor()->stuff, pouf);
}

TEST_F(DecorJourney, NoveltiesShowUntilTheirSectionIsSeenAndALockedItemOnlyExplains) {
  const uint32_t painting = Configs::ID("@decor/painting"), yarn = Configs::ID("@decor/yarn");
  G::engine->shop->novelties->Unlock({painting, yarn});
  game.Step(2);
  EXPECT_EQ(game.Text("ButtonDecor/badge/tf"), "2");
  game.Tap("ButtonDecor");
  game.Until("DecorStoreWindow");
  EXPECT_EQ(game.Text("Walls/notification_tab/tf"), "1");
  EXPECT_FALSE(game.Find("Floor/notification_tab"));
  game.Tap("Walls");
  EXPECT_TRUE(game.Get("item_painting")->Find("notification")->active_self());

  game.Tap("btn_close");
  game.Gone("DecorStoreWindow");
  EXPECT_FALSE(G::engine->shop->novelties->Decors().Has(painting));
  EXPECT_TRUE(G::engine->shop->novelties->Decors().Has(yarn)) << "Its section was never opened";

  // The aquarium is the eighth of nine, in the last row but one: the list scrolls to its end.
  const Ref<DecorStoreWindow> store = G::windows->GetOrCreateWindow<DecorStoreWindow>();
  store->HighlightDecorOnStart(Configs::ID("@decor/aquarium"));
  store->Show();
  game.Wait(1);
  const Ref<RectTransform> list = store->items_container;
  EXPECT_NEAR(list->anchored_position().y, list->size().y - list->parent_rect().size().y, 1);
  game.Tap("item_aquarium");
  game.Until("NoLevelWindow");
  EXPECT_EQ(Placed("@decor/aquarium").size(), 0u);
}

TEST_F(DecorJourney, ATapOnAnotherDecorMovesEditingToItUnlessTheFirstIsUnpaid) {
  game.Tap("ButtonDecor");
  game.Until("DecorStoreWindow");
  game.Tap("d_armchair (copy)");
  const Ref<StuffView> armchair = Hud(game)->moving_decor()->stuff;
  game.Tap("d_floor_lamp (copy)");
  EXPECT_EQ(Hud(game)->moving_decor()->stuff->proto()->strid, "@decor/floor_lamp");
  EXPECT_FALSE(armchair->scene_object->GetComponent<DragNDropAdapter>());
  EXPECT_FALSE(armchair->scene_object->GetComponent<RigidBody>());
  game.Tap("btn_back");
  game.Until("DecorStoreWindow");

  game.Tap("Floor");
  game.Tap("item_pouf");
  game.Wait(2);
  game.Tap("d_floor_lamp (copy)");
  EXPECT_EQ(Hud(game)->moving_decor()->stuff->proto()->strid, "@decor/pouf") << "It is not paid for yet";
}

// The store's lists are laid out only when something in them changes, and while nothing does, nothing is. In the frame
// after each change, the interface is as a layout of all of it, there and then, leaves it.
TEST_F(DecorJourney, TheStoreLaysOutOnlyWhatChangedAndShowsItAsAWholeLayoutDoes) {
  const auto cost_of = [&](std::string_view item) {
    return game.Get(item)->Find("btn_bg/price/tf_cost")->GetComponent<engine::Label>();
  };
  struct Case {
    const char* change;
    std::function<void()> make;
  };
  const Case kCases[] = {
      {"a tab switched", [&] { game.Tap("Floor"); }},
      {"an item bought",
       [&] {
         game.Tap("item_pouf");
         game.Wait(2);
         game.Tap("btn_buy");
         game.Until("DecorStoreWindow");
       }},
      {"a scroll",
       [&] {
         game.Move(game.PlaceOf(game.Get("item_pouf")));
         game.Wheel(-2);
       }},
      {"a price", [&] { cost_of("item_pouf")->set_text("12,345"); }},
      {"the language", [] { L::SwitchLanguage(EnumLanguage::ru); }},
      {"the screen's size", [] { Screen::Resize(1000, 750); }},
      {"the screen's size again", [] { Screen::Resize(1750, 750); }},
  };
  const size_t poufs = Placed("@decor/pouf").size();
  game.Tap("ButtonDecor");
  game.Until("DecorStoreWindow");
  game.Wait(2);
  // The cat's thought floats up and down on a canvas of its own: it moves, and what it drew moves with it.
  const Ref<SceneObject> cloud = game.Get("thought_bubble/cloud");
  game.Until([&] { return cloud->local_scale().x == 1; }, "the cat's thought to show");
  game.Step(1);
  const Vec3 cloud_at = cloud->local_position();
  const uint64_t still = engine::ObjectsLaidOut();
  game.Step(30);
  EXPECT_NE(cloud->local_position(), cloud_at) << "The thought keeps still";
  EXPECT_EQ(engine::ObjectsLaidOut(), still) << "A still store is laid out";

  using Corners = std::vector<std::pair<std::string, std::array<Vec3, 4>>>;
  const auto corners = [] {
    Corners all;
    for (const Ref<RectTransform>& rect : engine::Scene::FindComponents<RectTransform>()) {
      all.emplace_back(rect->owner().path(), rect->world_corners());
    }
    return all;
  };
  for (const Case& one : kCases) {
    one.make();
    for (int frame = 0; frame < 3; ++frame) {
      game.Step(1);
      const Corners shown = corners();
      engine::LayOutAllAgain();
      engine::Canvas::LayOutRoots();
      const Corners laid_whole = corners();
      ASSERT_EQ(shown.size(), laid_whole.size()) << one.change;
      for (size_t i = 0; i < shown.size(); ++i) {
        for (int corner = 0; corner < 4; ++corner) {
          EXPECT_LT(Distance(shown[i].second[corner], laid_whole[i].second[corner]), 0.01f)
              << one.change << ", frame " << frame << ": " << shown[i].first;
        }
      }
    }
    game.Wait(2);
  }
  EXPECT_EQ(Placed("@decor/pouf").size(), poufs + 1);
}

// The game can leave the room with design mode open: a level started for the player, or the server's world taking the
// place of this one. Closing the placement window must not bring the store back over the next screen.
struct Departure {
  const char* name;
  void (*leave)(Driver&);  // And waits for the next screen.
};

void ToALevel(Driver& game) {
  G::engine->m3->Play(G::engine->m3->CreateToken());
  game.Until([] { return Game::IsM3Screen(); }, "the level");
}

void ToTheServersWorld(Driver& game) {
  const RoutineHandle push = G::self->StartRoutine(GameState::TryForceSave());
  game.Until([&] { return !push.is_running(); }, "the push");
  // As if another device had pushed since, so that the server's world is the later one.
  G::self->rpc->SetRemoteStateVersion(0);
  const RoutineHandle restore =
      G::self->StartRoutine(G::self->rpc->RestoreStateFromServer(EnumRestoreWorldType::MISMATCH_VERSION));
  game.Until([&] { return !restore.is_running(); }, "the server's world");
}

const Departure kDepartures[] = {{"ALevel", ToALevel}, {"TheServersWorld", ToTheServersWorld}};

class LeavingDesignMode : public testing::TestWithParam<Departure> {};

TEST_P(LeavingDesignMode, EndsItAndLeavesNoStoreBehind) {
  Driver game({.prepared = true});
  WaitForHome(game);
  StockUtil::SetStock("@stock/money", kMoney);
  const Ref<Stuff> unpaid = Take(game, "Walls", "item_painting")->stuff;
  const test::LogCapture log;
  GetParam().leave(game);
  game.Wait(2);
  EXPECT_FALSE(G::windows->IsWindowVisible<DecorStoreWindow>());
  EXPECT_FALSE(G::engine->stuff->Contains(unpaid));
  EXPECT_EQ(Money(), kMoney);
  EXPECT_THAT(log.errors, testing::IsEmpty());
  EXPECT_THAT(log.exceptions, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(To, LeavingDesignMode, testing::ValuesIn(kDepartures),
                         [](const testing::TestParamInfo<Departure>& info) { return info.param.name; });

}  // namespace
}  // namespace mochi
