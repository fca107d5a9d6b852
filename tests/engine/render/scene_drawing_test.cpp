/*
 * Checks what reaches a DrawList, in what order, and what may be left out of it. Camera tests tie
 * screen points, rays and culling to the matrix used for drawing; the sorting test spawns a scene,
 * collects it through a View and reads the order back from the vertices. Others cover materials,
 * error messages and trails. The last two fill lists by hand, where the order of the Add calls
 * matters: a box that covers the view allows DropCovered to remove what was added before it.
 */
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/flat/ribbon_renderer.h"
#include "engine/render/flat/sprite_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh/geometry.h"
#include "engine/render/rendering.h"
#include "support/frames.h"
#include "support/test_assets.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Camera, ConversionsRaysAndTheFrustumAgreeWithWhatIsDrawn) {
  for (const bool orthographic : {false, true}) {
    const auto camera =
        test::Spawn("{position: [1, 4, -15], rotation: [9, 20, 0], Camera: {}}")->GetComponent<Camera>();
    camera->orthographic = orthographic;
    // The third number is the depth in front of the camera. It has to survive the round trip, in
    // both projections.
    const Vec3 point = camera->ScreenToWorldPoint({1000, 150, 12});
    EXPECT_LT(Distance(camera->WorldToScreenPoint(point), Vec3(1000, 150, 12)), 0.01f);

    const Vec4 clip = camera->world_to_clip() * Vec4(point, 1);
    // Goes from clip space to pixels by hand: divide by w, map -1..1 to 0..1, then scale by the
    // 1334 x 750 screen. A clip x of 0 lands on pixel 667.
    EXPECT_LT(Distance((Vec2(clip) / clip.w + 1.0f) / 2.0f * Vec2(1334, 750), Vec2(1000, 150)), 0.01f);

    const Ray ray = camera->ScreenPointToRay({1000, 150});
    // Walking the ray for the distance between its origin and the point must end at the point,
    // which holds just when the direction is right and of unit length.
    EXPECT_LT(Distance(ray.PointAt(Distance(ray.origin, point)), point), 0.001f);

    // Just past the right edge: extents of 0.1 stay out of view, while extents of 2 reach back
    // into it. The last check puts a box wholly behind the camera.
    const Vec3 outside = camera->ViewportToWorldPoint({1.05f, 0.5f, 12});
    EXPECT_FALSE(camera->Sees({outside, Vec3(0.1f)}));
    EXPECT_TRUE(camera->Sees({outside, Vec3(2)}));
    EXPECT_FALSE(camera->Sees({camera->ViewportToWorldPoint({0.5f, 0.5f, -3}), kOne}));
  }
}

TEST(Rendering, SortsByLayerOrderAndDistanceAndKeepsGroupsTogether) {
  // Each sprite's x is its expected turn.
  test::AddAssets(R"(
Sprite dot: {texture: {width: 1, height: 1}}
)");
  const auto root = test::Spawn(R"(
    /Camera: {position: [0, 0, -10], Camera: {orthographic: true, except_layers: Hidden}}
    /Top: {position: [7, 0, 5], SpriteRenderer: {sprite: dot, sorting_layer: UI, sorting_order: -9}}
    /Near: {position: [2, 0, 0], SpriteRenderer: dot}
    /Far: {position: [1, 0, 1], SpriteRenderer: dot}
    /Above: {position: [6, 0, 0], SpriteRenderer: {sprite: dot, sorting_order: 2}}
    /Group:
      SortingGroup: {sorting_order: 1}
      /High: {position: [5, 0, 0], SpriteRenderer: {sprite: dot, sorting_order: 99}}
      /Low: {position: [3, 0, 0], SpriteRenderer: {sprite: dot, sorting_order: -99}}
      /Inner: {SortingGroup: {}, /Member: {position: [4, 0, 0], SpriteRenderer: {sprite: dot, sorting_layer: UI}}}
    /Masked: {layer: Hidden, SpriteRenderer: dot}
    /Inactive: {active: false, SpriteRenderer: dot}
    /Offscreen: {position: [50, 0, 0], SpriteRenderer: dot}
  )");
  DrawList list;
  Rendering::Collect(View::Of(*root->GetComponentInChildren<Camera>()), list);
  std::vector<int> turns;
  // A corner of a dot lies close enough to its middle for rounding to give back the sprite's x.
  for (const auto& flat : list.flats()) turns.push_back(RoundToInt(list.vertices()[flat.first_vertex].position.x));
  // Far comes before Near, as the more distant of two equals. The group then takes its turn at
  // order 1 as a whole: Low's -99 and High's 99 count just among its members, and Member's UI
  // layer does not lift it out of Inner, which sits between them at order 0. Above follows with
  // order 2, and Top is last because its layer outweighs its order of -9. The masked, inactive and
  // offscreen sprites add no flats.
  EXPECT_THAT(turns, ElementsAre(1, 2, 3, 4, 5, 6, 7));
}

TEST(Material, ARendererCopiesItOnceAndLeavesTheSharedOneAlone) {
  test::AddAssets(R"(Material looks/Fur: {shader: Translucent, _Alpha: 0.5})");
  const auto object = test::Spawn("SpriteRenderer: {materials: looks/fur}");
  // Asking for material() swaps the shared material for a copy of the renderer's own, which
  // materials() returns from then on.
  const Ref<Material> own = object->GetComponent<Renderer>()->material();
  own->SetFloat("_Alpha", 0.25f);
  EXPECT_EQ(own->name(), "Fur (Instance)");
  EXPECT_EQ(object->GetComponent<Renderer>()->materials().front(), own);
  EXPECT_EQ(Assets::Require<Material>("looks/fur")->GetFloat("_Alpha"), 0.5f);

  // The duplicate gets a copy of its own too, so this 1 must not show up in the 0.25 read at the
  // end.
  Instantiate(object)->GetComponent<Renderer>()->material()->SetFloat("_Alpha", 1);
  // Lit has no _Alpha, so the property can't be seen, but its value is kept and comes back with a
  // shader that has one.
  own->set_shader(Shader::Find("Lit"));
  EXPECT_FALSE(own->HasProperty("_Alpha"));
  own->set_shader(Shader::Find("Glass"));
  EXPECT_EQ(own->GetFloat("_Alpha"), 0.25f);
}

TEST(Rendering, MistakesInSourcesAreNamed) {
  const std::pair<const char*, const char*> cases[] = {
      {"Material a: {shader: Lot}", "unknown shader 'Lot'"},
      {"Material b: {_Colour: 1}", "unknown property '_Colour'"},
      {"c: {SpriteRenderer: {sorting_layer: Ui}}", "unknown sorting layer 'Ui'"},
      {"Mesh d: [{box: 1, sphere: 1}]", "exactly one of"},
      {"Mesh e: [{box: [1, 0, 1]}]", "above 0"},
      {"Mesh f: {shapes: {box: 1}, blend_shapes: {fat: {belly: {scale: 2}}}}", "unknown shape 'belly'"},
      {"g: {SkinnedMeshRenderer: {shapes: {box: 1, bone: Tail}}}", "Tail"},
  };
  for (const auto& [source, message] : cases) {
    // Catches by the base class, because the test cares about the wording and not about which type
    // is thrown. The part looked for is the name or rule that leads an author to the mistake.
    EXPECT_THAT([&] { test::AddAssets(source); }, ThrowsMessage<std::exception>(HasSubstr(message))) << source;
  }
}

TEST(TrailRenderer, FollowsItsObjectAndRunsOutBehindIt) {
  const auto object = test::Spawn("TrailRenderer: {time: 0.5, width: 0}");
  const auto trail = object->GetComponent<TrailRenderer>();
  // At 60 frames a second the trail's half second spans 30 frames of 0.1, so after a walk to x 6
  // the tail is at 3. Width 0 keeps the ribbon's own breadth out of the bounds.
  for (int frame = 0; frame < 60; ++frame) {
    object->Move({0.1f, 0, 0});
    test::RunFrames(1);
  }
  EXPECT_NEAR(trail->bounds().min().x, 3, 0.01f);
  EXPECT_NEAR(trail->bounds().max().x, 6, 0.01f);
  // Standing still for longer than the trail's time lets its points run out, and the bounds shrink
  // to nothing.
  test::RunSeconds(0.6f);
  EXPECT_EQ(trail->bounds().size().x, 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// An opaque box over the whole view hides what went before it, and only such a box does.
TEST(DrawList, AnOpaqueBoxOverTheWholeViewCoversWhatCameBefore) {
  const Vec2 screen = View::Overlay().pixel_size;
  const Rect whole{{0, 0}, screen};
  // Turns a box about the middle of the screen. One of twice the screen's size still hides the
  // corners after the turn; one of exactly the screen's size leaves them bare.
  const Brush turned{.transform =
                         glm::translate(Mat4(1), Vec3(screen / 2.0f, 0)) * glm::rotate(Mat4(1), 0.3f, Vec3(0, 0, 1))};
  const struct {
    const char* name;
    Brush brush;
    RoundedBox box;
    bool clipped = false;
    bool covers;
  } cases[] = {
      {"the view", {}, {.rect = whole, .color = kBlack}, false, true},
      {"more than the view, turned", turned, {.rect = {-screen, screen}, .color = kBlack}, false, true},
      {"the view, turned", turned, {.rect = {-screen / 2.0f, screen / 2.0f}, .color = kBlack}, false, false},
      {"less than the view", {}, {.rect = {{1, 0}, screen}, .color = kBlack}, false, false},
      {"see-through", {}, {.rect = whole, .color = {0, 0, 0, 0.99f}}, false, false},
      {"see-through at the bottom", {}, {.rect = whole, .color = kBlack, .bottom_color = kClear}, false, false},
      {"with soft edges", {}, {.rect = whole, .color = kBlack, .blur = 4}, false, false},
      {"with round corners", {}, {.rect = whole, .radius = Vec4(8), .color = kBlack}, false, false},
      {"added", {.additive = true}, {.rect = whole, .color = kBlack}, false, false},
      {"clipped", {}, {.rect = whole, .color = kBlack}, true, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    DrawList list;
    list.Reset(View::Overlay());
    list.AddBox({}, {.rect = {{10, 10}, {20, 20}}, .color = kWhite});
    // This clip is a pixel larger than the view on all sides and cuts nothing off, yet a box under
    // a clip is still not counted as covering.
    if (test.clipped) list.PushClip(Mat4(1), {{-1, -1}, screen + 1.0f});
    list.AddBox(test.brush, test.box);
    list.ClearClips();
    list.AddBox({}, {.rect = {{30, 30}, {40, 40}}, .color = kWhite});
    EXPECT_EQ(list.covers_view(), test.covers);
    if (!test.covers) continue;

    // What is left is drawn just as it would have been.
    const size_t covered = list.covered_flats(), flats = list.flats().size();
    ASSERT_GT(covered, 0u);
    // A copy, since DropCovered changes the list's own vertices.
    const std::vector<FlatVertex> vertices = list.vertices();
    const uint32_t first = list.flats()[covered].first_vertex;
    list.DropCovered();
    ASSERT_EQ(list.flats().size(), flats - covered);
    // The remaining flats are numbered from 0 again. If the covered ones used the first 6
    // vertices, the flat that began at 6 now begins at 0, and the vertices must match the old tail
    // byte for byte.
    EXPECT_EQ(list.flats().front().first_vertex, 0u);
    ASSERT_EQ(list.vertices().size(), vertices.size() - first);
    EXPECT_EQ(std::memcmp(list.vertices().data(), vertices.data() + first, list.vertices().size() * sizeof(FlatVertex)),
              0);
  }
}

// Meshes drawn before the box go with what it covers; those drawn after it stay, among the flats where they were.
TEST(Rendering, NothingUnderABoxThatCoversTheScreenIsDrawn) {
  const auto root = test::Spawn(R"(
    /Room: {position: [0, 0, -5], Camera: {orthographic: true, background: "#0000FF"}}
    /Ball: {MeshRenderer: {shapes: {sphere: 1}}}
    /Canvas: {Canvas: {}, /Page: {anchor: Fill, Panel: "#FFFFFF"}, /Tag: {size: [200, 34], Panel: {radius: 12}}}
  )");
  DrawList room, overlay;
  Rendering::Collect(View::Of(*root->GetComponentInChildren<Camera>()), room);
  Rendering::Collect(View::Overlay(), overlay);
  EXPECT_FALSE(room.covers_view());
  ASSERT_TRUE(overlay.covers_view());
  // The page is the first thing drawn in the overlay, so it covers the view with nothing of this
  // list beneath it.
  EXPECT_EQ(overlay.covered_flats(), 0u);

  DrawList list;
  list.Reset(View::Overlay());
  const Rect whole{{0, 0}, View::Overlay().pixel_size};
  list.AddBox({}, {.rect = {{10, 10}, {20, 20}}, .color = kWhite});
  ASSERT_FALSE(room.opaque().empty());
  // These refer to what the room's list points at, so the room list and the scene must outlive
  // their use below.
  const Geometry& geometry = *room.opaque().front().geometry;
  const Material& material = *room.opaque().front().material;
  const Ref<Material> glass = New<Material>(Shader::Find("Translucent"));
  // The opaque mesh and the first glass one go in before the covering box and must vanish; the
  // glass one added after it must stay.
  list.AddMesh(geometry, 0, material, Mat4(1));
  list.AddMesh(geometry, 0, *glass, Mat4(1));
  list.AddBox({}, {.rect = whole, .color = kBlack});
  list.AddMesh(geometry, 0, *glass, Mat4(1));
  // Taken before the last box, so before_last is the number of flats ahead of the second glass
  // mesh. If each box makes one flat, cover is 1 and before_last is 2, and after the drop the mesh
  // stands behind 1 flat.
  const size_t cover = list.covered_flats(), before_last = list.flats().size();
  list.AddBox({}, {.rect = {{30, 30}, {40, 40}}, .color = kWhite});
  list.DropCovered();
  EXPECT_THAT(list.opaque(), testing::IsEmpty());
  ASSERT_EQ(list.translucent().size(), 1u);
  EXPECT_EQ(list.translucent().front().flats_before, before_last - cover);

  // In a camera's view the box is a backdrop at some depth, and a mesh in front of it shows: none of them goes.
  DrawList seen;
  seen.Reset(View::Of(*root->GetComponentInChildren<Camera>()));
  seen.AddBox({}, {.rect = {{10, 10}, {20, 20}}, .color = kWhite});
  seen.AddMesh(geometry, 0, material, Mat4(1));
  seen.AddMesh(geometry, 0, *glass, Mat4(1));
  // Large enough to fill the camera's view from edge to edge, so covers_view is true here as well.
  seen.AddBox({}, {.rect = {{-1e4f, -1e4f}, {1e4f, 1e4f}}, .color = kBlack});
  seen.AddMesh(geometry, 0, *glass, Mat4(1));
  ASSERT_TRUE(seen.covers_view());
  seen.DropCovered();
  EXPECT_EQ(seen.opaque().size(), 1u);
  ASSERT_EQ(seen.translucent().size(), 2u);
  // The small box beneath is gone, so the mesh that stood after it now has no flats ahead of it.
  EXPECT_EQ(seen.translucent()[0].flats_before, 0u) << "drawn just before the box";
  EXPECT_EQ(seen.translucent()[1].flats_before, seen.flats().size()) << "drawn after it";
}

}  // namespace
}  // namespace engine
