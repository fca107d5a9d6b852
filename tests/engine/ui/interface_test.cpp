#include "core/prelude.h"
#include "desktop/fonts/ttf_font.h"
#include "engine/animation/animator.h"
#include "engine/input/input_feed.h"
#include "engine/input/pointer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/layout/fitters.h"
#include "engine/ui/text/label.h"
#include "engine/ui/text/text_layout.h"
#include "support/frames.h"
#include "support/test_assets.h"

namespace engine {
namespace {

class Interface : public testing::Test {
 protected:
  Interface() {
    desktop::InstallFonts();
    test::MountContent();
  }

  static void Show(std::string_view yaml) {
    test::Spawn(yaml);
    test::RunFrames(1);
  }
  template <class T>
  static Ref<T> Get(std::string_view name) {
    return Scene::Find(name)->GetComponent<T>();
  }
  static Vec2 PlaceOf(std::string_view name) { return *Pointer::PlaceOf(*Scene::Find(name)); }

  static void Drag(Vec2 from, Vec2 to) {
    InputFeed::MovePointer(from);
    InputFeed::Press();
    for (int step = 0; step <= 8; ++step) {
      test::RunFrames(1);
      InputFeed::MovePointer(Lerp(from, to, step / 8.0f));
    }
    test::RunFrames(1);
    InputFeed::Release();
    test::RunFrames(2);
  }
  static void Tap(Vec2 point) { Drag(point, point); }

  void Listen(const std::string& name) {
    Get<Button>(name)->on_click.Subscribe(NoOwner(), [this, name] { clicks += name + ' '; });
  }

  std::string clicks;
};

TEST_F(Interface, ACanvasExpandsToTheWindowAndAnchorsFollow) {
  Show("{Canvas: , /corner: {anchor: TopRight, at: [-10, -10], size: [100, 50]}}");
  const std::pair<Vec2, float> kScales[] = {{{1334, 750}, 1}, {{667, 750}, 0.5f}, {{3000, 1500}, 2}};
  for (const auto& [screen, scale] : kScales) {
    Screen::Resize(screen.x, screen.y);
    test::RunFrames(1);
    const Rect shown = Get<RectTransform>("corner")->screen_rect();
    EXPECT_LT(Distance(shown.max, screen - 10 * scale) + Distance(shown.size(), Vec2(100, 50) * scale), 0.01f)
        << screen.x;
  }

  const auto corner = Get<RectTransform>("corner");
  corner->owner().Move({-20, 0, 0});
  EXPECT_NEAR(corner->anchored_position().x, -20, 0.01);
}

// Only the outermost canvas follows the window: one inside it keeps its own rectangle there.
TEST_F(Interface, ACanvasInsideAnotherIsLaidOutWithinIt) {
  Show(
      "{Canvas: , /panel: {anchor: TopRight, at: [-10, -10], size: [100, 50], "
      "/inner: {Canvas: 2, anchor: Center, size: [40, 20]}}}");
  Screen::Resize(667, 750);
  test::RunFrames(1);
  const Ref<Canvas> inner = Get<Canvas>("inner"), outer = Scene::Find("panel")->parent()->GetComponent<Canvas>();
  EXPECT_TRUE(outer->is_root());
  EXPECT_FALSE(inner->is_root());
  EXPECT_EQ(Canvas::RootOf(inner->owner()), outer.get());
  EXPECT_NEAR(Get<RectTransform>("inner")->screen_rect().size().x, 20, 0.01);
  EXPECT_NEAR(inner->scale_factor(), 0.5, 1e-6);
}

TEST_F(Interface, AClickGoesToTheFrontmostThatAdmitsIt) {
  Show(R"(
    /high: {Canvas: 5, CanvasGroup: , /front: {extends: kit/button, scale: [1, 1, 0]}}
    /low: {Canvas: 1, /first: kit/button, /second: kit/button})");
  for (const char* name : {"front", "first", "second"}) Listen(name);
  const Vec2 middle = Screen::size() / 2.0f;

  Tap(middle);
  Get<Button>("front")->set_interactable(false);
  Tap(middle);
  Get<CanvasGroup>("high")->blocks_pointer = false;
  Tap(middle);
  Drag(middle, {5, 5});
  EXPECT_EQ(clicks, "front second ");
  EXPECT_FALSE(Get<Button>("second")->is_pressed());
}

TEST_F(Interface, AHiddenWindowBlocksNothing) {
  Show("{Canvas: , /behind: kit/button, /window: kit/window}");
  Listen("behind");
  Tap(PlaceOf("behind"));
  EXPECT_EQ(clicks, "behind ");

  Get<Animator>("window")->SetBool("show", true);
  test::RunSeconds(0.5f);
  Tap(PlaceOf("behind"));
  EXPECT_EQ(clicks, "behind ");
}

TEST_F(Interface, APressAndReleaseThatArriveTogetherStillClick) {
  Show("{Canvas: , /ok: kit/button}");
  Listen("ok");
  InputFeed::MovePointer(PlaceOf("ok"));
  InputFeed::Press();
  InputFeed::Release();
  InputFeed::MovePointer({0, 0});
  test::RunFrames(3);
  EXPECT_EQ(clicks, "ok ");
}

// What lies under a resting pointer is found when it is asked for, as of the frame that asks; while a button is down it
// is found as the frame's events go by.
TEST_F(Interface, ThePointerTellsWhatLiesUnderItAsOfThisFrame) {
  Show("{Canvas: , /ok: kit/button, /other: {extends: kit/button, at: [0, 200]}}");
  const auto hovers = [](std::string_view name) {
    return std::ranges::any_of(Pointer::current().hovered,
                               [&](const Link<SceneObject>& hovered) { return hovered && hovered->name() == name; });
  };
  InputFeed::MovePointer(PlaceOf("ok"));
  test::RunFrames(1);
  EXPECT_TRUE(hovers("ok"));
  Scene::Find("ok")->SetActive(false);
  test::RunFrames(1);
  EXPECT_FALSE(hovers("ok"));
  EXPECT_FALSE(Pointer::IsOverInterface());

  Listen("other");
  InputFeed::MovePointer(PlaceOf("other"));
  InputFeed::Press();
  test::RunFrames(1);
  EXPECT_EQ(Pointer::current().press_hit.object->name(), "other");
  InputFeed::Release();
  test::RunFrames(1);
  EXPECT_EQ(clicks, "other ");
}

TEST_F(Interface, ANewParentKeepsTheAnchoredPositionOrTheWorldOne) {
  Show("{Canvas: , /a: {size: 100, /item: {anchor: Right, at: [-5, 0], size: 10}}, /b: {size: 300, at: [40, 0]}}");
  const auto item = Get<RectTransform>("item");
  item->owner().SetParent(Scene::Find("b"), Keep::Local);
  EXPECT_EQ(item->anchored_position(), Vec2(-5, 0));
  EXPECT_EQ(item->owner().local_position().x, 145);

  item->owner().SetParent(Scene::Find("a"), Keep::World);
  EXPECT_NEAR(item->anchored_position().x, 135, 0.01);
  Get<RectTransform>("a")->set_size({200, 100});
  EXPECT_NEAR(item->owner().local_position().x, 235, 0.01);
}

TEST_F(Interface, AListScrollsInsteadOfClickingAndHidesWhatIsOutside) {
  Show("{Canvas: , /box: {extends: kit/list, //list/item(1..9): kit/button}}");
  Listen("item2");
  Listen("item5");
  Tap(PlaceOf("item5"));
  Drag(PlaceOf("item2"), PlaceOf("item2") + Vec2(0, 30));
  EXPECT_EQ(clicks, "");
  EXPECT_LT(Get<ScrollView>("box")->normalized_position().y, 1);

  Get<ScrollView>("box")->StopMovement();
  Get<ScrollView>("box")->set_vertical_position(0.5f);
  Tap(PlaceOf("item5"));
  EXPECT_EQ(clicks, "item5 ");
}

TEST_F(Interface, ControlsTakeTheirInput) {
  Show(R"(
    Canvas:
    /slider: {extends: kit/slider, at: [0, 200]}
    /tabs: {extends: kit/tabs, /tab(1..2): kit/tab}
    /input: {extends: kit/input, at: [0, -200], InputField: {limit: 4}})");
  Drag(PlaceOf("slider"), PlaceOf("slider") + Vec2(400, 90));
  EXPECT_EQ(Get<Slider>("slider")->value(), 1);

  for (const char* tab : {"tab1", "tab2", "tab2"}) Tap(PlaceOf(tab));
  EXPECT_TRUE(!Get<Toggle>("tab1")->is_on() && Get<Toggle>("tab2")->is_on());

  Tap(PlaceOf("input"));
  InputFeed::Type("Мурзик");
  InputFeed::Press(Key::Backspace);
  test::RunFrames(2);
  EXPECT_EQ(Get<InputField>("input")->text(), "Мур");
}

TEST_F(Interface, PointerEventsReachCollidersBehindTheInterface) {
  struct Clickable : Component, IPointerClickHandler {
    void OnPointerClick(const PointerEvent& event) override { depths.push_back(event.hit.point.z); }
    std::vector<float> depths;
  };
  Show(R"(
    /camera: {position: [0, 0, -10], Camera: }
    /toy: {/body: {BoxCollider: {size: 2}}}
    /canvas: {Canvas: , /cover: {size: 20, HitArea: }})");
  const auto toy = Scene::Find("toy")->AddComponent<Clickable>();
  Tap(PlaceOf("body"));
  Tap(PlaceOf("body") + Vec2(30, 0));
  EXPECT_THAT(toy->depths, testing::ElementsAre(testing::FloatNear(-1, 1e-3)));
}

// The layout passes by what lays nothing out, until the scene's shape changes. Each change is made to a tree laid out
// for a while, and then to a fresh copy that is laid out after it, and both must come out alike.
TEST_F(Interface, ALayoutThatPassesByStillPartsStillLaysOutWhatChanged) {
  constexpr std::string_view kTree = R"(
    Canvas:
    /row: {anchor: Top, at: [0, -40], size: [600, 60], RowLayout: 10,
      /first: {size: [10, 40], Label: {text: one, size: 30}, SizeFitter: Width},
      /second: {size: [10, 40], Label: {text: two, size: 30}, SizeFitter: Width}}
    /panel: {anchor: Left, at: [200, 0], size: [300, 200],
      /holder: {/item: {anchor: TopRight, at: [-5, -5], size: 20}}}
    /other: {anchor: Right, at: [-200, 0], size: [100, 100]}
    /window: {active: false, size: [400, 300],
      /title: {anchor: Top, size: [10, 40], Label: {text: hello, size: 30}, SizeFitter: Width},
      /body: {anchor: Fill, inset: 20}})";
  const auto find = [](SceneObject& root, std::string_view path) { return root.Find(path); };
  const auto rect_of = [&](SceneObject& root, std::string_view path) -> RectTransform& {
    return RectTransform::Of(*find(root, path));
  };
  struct Case {
    const char* change;
    std::function<void(SceneObject&)> make;
  };
  const Case kCases[] = {
      {"a text in a row",
       [&](SceneObject& root) { find(root, "row/first")->GetComponent<Label>()->set_text("a longer one"); }},
      {"a window opens", [&](SceneObject& root) { find(root, "window")->SetActive(true); }},
      {"the screen's size", [](SceneObject&) { Screen::Resize(800, 750); }},
      {"a plain object moves under another",
       [&](SceneObject& root) { find(root, "panel/holder")->SetParent(find(root, "other"), Keep::Local); }},
      {"a still part's size",
       [&](SceneObject& root) {
         rect_of(root, "panel").set_size({150, 120});
       }},
      {"an item joins the row", [&](SceneObject& root) { test::Spawn("{size: [70, 40]}", find(root, "row")); }},
      {"an element enabled",
       [&](SceneObject& root) {
         find(root, "row/second")->GetComponent<SizeFitter>()->set_enabled(false);
         test::RunFrames(1);
         rect_of(root, "row/second").set_size({10, 40});
         find(root, "row/second")->GetComponent<SizeFitter>()->set_enabled(true);
       }},
  };
  const char* kParts[] = {"row/first",         "row/second",   "panel",       "panel/holder/item",
                          "other/holder/item", "window/title", "window/body", "row"};
  const auto corners = [&](SceneObject& root) {
    std::vector<std::array<Vec3, 4>> all;
    for (const char* part : kParts) {
      if (const Ref<SceneObject> found = find(root, part)) all.push_back(RectTransform::Of(*found).world_corners());
    }
    return all;
  };
  for (const Case& one : kCases) {
    Screen::Resize(1334, 750);
    const Ref<SceneObject> laid = test::Spawn(kTree);
    test::RunFrames(3);
    EXPECT_NE(rect_of(*laid, "panel").still_as_of(), 0u) << one.change;
    EXPECT_EQ(rect_of(*laid, "row").still_as_of(), 0u) << one.change;
    one.make(*laid);
    test::RunFrames(1);
    const auto after_change = corners(*laid);
    laid->DestroyNow();

    const Ref<SceneObject> fresh = test::Spawn(kTree);
    one.make(*fresh);
    test::RunFrames(2);
    const auto laid_afresh = corners(*fresh);
    fresh->DestroyNow();
    ASSERT_EQ(after_change.size(), laid_afresh.size()) << one.change;
    for (size_t i = 0; i < after_change.size(); ++i) {
      for (int corner = 0; corner < 4; ++corner) {
        EXPECT_LT(Distance(after_change[i][corner], laid_afresh[i][corner]), 0.01f) << one.change << ", part " << i;
      }
    }
  }
}

TEST_F(Interface, ALabelWrapsShrinksAndLeavesItsTagsUnseen) {
  Show("{Canvas: , /text: {size: [200, 80], Label: {size: 30}}}");
  const auto label = Get<Label>("text");
  label->set_text("one two");
  const Vec2 plain = label->preferred_size();
  label->set_text("<color=#FF0000>one</color> two");
  EXPECT_EQ(label->preferred_size(), plain);
  EXPECT_EQ(label->preferred_size(plain.x - 1).y, 2 * plain.y);

  label->set_text("Съешь же ещё этих мягких французских булок 🥐");
  EXPECT_LT(label->layout().font_size, 30);
  EXPECT_TRUE(label->layout().size.x <= 200.1f && label->layout().size.y <= 80.1f);
}

}  // namespace
}  // namespace engine
