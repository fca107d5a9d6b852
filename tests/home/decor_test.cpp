// Decor of the tests' own making, high above the prepared room.
#include <gmock/gmock.h>

#include "config/conditions.h"
#include "config/decor.h"
#include "data/saved/home_rows.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "home/action_points/location_pet_action_points.h"
#include "home/decor/location_stuff_container.h"
#include "home/decor/placement_layer.h"
#include "home/decor/stuff_collision_helper.h"
#include "home/decor/stuff_controller.h"
#include "home/decor/stuff_view.h"
#include "home/design/decor_drag_n_drop.h"
#include "home/screen/location_view.h"
#include "support/log_capture.h"
#include "support/test_assets.h"

namespace mochi {
namespace {

using enum EnumDecorPlacementLayer;
using testing::Contains;
using testing::HasSubstr;
using Type = PetActionPoint::Type;

// The wall has the x and y of the point but is of another kind, so it is passed over. The layers
// below and twin lie in the same place, and the tie goes to the one that comes first, as long as
// it is active.
TEST(PlacementLayer, TheClosestIsOneThatSpansThePointAndThenTheEarlier) {
  const Ref<SceneObject> room = test::Spawn(R"(
/beside: {position: [-2.5, 2, 0], PlacementLayer: {placement_layer: FLOOR}}
/below: {PlacementLayer: {placement_layer: FLOOR}}
/twin: {PlacementLayer: {placement_layer: FLOOR}}
/wall: {position: [0, 2, 0], PlacementLayer: {placement_layer: WALL}}
)");
  const auto closest = [] { return PlacementLayer::GetClosestTo(Vec3(0, 2, 9), FLOOR)->owner().name(); };
  EXPECT_EQ(closest(), "below");
  room->Find("below")->SetActive(false);
  EXPECT_EQ(closest(), "twin");
  // Layers under the object that asks are left out, and here those are the whole room's.
  EXPECT_FALSE(PlacementLayer::GetClosestTo(room, FLOOR)) << "A decor cannot stand on itself";
}

TEST(Segment, GapsAreMeasuredFromEitherSideAndTouchingCounts) {
  const Segment a{.left = 0, .right = 1}, b{.left = 3, .right = 4}, touching{.left = 1, .right = 2};
  EXPECT_FLOAT_EQ(a.DistanceTo(b), 2);
  EXPECT_FLOAT_EQ(b.DistanceTo(a), 2);
  EXPECT_FLOAT_EQ(a.DistanceTo(touching), 0);
  EXPECT_TRUE(a.IsIntersect(touching));
  EXPECT_FALSE(a.IsIntersect(b));
  EXPECT_EQ(b.ToString(), "l: 3 r: 4");
}

class DecorTest : public testing::Test {
 protected:
  // Place adds this to y: the vase put at {0, 2} gets y 102, the height of the shelf layer of a
  // table placed at y 0.
  static constexpr float kHeight = 100;

  void SetUp() override {
    WaitForHome(game);
    test::AddAssets(R"(
d_table:
  /table:
  /collider: {BoxCollider: {size: 2}}
  /PlacementLayer: {position: [0, 2, 0], PlacementLayer: {placement_layer: SHELF}}
  /run_up: {PetActionPoint: {type: FLOOR_FOR_JUMP, links: top, tags: [test, table]}}
  /top: {PetActionPoint: FURNITURE_AFTER_JUMP}
d_vase: {/vase: }
)");
  }

  Ref<StuffView> Place(std::string template_path, EnumDecorPlacementLayer kind, Vec2 at, float rotation = 0) {
    ProtoDecor proto;
    proto.template_ = std::move(template_path);
    proto.layer = kind;
    const DataStuff row{.x = at.x, .y = kHeight + at.y, .rotation = rotation};
    const auto view = LocationView::Current()->stuff()->PlaceStuff(New<Stuff>(MakeConf(proto), row, false));
    game.Step(2);
    return view;
  }

  drive::Driver game{{.prepared = true}};
};

TEST_F(DecorTest, WhatStandsOnADecorMovesWithItAndKeepsThePetOff) {
  const Ref<StuffView> table = Place("d_table", FLOOR, {0, 0}, -30);
  // The angle is read back with its sign, not as 330.
  EXPECT_NEAR(table->rotation_y(), -30, 1e-3f);
  EXPECT_EQ(GetStuffBaseSceneObject(table)->name(), "table");

  LocationPetActionPoints& points = *LocationView::Current()->pet_action_points;
  // The table's run_up carries this tag, so the random choice is narrowed to a point of the test's
  // own.
  ConfTagsFilter ours;
  ours.include = {"test"};
  const Ref<PetActionPoint> run_up = points.GetRandomFloorPlacementForJump(ours);
  EXPECT_EQ(run_up->stuff, table->stuff);
  EXPECT_EQ(run_up->GetRandomLink()->GetRandomAnimationTrigger(), "Stay");
  // An owner makes the point taken: a search for an empty one no longer finds it.
  run_up->owned_by = table;
  EXPECT_FALSE(points.GetEmptyActionPointFor(table->stuff, Type::FLOOR_FOR_JUMP));

  const Ref<StuffView> vase = Place("d_vase", SHELF, {0, 2});
  EXPECT_FALSE(points.GetRandomFloorPlacementForJump(ours));
  // The vase itself is not moved: its x goes from 0 to 3 because it hangs on the table. The move
  // is along the world's x; along the axis of the table, turned by 30 degrees, it would come to
  // about 2.6.
  table->transform()->Move({3, 0, 0});
  vase->controller->Persist();
  EXPECT_TRUE(vase->stuff->accepted);
  EXPECT_NEAR(vase->stuff->position.x, 3, 1e-3f);

  table->transform()->SetActive(false);
  EXPECT_FALSE(points.GetActionPointFor(table->stuff, Type::FLOOR_FOR_JUMP));
}

TEST_F(DecorTest, ACarriedDecorNoticesOverlapsForAsLongAsTheyLast) {
  Place("d_table", FLOOR, {0, 0});
  // Colliders 2 wide at x 0 and 1 share the stretch from 0 to 1. Moved by 5, the carried one spans
  // 5 to 7, clear of the other, which ends at 1.
  const Ref<StuffView> carried = Place("d_table", FLOOR, {1, 0});
  carried->transform()->AddComponent<RigidBody>();
  game.Step(2);
  // Twelve frames in a row, so a notice that is given at first contact and lapses while the two
  // still overlap fails here.
  for (int frame = 0; frame < 12; ++frame, game.Step())
    EXPECT_TRUE(carried->collision_helper->IsCollidedWithOtherDecor());
  carried->transform()->Move({5, 0, 0});
  game.Step(4);
  EXPECT_FALSE(carried->collision_helper->IsCollidedWithOtherDecor());
}

TEST_F(DecorTest, AMissingTemplateIsLoggedAndShowsNothing) {
  // Made before the placing, or the error would be missed.
  const test::LogCapture log;
  const Ref<StuffView> ghost = Place("d_absent", FLOOR, {0, 0});
  EXPECT_THAT(log.errors, Contains(HasSubstr("d_absent")));
  EXPECT_EQ(ghost->raw_view->child_count(), 0);
  EXPECT_TRUE(log.exceptions.empty());
}

}  // namespace
}  // namespace mochi
