/*
 * Checks search order, visibility, timed routines and value parsing on small scenes built for each
 * test. Routines are stepped by running frames, so positions and frame numbers can be compared
 * with fixed values. A routine that has nothing to wait for is finished before StartRoutine
 * returns, which the checks of the zero time and the idle runner rely on.
 */
#include <sstream>

#include "core/scene/animation_transition.h"
#include "core/scene/components.h"
#include "core/scene/hierarchy.h"
#include "core/scene/renderers.h"
#include "core/text/strings.h"
#include "core/values.h"
#include "core/waits.h"
#include "engine/render/flat/sprite_renderer.h"
#include "support/frames.h"

namespace mochi {
namespace {

using testing::ElementsAre, testing::FloatEq, testing::StrEq, testing::ThrowsMessage;

struct Marker : Component {};

Ref<Component> NewHost() { return SceneObject::Create("host")->AddComponent<Marker>(); }

TEST(Hierarchy, TheTwoSearchesDifferInOrder) {
  const auto root = SceneObject::Create("root");
  const auto deep = SceneObject::Create("x", SceneObject::Create("a", root)), near = SceneObject::Create("x", root);
  // The first search goes down into a before it looks at the next child of root; the second finds
  // the direct child first.
  EXPECT_EQ(FindChildRecursive(root, "x"), deep);
  EXPECT_EQ(TransformExtensions::FindRecursive(root, "x"), near);

  const auto own = root->AddComponent<Marker>(), below = deep->AddComponent<Marker>();
  root->SetActive(false);
  EXPECT_EQ(GetComponentR<Marker>(root), below);
  EXPECT_THAT([&] { FindPos(own, "nobody"); }, ThrowsMessage<Exception>(StrEq("Child not found nobody")));

  TransformExtensions::DestroyChildren(root);
  EXPECT_FALSE(root->child_count() || GetComponentR<Marker>(root));
  test::RunFrames(1);
  EXPECT_FALSE(deep || near);
}

TEST(Renderers, HidingReachesInactiveObjectsButSortingDoesNot) {
  const auto root = SceneObject::Create("root");
  const auto active = SceneObject::Create("active", root)->AddComponent<SpriteRenderer>();
  const auto inactive = SceneObject::Create("inactive", root)->AddComponent<SpriteRenderer>();
  inactive->object()->SetActive(false);
  active->sorting_order = 2;

  // The given order is added to the renderer's own: 2 + 1 gives 3. The inactive renderer keeps its
  // layer.
  SetSpriteLayerToAllChilds(root, "UI", 1);
  EXPECT_EQ(Format("{0} {1}, {2}", active->sorting_layer, active->sorting_order, inactive->sorting_layer),
            "UI 3, Default");
  SetVisible(root, false);
  EXPECT_FALSE(active->enabled() || inactive->enabled());
}

TEST(AnimationTransition, StopsShortOfTheEndAndTakesAZeroTime) {
  const auto host = NewHost();
  const auto object = host->object();
  object->set_position({0, 0, 5});
  Frame::Run(0.2f);
  const RoutineHandle flight = host->StartRoutine(AnimationTransition{.time = 0.5f}.Play(object, {0, 0}, {10, 0}));
  std::vector<float> xs;
  // Steps of 0.2 over 0.5 seconds give 0, 4 and 8; at 0.6 the flight is over before a fourth
  // sample. Adding z shows in the same numbers that the depth of 5 was reset to 0.
  for (; flight.is_running(); Frame::Run(0.2f)) xs.push_back(object->position().x + object->position().z);
  EXPECT_THAT(xs, ElementsAre(0, FloatEq(4), FloatEq(8)));

  EXPECT_FALSE(host->StartRoutine(AnimationTransition{}.Play(object, {0, 0}, {3, 4}, kOne, kZero)).is_running());
  EXPECT_EQ(object->position() + object->local_scale(), Vec3(3, 4, 0));
}

TEST(Waits, WaitForStartsOverAndWaitUntilTimesOut) {
  const auto host = NewHost();
  const auto runner = RoutineMultiRunner::Instantiate(host);
  // The condition fails in frame 20, which starts the 0.49 seconds again and puts the end at frame
  // 51. The other wait gives up after 0.2 seconds, so it does not decide the result.
  runner->Run(Utils::WaitFor([] { return Time::frame_count() != 20; }, 0.49f));
  runner->Run(Utils::WaitUntil([] { return false; }, 0.2f));
  const RoutineHandle both = host->StartRoutine(runner->WaitAndRelease());
  ASSERT_TRUE(test::RunUntil([&] { return !both.is_running(); }));
  EXPECT_EQ(Time::frame_count(), 51);
  EXPECT_THROW(runner->Run({}), Exception);

  // The released runner serves the next host, and one that never ran anything is released at once.
  const auto other_host = NewHost();
  const auto again = RoutineMultiRunner::Instantiate(other_host);
  EXPECT_EQ(again, runner);
  again->Run(Utils::WaitUntil([] { return false; }, 0.1f));
  EXPECT_TRUE(other_host->StartRoutine(again->WaitAndRelease()).is_running());
  // The recycled runner is still busy for the other host, so this one is a different object.
  const auto idle = RoutineMultiRunner::Instantiate(host);
  EXPECT_NE(idle, runner);
  EXPECT_FALSE(host->StartRoutine(idle->WaitAndRelease()).is_running());
}

TEST(Values, ColoursNamesVersionsStampsAndStreams) {
  EXPECT_EQ(ColorUtil::ParseHEX("#0xFF8000"), Color::FromBytes(255, 128, 0));
  EXPECT_THAT([] { ColorUtil::ParseHEX("#FFF"); }, ThrowsMessage<Exception>(StrEq("FFF is not a valid color string.")));
  EXPECT_TRUE(StringExtensions::CheckOnlyLettersAndDigits("Мурка2"));
  // Cyrillic counts as letters above; here an underscore, a space, an emoji and a byte that is not
  // valid UTF-8 are each refused.
  for (const char* name : {"a_b", "a b", "🐱", "\xFF"}) EXPECT_FALSE(StringExtensions::CheckOnlyLettersAndDigits(name));

  int32_t major = 0, minor = 0, patch = 0;
  EXPECT_TRUE(Extensions::ExtractVersion("1.2", major, minor, patch) && minor == 2);
  EXPECT_TRUE(!Extensions::ExtractVersion("7.x.3", major, minor, patch) && major == 7 && patch == 0);

  EXPECT_EQ(GameExtensions::ToStamp(GameExtensions::DateTime()), 0);
  // Stamps are rounded to milliseconds, negative ones too: the odd 0.4 ms is dropped here, and
  // 1234.5678 becomes 1234.568 below.
  EXPECT_DOUBLE_EQ(GameExtensions::ToStamp(GameExtensions::ToDate(-86400.0004)), -86400);
  EXPECT_DOUBLE_EQ(GameExtensions::ToStamp(GameExtensions::ToDate(1234.5678)), 1234.568);

  std::stringstream source(std::string(20000, 'x')), copy;
  EXPECT_EQ(Extensions::CopyTo(source.ignore(5), copy), 19995);
  EXPECT_EQ(copy.view().size(), 19995u);
}

}  // namespace
}  // namespace mochi
