/*
 * Tests the interface from the outside: a tree is spawned from text, pointer and key events are
 * fed in, frames are run, and the test then reads clicks, values or rectangles. Show, Drag and Tap
 * run the frames they need, because input and layout take effect only as frames pass. Some later
 * tests watch ObjectsLaidOut, a running count, to tell whether a frame did layout work, and one
 * compares partial layout with whole layout change by change. Screen size, translator and the
 * whole-layout switch are shared state, which that comparison sets anew for each run.
 */
#include <tuple>

#include "core/prelude.h"
#include "desktop/fonts/ttf_font.h"
#include "engine/animation/animator.h"
#include "engine/input/input_feed.h"
#include "engine/input/pointer.h"
#include "engine/reflect/float_property.h"
#include "engine/reflect/json.h"
#include "engine/render/draw_list.h"
#include "engine/render/rendering.h"
#include "engine/render/screen.h"
#include "engine/render/view.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/layout/fitters.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/text/label.h"
#include "engine/ui/text/text_layout.h"
#include "support/frames.h"
#include "support/test_assets.h"

namespace engine {
namespace {

// A new fixture is built for each test, so clicks starts empty. Fonts and content are installed in
// the constructor, before a test can show anything that uses them.
class Interface : public testing::Test {
 protected:
  Interface() {
    desktop::InstallFonts();
    test::MountContent();
  }

  // The frame run here gives the new tree its first layout, so rectangles and pointer places can
  // be asked for right after the call.
  static void Show(std::string_view yaml) {
    test::Spawn(yaml);
    test::RunFrames(1);
  }
  template <class T>
  static Ref<T> Get(std::string_view name) {
    return Scene::Find(name)->GetComponent<T>();
  }
  // The named object must exist and have a place on the screen, since both results are
  // dereferenced.
  static Vec2 PlaceOf(std::string_view name) { return *Pointer::PlaceOf(*Scene::Find(name)); }

  // Runs a frame before each move, so the press is seen at the starting point before the pointer
  // leaves it. Step 0 stays there and step 8 reaches the end: a drag of 400 advances 50 a frame.
  // One more frame sees the last move before the release, and two follow it so that its effects
  // have arrived when the call returns.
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
  // With both ends equal the pointer never moves while it is down, so the press counts as a click
  // and not as a drag.
  static void Tap(Vec2 point) { Drag(point, point); }

  void Listen(const std::string& name) {
    // The name is captured by copy because the handler runs long after this call has returned. The
    // space after each name keeps the record readable as an ordered list, such as "front second ".
    Get<Button>(name)->on_click.Subscribe(NoOwner(), [this, name] { clicks += name + ' '; });
  }

  std::string clicks;
};

TEST_F(Interface, ACanvasExpandsToTheWindowAndAnchorsFollow) {
  Show("{Canvas: , /corner: {anchor: TopRight, at: [-10, -10], size: [100, 50]}}");
  // The scale is the smaller of width / 1334 and height / 750: 667 by 750 gives min(0.5, 1) = 0.5,
  // and 3000 by 1500 gives min(2.25, 2) = 2.
  const std::pair<Vec2, float> kScales[] = {{{1334, 750}, 1}, {{667, 750}, 0.5f}, {{3000, 1500}, 2}};
  for (const auto& [screen, scale] : kScales) {
    Screen::Resize(screen.x, screen.y);
    test::RunFrames(1);
    const Rect shown = Get<RectTransform>("corner")->screen_rect();
    // Margin and size both scale. At 0.5 the corner ends 5 short of the window's top right and
    // measures 50 by 25.
    EXPECT_LT(Distance(shown.max, screen - 10 * scale) + Distance(shown.size(), Vec2(100, 50) * scale), 0.01f)
        << screen.x;
  }

  const auto corner = Get<RectTransform>("corner");
  // The last size in the loop leaves a scale of 2, so moving by -20 in the world is -10 in canvas
  // units, and the anchored position goes from -10 to -20.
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
  // The outer canvas sits on the spawned root, which the text gives no name, so it is reached as
  // the parent of the panel.
  const Ref<Canvas> inner = Get<Canvas>("inner"), outer = Scene::Find("panel")->parent()->GetComponent<Canvas>();
  EXPECT_TRUE(outer->is_root());
  EXPECT_FALSE(inner->is_root());
  EXPECT_EQ(Canvas::RootOf(inner->owner()), outer.get());
  // The outer scale of 0.5 applies once: 40 becomes 20. Had the inner canvas scaled itself to the
  // window as well, it would be 10.
  EXPECT_NEAR(Get<RectTransform>("inner")->screen_rect().size().x, 20, 0.01);
  EXPECT_NEAR(inner->scale_factor(), 0.5, 1e-6);
}

TEST_F(Interface, AClickGoesToTheFrontmostThatAdmitsIt) {
  // All three buttons lie over the middle of the screen. The canvas with 5 is in front of the one
  // with 1 although it comes first in the text, and second covers first as the later sibling. A z
  // scale of 0 must not keep front from being hit.
  Show(R"(
    /high: {Canvas: 5, CanvasGroup: , /front: {extends: kit/button, scale: [1, 1, 0]}}
    /low: {Canvas: 1, /first: kit/button, /second: kit/button})");
  for (const char* name : {"front", "first", "second"}) Listen(name);
  const Vec2 middle = Screen::size() / 2.0f;

  Tap(middle);
  // A button that is not interactable still takes the tap, so this one reaches nobody. Only when
  // the group stops blocking the pointer does a tap fall through to second.
  Get<Button>("front")->set_interactable(false);
  Tap(middle);
  Get<CanvasGroup>("high")->blocks_pointer = false;
  Tap(middle);
  // The press lands on second but the release does not, so there is no click, and the button must
  // not stay pressed.
  Drag(middle, {5, 5});
  EXPECT_EQ(clicks, "front second ");
  EXPECT_FALSE(Get<Button>("second")->is_pressed());
}

TEST_F(Interface, AHiddenWindowBlocksNothing) {
  Show("{Canvas: , /behind: kit/button, /window: kit/window}");
  Listen("behind");
  // The window lies over the button as the later sibling, but as long as it is hidden the tap goes
  // through.
  Tap(PlaceOf("behind"));
  EXPECT_EQ(clicks, "behind ");

  Get<Animator>("window")->SetBool("show", true);
  // Gives the opening animation time to play; after that the same tap is stopped by the window and
  // the record does not grow.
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
  // This move comes before any frame has run, so the click can only be right if press and release
  // are judged where the pointer was when each was fed in.
  InputFeed::MovePointer({0, 0});
  test::RunFrames(3);
  EXPECT_EQ(clicks, "ok ");
}

// What lies under a resting pointer is found when it is asked for, as of the frame that asks; while a button is down it
// is found as the frame's events go by.
TEST_F(Interface, ThePointerTellsWhatLiesUnderItAsOfThisFrame) {
  Show("{Canvas: , /ok: kit/button, /other: {extends: kit/button, at: [0, 200]}}");
  const auto hovers = [](std::string_view name) {
    // A link is tested before use, since the object it points to may be gone.
    return std::ranges::any_of(Pointer::current().hovered,
                               [&](const Link<SceneObject>& hovered) { return hovered && hovered->name() == name; });
  };
  InputFeed::MovePointer(PlaceOf("ok"));
  test::RunFrames(1);
  EXPECT_TRUE(hovers("ok"));
  Scene::Find("ok")->SetActive(false);
  // The pointer has not moved. The change comes from the object beneath it being switched off.
  test::RunFrames(1);
  EXPECT_FALSE(hovers("ok"));
  EXPECT_FALSE(Pointer::IsOverInterface());

  Listen("other");
  InputFeed::MovePointer(PlaceOf("other"));
  InputFeed::Press();
  test::RunFrames(1);
  // Read while the button is still down, before the release turns the press into a click.
  EXPECT_EQ(Pointer::current().press_hit.object->name(), "other");
  InputFeed::Release();
  test::RunFrames(1);
  EXPECT_EQ(clicks, "other ");
}

TEST_F(Interface, ANewParentKeepsTheAnchoredPositionOrTheWorldOne) {
  Show("{Canvas: , /a: {size: 100, /item: {anchor: Right, at: [-5, 0], size: 10}}, /b: {size: 300, at: [40, 0]}}");
  const auto item = Get<RectTransform>("item");
  // Keeping the local placement keeps the offset of -5 from the right edge. That edge is at 150 in
  // b, so the item lands at 145.
  item->owner().SetParent(Scene::Find("b"), Keep::Local);
  EXPECT_EQ(item->anchored_position(), Vec2(-5, 0));
  EXPECT_EQ(item->owner().local_position().x, 145);

  // The item's place is 40 + 145 = 185 as seen from the canvas. The right edge of a is at 50, so
  // the offset that keeps it there is 185 - 50 = 135.
  item->owner().SetParent(Scene::Find("a"), Keep::World);
  EXPECT_NEAR(item->anchored_position().x, 135, 0.01);
  // The edge moves out to 100 and the offset stays, so the item follows to 100 + 135 = 235.
  Get<RectTransform>("a")->set_size({200, 100});
  EXPECT_NEAR(item->owner().local_position().x, 235, 0.01);
}

TEST_F(Interface, AListScrollsInsteadOfClickingAndHidesWhatIsOutside) {
  Show("{Canvas: , /box: {extends: kit/list, //list/item(1..9): kit/button}}");
  Listen("item2");
  Listen("item5");
  // At the top of the list item5 is outside the visible part, so tapping its place must not click
  // it.
  Tap(PlaceOf("item5"));
  // The press starts on a button, but after 30 of travel the drag belongs to the list: it scrolls
  // away from the top, where the position is 1, and the button gets no click.
  Drag(PlaceOf("item2"), PlaceOf("item2") + Vec2(0, 30));
  EXPECT_EQ(clicks, "");
  EXPECT_LT(Get<ScrollView>("box")->normalized_position().y, 1);

  // Ends the motion left over from the drag, which could otherwise carry the list on after the
  // position is set. At 0.5 the middle one of nine items is in view.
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
  // The drag ends 90 off the slider's line, and the slider still follows it all the way to 1.
  Drag(PlaceOf("slider"), PlaceOf("slider") + Vec2(400, 90));
  EXPECT_EQ(Get<Slider>("slider")->value(), 1);

  // Tapping the tab that is already on leaves it on instead of switching it off.
  for (const char* tab : {"tab1", "tab2", "tab2"}) Tap(PlaceOf(tab));
  EXPECT_TRUE(!Get<Toggle>("tab1")->is_on() && Get<Toggle>("tab2")->is_on());

  Tap(PlaceOf("input"));
  // The limit counts letters and not bytes: of six letters four are kept, eight bytes in UTF-8,
  // and Backspace takes off one whole letter, which leaves three.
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
  // The collider is on the child body and the handler on its parent, so the click has to travel up
  // from the object that was hit.
  const auto toy = Scene::Find("toy")->AddComponent<Clickable>();
  Tap(PlaceOf("body"));
  // The cover reaches 10 from the middle and stops the first tap. The second, 30 to the side,
  // passes it and hits the near face of the box, which is 2 deep around z = 0 and so lies at z =
  // -1.
  Tap(PlaceOf("body") + Vec2(30, 0));
  EXPECT_THAT(toy->depths, testing::ElementsAre(testing::FloatNear(-1, 1e-3)));
}

// The layout passes by what has not asked for it since it was last laid out. Each change is made to a tree laid out
// for a while, once so and once with the whole tree laid out in every frame, and the frame after it must show the same.
TEST_F(Interface, ALayoutThatPassesByStillPartsShowsEachChangeAsAWholeLayoutDoes) {
  // Each branch depends on layout in another way: a row with texts that set their own width, a
  // plain object between two rectangles, a window that starts switched off, a row nested in a
  // scrolled column, a grid that sets its height, and a slider that places its parts.
  constexpr std::string_view kTree = R"(
    Canvas:
    /row: {anchor: Top, at: [0, -40], size: [600, 60], RowLayout: 10,
      /first: {size: [10, 40], Label: {text: one, size: 30}, SizeFitter: Width},
      /second: {size: [10, 40], Label: {text: two, size: 30}, SizeFitter: Width},
      /spare: {size: [10, 40], LayoutItem: {grow: 1}},
      /more: {size: [10, 40], LayoutItem: {grow: 0}}}
    /panel: {anchor: Left, at: [200, 0], size: [300, 200],
      /holder: {/item: {anchor: TopRight, at: [-5, -5], size: 20}},
      /picture: {anchor: Bottom, size: [10, 10], AspectFitter: {ratio: 2}}}
    /other: {anchor: Right, at: [-200, 0], size: [100, 100]}
    /window: {active: false, size: [400, 300],
      /title: {anchor: Top, size: [10, 40], Label: {text: hello, size: 30}, SizeFitter: Width},
      /body: {anchor: Fill, inset: 20}}
    /scroll: {anchor: Bottom, at: [0, 120], size: [300, 200], ScrollView: {content: items, thumb: thumb},
      /viewport: {anchor: Fill,
        /items: {anchor: FillTop, SizeFitter: Height, ColumnLayout: {spacing: 4, stretch: true},
          /a: {size: [10, 90], /price: {anchor: Bottom, size: [200, 30], RowLayout: 4,
            /coin: {size: [30, 30]}, /cost: {size: [10, 30], Label: {text: "12", size: 24}, SizeFitter: Width}}},
          /b: {size: [10, 90]}, /c: {size: [10, 90], active: false}, /d: {size: [10, 90]}, /e: {size: [10, 90]}}},
      /bar: {anchor: FillRight, size: [6, 0], /thumb: {anchor: Fill}}}
    /grid: {anchor: TopLeft, at: [150, -150], size: [260, 10], SizeFitter: Height, GridLayout: {cell_size: [60, 60]},
      /g1: {size: 10}, /g2: {size: 10}, /g3: {size: 10}, /g4: {size: 10}, /g5: {size: 10}}
    /volume: {anchor: BottomLeft, at: [200, 40], size: [300, 40], Slider: {fill: fill, handle: handle},
      /track: {anchor: Fill, /fill: {anchor: Fill}, /handle: {size: 30}}})";
  const auto find = [](SceneObject& root, std::string_view path) { return root.Find(path); };
  const auto rect_of = [&](SceneObject& root, std::string_view path) -> RectTransform& {
    return RectTransform::Of(*find(root, path));
  };
  const auto label_of = [&](SceneObject& root, std::string_view path) {
    return find(root, path)->GetComponent<Label>();
  };
  struct Case {
    const char* change;
    std::function<void(SceneObject&)> make;
  };
  // Each case changes the live tree and leaves the last frame to play, so what is compared is the
  // very first frame after the change. A new case must use paths that exist in kTree.
  const Case kCases[] = {
      {"a text in a row", [&](SceneObject& root) { label_of(root, "row/first")->set_text("a longer one"); }},
      {"a text in a row in a list",
       [&](SceneObject& root) { label_of(root, "scroll/viewport/items/a/price/cost")->set_text("12,345"); }},
      {"the language",
       [](SceneObject&) { Label::SetTranslator([](const std::string& english) { return english + english; }); }},
      {"a font size set by code", [&](SceneObject& root) { label_of(root, "row/second")->font_size = 40; }},
      {"a font size driven by a clip",
       [&](SceneObject& root) { FloatProperty::Find(*label_of(root, "row/second"), "size").Set(Vec4(44)); }},
      {"a row's spacing from a source",
       [&](SceneObject& root) {
         OverwriteFields(*find(root, "row")->GetComponent<RowLayout>(), ParseJson(R"({"spacing": 30})"));
       }},
      {"a grid's cells",
       [&](SceneObject& root) { find(root, "grid")->GetComponent<GridLayout>()->cell_size = {80, 50}; }},
      {"a fitter's bounds",
       [&](SceneObject& root) { find(root, "row/first")->GetComponent<SizeFitter>()->max = {40, 100}; }},
      {"a window opens", [&](SceneObject& root) { find(root, "window")->SetActive(true); }},
      {"a part changed while it was off, then on",
       [&](SceneObject& root) {
         label_of(root, "window/title")->set_text("a longer title");
         // Lets a frame pass while the title is off, so the change has to be remembered until the
         // window opens.
         test::RunFrames(1);
         find(root, "window")->SetActive(true);
       }},
      {"an item shows in a list", [&](SceneObject& root) { find(root, "scroll/viewport/items/c")->SetActive(true); }},
      {"an item leaves a list", [&](SceneObject& root) { find(root, "scroll/viewport/items/b")->Destroy(); }},
      {"an item gone at once", [&](SceneObject& root) { find(root, "scroll/viewport/items/d")->DestroyNow(); }},
      {"an item moved among its siblings", [&](SceneObject& root) { find(root, "row/first")->SetAsLastSibling(); }},
      {"an item moved by code", [&](SceneObject& root) { find(root, "grid/g2")->set_local_position({5, 5, 0}); }},
      {"an object moved where nothing places it",
       [&](SceneObject& root) { find(root, "panel/holder/item")->set_local_position({5, 5, 0}); }},
      {"an item's anchors", [&](SceneObject& root) { rect_of(root, "row/spare").set_anchor_max({1, 1}); }},
      {"a scroll",
       [&](SceneObject& root) { root.Find("scroll")->GetComponent<ScrollView>()->set_vertical_position(0.25f); }},
      {"a list's content moved",
       [&](SceneObject& root) { find(root, "scroll/viewport/items")->set_local_position({0, 60, 0}); }},
      {"a list's content scaled",
       [&](SceneObject& root) { find(root, "scroll/viewport/items")->set_local_scale({1, 0.5f, 1}); }},
      {"the screen's size", [](SceneObject&) { Screen::Resize(800, 750); }},
      {"a plain object moves under another",
       [&](SceneObject& root) { find(root, "panel/holder")->SetParent(find(root, "other"), Keep::Local); }},
      {"a still part's size", [&](SceneObject& root) { rect_of(root, "panel").set_size({150, 120}); }},
      {"an item joins the row", [&](SceneObject& root) { test::Spawn("{size: [70, 40]}", find(root, "row")); }},
      {"an item's growth", [&](SceneObject& root) { find(root, "row/more")->GetComponent<LayoutItem>()->grow = 1; }},
      {"an item's wishes removed",
       [&](SceneObject& root) { find(root, "row/spare")->GetComponent<LayoutItem>()->DestroyComponent(); }},
      {"a fitter's ratio",
       [&](SceneObject& root) { find(root, "panel/picture")->GetComponent<AspectFitter>()->ratio = 0.5f; }},
      {"a slider's value", [&](SceneObject& root) { find(root, "volume")->GetComponent<Slider>()->set_value(0.8f); }},
      {"a slider's range", [&](SceneObject& root) { find(root, "volume")->GetComponent<Slider>()->min = -1; }},
      {"an element enabled",
       [&](SceneObject& root) {
         find(root, "row/second")->GetComponent<SizeFitter>()->set_enabled(false);
         test::RunFrames(1);
         // The fitter is off, so this width of 10 stands until it is enabled again, and the next
         // frame has to fit the text anew.
         rect_of(root, "row/second").set_size({10, 40});
         find(root, "row/second")->GetComponent<SizeFitter>()->set_enabled(true);
       }},
  };
  using Corners = std::vector<std::pair<std::string, std::array<Vec3, 4>>>;
  // Lists inactive rectangles too, so that a part which differs only in being shown still counts.
  // Objects awaiting destruction are skipped. The path goes along because the two runs are matched
  // by position in the list.
  const auto corners = [](SceneObject& root) {
    Corners all;
    for (const Ref<RectTransform>& rect : root.GetComponentsInChildren<RectTransform>(Inactive::Include)) {
      if (!rect->owner().is_doomed()) all.emplace_back(rect->owner().path(), rect->world_corners());
    }
    return all;
  };
  // Runs one case on a fresh tree. Size and translator are reset first, because the cases that
  // change them leave them changed. The tree gets three frames to settle before the count is
  // taken, and the corners are copied out before the tree is destroyed at once, so nothing of it
  // remains for the next run.
  const auto play = [&](const Case& one, bool whole) {
    Canvas::lays_out_whole = whole;
    Screen::Resize(1334, 750);
    Label::SetTranslator(nullptr);
    const Ref<SceneObject> root = test::Spawn(kTree);
    test::RunFrames(3);
    const uint64_t laid_out = ObjectsLaidOut();
    test::RunFrames(1);
    // A still tree must leave the count unchanged. This is asked only of the partial layout, since
    // the whole one lays out every frame by design.
    if (!whole) EXPECT_EQ(ObjectsLaidOut(), laid_out) << one.change << ": a still tree is laid out";
    one.make(*root);
    test::RunFrames(1);
    Corners shown = corners(*root);
    root->DestroyNow();
    Canvas::lays_out_whole = false;
    return shown;
  };
  for (const Case& one : kCases) {
    const Corners marked = play(one, false);
    const Corners whole = play(one, true);
    // Both lists must be equally long before the loop below can use one index for the two.
    ASSERT_EQ(marked.size(), whole.size()) << one.change;
    for (size_t i = 0; i < marked.size(); ++i) {
      ASSERT_EQ(marked[i].first, whole[i].first) << one.change;
      for (int corner = 0; corner < 4; ++corner) {
        EXPECT_LT(Distance(marked[i].second[corner], whole[i].second[corner]), 0.01f)
            << one.change << ": " << marked[i].first;
      }
    }
  }
  // The translator is shared by all labels, so it is cleared for whatever runs next.
  Label::SetTranslator(nullptr);
}

// A part made after the frame's layout, such as a window opened at the end of a frame or between two frames, is laid
// out before anything paints it: a price shows its number beside its icon, and not under it.
TEST_F(Interface, APartMadeAfterTheFramesLayoutIsLaidOutBeforeItIsPainted) {
  Show("{Canvas: , /screen: {anchor: Fill}}");
  test::RunFrames(2);
  test::Spawn(R"({size: [190, 54], RowLayout: 6,
      /number: {size: [0, 54], Label: {text: "900", size: 42, wrap: false}, SizeFitter: {axes: Width, max: [140, 54]}},
      /icon: {size: 40}})",
              Scene::Find("screen"));
  // No frame runs between the spawn and this call, so collecting the drawing has to do the layout
  // itself.
  DrawList list;
  Rendering::Collect(View::Overlay(), list);
  const Rect number = Get<RectTransform>("number")->screen_rect(), icon = Get<RectTransform>("icon")->screen_rect();
  // The number starts 0 wide, so a width above 40 shows that its fitter has run, and a gap of 6 to
  // the icon shows that the row has used the new width.
  EXPECT_GT(number.width(), 40);
  EXPECT_NEAR(icon.min.x - number.max.x, 6, 0.01);

  // Once frames have laid out the new part, collecting again must add nothing to the count.
  test::RunFrames(2);
  const uint64_t laid_out = ObjectsLaidOut();
  Rendering::Collect(View::Overlay(), list);
  EXPECT_EQ(ObjectsLaidOut(), laid_out) << "what the frame has laid out is laid out again to be painted";
}

// A move is read by what places the object that moved, such as a line of items or a scroll view above it. Anywhere
// else, what the object drew moves with it, and nothing is laid out again.
TEST_F(Interface, AMoveIsLaidOutOnlyWhereSomethingPlacesWhatMoved) {
  Show(R"(
    Canvas:
    /bubble: {size: 190, CanvasGroup: , /cloud: {size: 190, Image: , Button: , /icon: {size: 90, Image: }}}
    /row: {anchor: Top, size: [600, 60], RowLayout: 10, /a: {size: [40, 40]}, /b: {size: [40, 40]}})");
  const struct {
    const char* move;
    std::function<void()> make;
    bool laid_out;
  } kMoves[] = {
      {"a picture in a plain rectangle", [] { Scene::Find("cloud")->Move({0, 3, 0}); }, false},
      {"a picture in a picture", [] { Scene::Find("icon")->set_local_scale({1.2f, 0.8f, 1}); }, false},
      {"an item of a row", [] { Scene::Find("b")->Move({0, 5, 0}); }, true},
  };
  for (const auto& one : kMoves) {
    // Lets the work left by the previous move finish, so that the count can grow only through the
    // move under test.
    test::RunFrames(2);
    const uint64_t before = ObjectsLaidOut();
    one.make();
    test::RunFrames(1);
    EXPECT_EQ(ObjectsLaidOut() > before, one.laid_out) << one.move;
  }
  // The row has put b back in line, undoing the shift of 5.
  EXPECT_EQ(Scene::Find("b")->local_position().y, Scene::Find("a")->local_position().y) << "The row lets an item stray";
}

TEST_F(Interface, ALabelWrapsShrinksAndLeavesItsTagsUnseen) {
  Show("{Canvas: , /text: {size: [200, 80], Label: {size: 30}}}");
  const auto label = Get<Label>("text");
  label->set_text("one two");
  const Vec2 plain = label->preferred_size();
  label->set_text("<color=#FF0000>one</color> two");
  EXPECT_EQ(label->preferred_size(), plain);
  // One unit less than the width of the whole text forces a break, and two lines are twice as high
  // as one.
  EXPECT_EQ(label->preferred_size(plain.x - 1).y, 2 * plain.y);

  label->set_text("Съешь же ещё этих мягких французских булок 🥐");
  // The text does not fit 200 by 80 at size 30, so the label lowers the size. The extra 0.1 below
  // allows for rounding.
  EXPECT_LT(label->layout().font_size, 30);
  EXPECT_TRUE(label->layout().size.x <= 200.1f && label->layout().size.y <= 80.1f);
}

// Russian type keeps a word of one letter, such as "в", with the word after it: the line breaks before it instead.
// Alone at a line's start, with no gap before it, it breaks after itself as any word does.
TEST_F(Interface, ARussianWordOfOneLetterStartsTheNextLineWithItsWord) {
  // Shrinking is off, so a text that is too wide has to break instead of getting smaller.
  Show("{Canvas: , /text: {size: [800, 200], Label: {size: 30, shrink: false}}}");
  const auto label = Get<Label>("text");
  // Makes the label just wide enough for head, with 2 to spare, and then sets the full text. Where
  // head ends is thus the last place the first line could reach.
  const auto wrap_at_the_width_of = [&](const std::string& head, const std::string& text) {
    label->set_text(head);
    Get<RectTransform>("text")->set_size({label->preferred_size().x + 2, 200});
    label->set_text(text);
  };
  const std::string text = "Мои книги всё ещё в коробках.";
  wrap_at_the_width_of("Мои книги всё ещё в", text);
  const float second_line = label->PointOf(text.find("коробках")).y;
  EXPECT_NE(label->PointOf(0).y, second_line);
  // The first line has room for the lone letter, so only the rule can have moved it down. The + 1
  // steps over the space in front of it; offsets are in bytes.
  EXPECT_EQ(label->PointOf(text.find(" в ") + 1).y, second_line);

  wrap_at_the_width_of("в", "в коробках");
  // The letter takes two bytes and the space one, so this compares offset 0 with offset 3, the
  // start of the next word.
  EXPECT_NE(label->PointOf(0).y, label->PointOf(std::string("в ").size()).y);
}

// A count stays with its unit: a line that would end between them breaks before the number instead.
TEST_F(Interface, ANumberStartsTheNextLineWithTheWordAfterIt) {
  Show("{Canvas: , /text: {size: [800, 200], Label: {size: 30, shrink: false}}}");
  const auto label = Get<Label>("text");
  // Each head ends in the bare number, so the number alone would still fit on the first line. The
  // first entry names the tuple type and the second takes it over.
  for (const auto& [head, text, number] :
       {std::tuple<std::string, std::string, std::string>{"Осталось 1 день 2", "Осталось 1 день 2 часа", "2 часа"},
        {"Back in 1 hour 5", "Back in 1 hour 5 minutes", "5 minutes"}}) {
    label->set_text(head);
    Get<RectTransform>("text")->set_size({label->preferred_size().x + 2, 200});
    label->set_text(text);
    const size_t at = text.find(number);
    EXPECT_NE(label->PointOf(0).y, label->PointOf(at).y) << text;
    EXPECT_EQ(label->PointOf(at).y, label->PointOf(text.size() - 1).y) << text;
    // The byte before the number is the space that ends the first count, so that count must have
    // stayed whole on the first line.
    EXPECT_EQ(label->PointOf(0).y, label->PointOf(at - 1).y) << text << ": only the last count moves";
  }
}

}  // namespace
}  // namespace engine
