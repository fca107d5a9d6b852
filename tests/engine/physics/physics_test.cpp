/*
 * Covers raycasts, point queries, shape overlap and trigger reports. The first two tests spawn
 * colliders from text and query them through Physics, the third calls Overlap on bare shapes, and
 * the last runs fixed steps while Sensor components write down whom they met. The expected numbers
 * follow from the shapes' sizes, and a ray row with an empty distance expects a miss.
 */
#include "engine/physics/physics.h"

#include "engine/physics/triggers.h"
#include "engine/scene/time.h"
#include "support/frames.h"
#include "support/test_assets.h"

namespace engine {
namespace {

using testing::ElementsAre;

TEST(Physics, RaysEnterEachShapeAtItsSurface) {
  const struct {
    const char* object;
    Ray ray;
    std::optional<float> distance;
    // A forward ray meets the side that looks back at it; the ray shot down at a capsule's top
    // names its own normal.
    Vec3 normal = -kForward;
  } cases[] = {
      {"{BoxCollider: [2, 2, 4]}", {{0.9f, 0, -10}}, 8},
      {"{BoxCollider: [2, 2, 4]}", {{1.1f, 0, -10}}, {}},
      {"{BoxCollider: [2, 2, 4]}", {kZero}, {}},
      {"{BoxCollider: [2, 2, 4]}", {{0, 0, 10}}, {}},
      {"{BoxCollider: [2, 2, 4]}", {{0, 0, -10}, kZero}, {}},
      {"{BoxCollider: [2, 2, 4], rotation: [0, 90, 0], scale: 2}", {{3, 0, -10}}, 8},
      {"{BoxCollider: 2, scale: [-1, 1, 0]}", {{0.5f, 0, -10}}, 10},
      {"{BoxCollider: 0}", {{0, 0, -10}}, {}},
      {"{SphereCollider: {radius: 1, center: [0, 1, 0]}, scale: 2}", {{0, 2, -10}}, 8},
      {"{SphereCollider: 1}", {kZero}, {}},
      {"{CapsuleCollider: {radius: 1, height: 6}}", {{0, 1.5f, -10}}, 9},
      {"{CapsuleCollider: {radius: 1, height: 6}}", {{0, 10, 0}, -kUp}, 7, kUp},
      {"{CapsuleCollider: {radius: 1, height: 6}}", {{0.9f, 2.9f, -10}}, {}},
      {"{CapsuleCollider: {radius: 1, height: 6}}", Ray::Along({0, -4, -5}, {0, 1, 1}), std::sqrt(32.0f)},
      {"{CapsuleCollider: {radius: 1, height: 6, axis: X}}", {{1.5f, 0, -10}}, 9},
  };
  // Box sizes are full lengths: [2, 2, 4] has its near face at z -2, which is 8 from an origin at
  // -10. With scale 2 and a quarter turn the 2-wide side lies along z, now 4 deep, and gives 8
  // again. A ray that starts inside a shape hits nothing.
  for (const auto& [source, ray, distance, normal] : cases) {
    SCOPED_TRACE(source);
    const Ref<SceneObject> object = test::Spawn(source);
    const std::optional<RaycastHit> hit = Physics::Raycast(ray);
    ASSERT_EQ(hit.has_value(), distance.has_value());
    if (hit) {
      EXPECT_NEAR(hit->distance, *distance, 1e-3);
      EXPECT_LT(Distance(hit->normal, normal), 1e-3);
    }
    // Goes at once, so that the next row's ray can't meet this shape.
    object->DestroyNow();
  }
}

TEST(Physics, QueriesRespectOrderRangeLayersAndActivity) {
  const Ref<SceneObject> root = test::Spawn(R"(
/Far: {position: [0, 0, 9], layer: Room, BoxCollider: 1, BoxCollider2D: 4}
/Near: {position: [0, 0, 5], BoxCollider: {is_trigger: true}, BoxCollider2D: 1}
/Ignored: {position: [0, 0, 3], layer: Ignore Raycast, BoxCollider: 1, BoxCollider2D: 1}
/Off: {position: [0, 0, 2], active: false, BoxCollider: 1, BoxCollider2D: 1}
)");
  std::vector<std::string> names;
  for (const RaycastHit& hit : Physics::RaycastAll({}, 100, Layers::kAll)) names.push_back(hit.object()->name());
  EXPECT_THAT(names, ElementsAre("Ignored", "Near", "Far"));
  // Without a mask the Ignore Raycast layer is left out, so the trigger at 5 comes first.
  EXPECT_EQ(Physics::Raycast({})->object()->name(), "Near");
  EXPECT_EQ(Physics::Raycast({}, 100, Layers::Mask({"Room"}))->object()->name(), "Far");
  EXPECT_FALSE(Physics::Raycast({}, 4));

  EXPECT_EQ(Physics::OverlapPoint({0.2f, 0})->object()->name(), "Near");
  EXPECT_EQ(Physics::OverlapPoint({1.5f, 0})->object()->name(), "Far");
  EXPECT_FALSE(Physics::OverlapPoint({2.5f, 0}));
}

TEST(Physics, OverlapFollowsTheShapesAndNotTheirBounds) {
  // The last box member is half the size, so cubes 2 apart just touch, which does not count as
  // overlap. Turned by 45 degrees a cube reaches 1.41, enough to overlap at 2.3. The line from (0,
  // 2.5) to (2.5, 0) passes 0.35 from the corner (1, 1), between the radii 0.3 and 0.4.
  const OrientedBox cube{kZero, {}, kOne};
  const Capsule diagonal{{-2, 2, 0}, {2, -2, 0}, 0.5f};
  const struct {
    Solid a;
    Solid b;
    bool overlap;
  } cases[] = {
      {cube, OrientedBox{{1.9f, 0, 0}, {}, kOne}, true},
      {cube, OrientedBox{{2, 0, 0}, {}, kOne}, false},
      {cube, OrientedBox{{2.3f, 0, 0}, Euler(0, 0, 45), kOne}, true},
      {cube, OrientedBox{{2, 2, 0}, Euler(0, 0, 45), kOne}, false},
      {cube, Capsule{{1.8f, 1.8f, 0}, {1.8f, 1.8f, 0}, 1}, false},
      {cube, Capsule{{0, 2.5f, 0}, {2.5f, 0, 0}, 0.4f}, true},
      {cube, Capsule{{0, 2.5f, 0}, {2.5f, 0, 0}, 0.3f}, false},
      {diagonal, Capsule{{-3, -3, 0.9f}, {1, 1, 0.9f}, 0.5f}, true},
      {diagonal, Capsule{{1, 1, 0}, {2, 2, 0}, 0.5f}, false},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(Overlap(each.a, each.b), each.overlap) << &each - cases;
    EXPECT_EQ(Overlap(each.b, each.a), each.overlap) << &each - cases;
  }
}

struct Sensor : Component, TriggerListener {
  void OnTriggerStay(Collider& other) override {
    met.push_back(other.owner().name());
    if (destroys) other.owner().DestroyNow();
  }

  std::vector<std::string> met;
  bool destroys = false;
};

TEST(Physics, TriggersReportToBothSidesInEachFixedStepOnceABodyTakesPart) {
  const Ref<SceneObject> root = test::Spawn(R"(
/Sofa: {/Seat: {BoxCollider: {is_trigger: true}}, /Back: {BoxCollider: {center: [-0.9, 0, 0]}}}
/Lamp: {position: [0.9, 0, 0], SphereCollider: 0.5}
)");
  const auto seat = root->Find("Sofa/Seat")->AddComponent<Sensor>();
  const auto lamp = root->Find("Lamp")->AddComponent<Sensor>();
  test::RunFrames(5);
  EXPECT_TRUE(seat->met.empty());

  root->Find("Sofa")->AddComponent<RigidBody>();
  // Two fixed steps in one frame give two reports a side. Back, under the same body as Seat, is
  // not reported.
  Frame::Run(2 * Time::kFixedStep);
  EXPECT_THAT(seat->met, ElementsAre("Lamp", "Lamp"));
  EXPECT_THAT(lamp->met, ElementsAre("Seat", "Seat"));

  // Seat hears of Lamp a third time and destroys it, so Lamp's side gets no third report.
  seat->destroys = true;
  test::RunFrames(5);
  EXPECT_EQ(seat->met.size(), 3u);
  EXPECT_EQ(lamp->met.size(), 2u);
}

}  // namespace
}  // namespace engine
