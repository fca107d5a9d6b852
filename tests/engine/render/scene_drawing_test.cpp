#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/flat/ribbon_renderer.h"
#include "engine/render/flat/sprite_renderer.h"
#include "engine/render/material.h"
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
    const Vec3 point = camera->ScreenToWorldPoint({1000, 150, 12});
    EXPECT_LT(Distance(camera->WorldToScreenPoint(point), Vec3(1000, 150, 12)), 0.01f);

    const Vec4 clip = camera->world_to_clip() * Vec4(point, 1);
    EXPECT_LT(Distance((Vec2(clip) / clip.w + 1.0f) / 2.0f * Vec2(1334, 750), Vec2(1000, 150)), 0.01f);

    const Ray ray = camera->ScreenPointToRay({1000, 150});
    EXPECT_LT(Distance(ray.PointAt(Distance(ray.origin, point)), point), 0.001f);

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
  for (const auto& flat : list.flats()) turns.push_back(RoundToInt(list.vertices()[flat.first_vertex].position.x));
  EXPECT_THAT(turns, ElementsAre(1, 2, 3, 4, 5, 6, 7));
}

TEST(Material, ARendererCopiesItOnceAndLeavesTheSharedOneAlone) {
  test::AddAssets(R"(Material looks/Fur: {shader: Translucent, _Alpha: 0.5})");
  const auto object = test::Spawn("SpriteRenderer: {materials: looks/fur}");
  const Ref<Material> own = object->GetComponent<Renderer>()->material();
  own->SetFloat("_Alpha", 0.25f);
  EXPECT_EQ(own->name(), "Fur (Instance)");
  EXPECT_EQ(object->GetComponent<Renderer>()->materials().front(), own);
  EXPECT_EQ(Assets::Require<Material>("looks/fur")->GetFloat("_Alpha"), 0.5f);

  Instantiate(object)->GetComponent<Renderer>()->material()->SetFloat("_Alpha", 1);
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
    EXPECT_THAT([&] { test::AddAssets(source); }, ThrowsMessage<std::exception>(HasSubstr(message))) << source;
  }
}

TEST(TrailRenderer, FollowsItsObjectAndRunsOutBehindIt) {
  const auto object = test::Spawn("TrailRenderer: {time: 0.5, width: 0}");
  const auto trail = object->GetComponent<TrailRenderer>();
  for (int frame = 0; frame < 60; ++frame) {
    object->Move({0.1f, 0, 0});
    test::RunFrames(1);
  }
  EXPECT_NEAR(trail->bounds().min().x, 3, 0.01f);
  EXPECT_NEAR(trail->bounds().max().x, 6, 0.01f);
  test::RunSeconds(0.6f);
  EXPECT_EQ(trail->bounds().size().x, 0);
}

}  // namespace
}  // namespace engine
