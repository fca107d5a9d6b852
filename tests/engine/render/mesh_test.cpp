/*
 * Builds meshes from their text notation and checks the resulting triangles by measuring them.
 * VolumeOf and BoundsOf measure the geometry, and the tests compare the results with sizes worked
 * out by hand. The skinning test compares posed vertices in the renderer's own space, whereas the
 * renderer's bounds are in world space.
 */
#include "engine/render/mesh/mesh.h"

#include "engine/render/mesh/skinned_mesh_renderer.h"
#include "support/test_assets.h"

namespace engine {
namespace {

Ref<Mesh> MeshOf(const std::string& shapes) {
  return test::Spawn("MeshRenderer: {shapes: " + shapes + "}")->GetComponent<MeshRenderer>()->mesh();
}

// Right only when the surface is closed and every triangle faces outwards.
float VolumeOf(const Geometry& geometry) {
  float volume = 0;
  const std::vector<uint32_t>& indices = geometry.slots.front();
  // Sums the tetrahedra between one apex and the triangles. The shift moves the apex off the
  // middle of the shapes: it cancels out for a closed surface, while a missing face in a plane
  // through the origin would go unseen without it.
  const auto corner = [&](size_t i) { return geometry.vertices[indices[i]].position + Vec3(3, 2, 1); };
  for (size_t i = 0; i < indices.size(); i += 3)
    volume += glm::dot(corner(i), glm::cross(corner(i + 1), corner(i + 2)));
  return volume / 6;
}

Bounds BoundsOf(const Geometry& geometry) {
  Bounds bounds{geometry.vertices.front().position, kZero};
  for (const MeshVertex& vertex : geometry.vertices) bounds.Encapsulate(vertex.position);
  return bounds;
}

TEST(Mesh, EveryShapeIsClosedAndOfItsTrueSizeWhetherCutOrMelted) {
  const std::pair<std::string, float> cases[] = {
      {"box: [1, 2, 3]", 6},
      {"box: 2, round: 1", kPi * 4 / 3},
      {"sphere: [2, 4, 1]", kPi * 4 / 3},
      {"capsule: [2, 5]", kPi * (3 + 4.0f / 3)},
      {"cylinder: [2, 3], rotate: 30", kPi * 3},
      {"cone: [2, 3], scale: [-1, 1, 1]", kPi},
      {"torus: [5, 1]", kPi * kPi},
      {"lathe: [[1, 2], [1, 1], [2, 1], [2, 0]]", kPi * 5},
      {"tube: [[0, 0, 0, 1], [0, 0, -2, 1], [0, 0, -3, 1]]", kPi * (3 + 4.0f / 3)},
      {"box: 1, at: [1, 0, 0], mirror: true, repeat: {count: 2, move: [0, 2, 0]}", 4},
  };
  // Sizes are diameters and heights: capsule [2, 5] is a cylinder 3 long plus a ball of radius 1.
  // The mirrored cone's volume turns negative unless its triangles are wound the other way.
  for (const auto& [shape, volume] : cases) {
    for (const char* melt : {"0", "0.01"}) {
      const Ref<Mesh> mesh = MeshOf(fmt::format("{{{}, melt: {}}}", shape, melt));
      const Geometry& geometry = *mesh->built().geometry;
      EXPECT_NEAR(VolumeOf(geometry) / volume, 1, 0.05f) << shape << ", melt " << melt;
      EXPECT_LT(Distance(BoundsOf(geometry).extents, mesh->bounds().extents), 0.1f) << shape << ", melt " << melt;
    }
  }
}

TEST(Mesh, ShadesOnlyWhereShapesMeetAndPaintsOnlyInsideThePaint) {
  const Ref<Mesh> mesh = MeshOf(R"([{plane: 10}, {box: 2, at: [0, 1, 0]},
                                    {sphere: 2, at: [5, 0, 5], color: "#FF0000", paint: 0.1}])");
  const auto near = [&](Vec3 point) {
    return std::ranges::min(mesh->built().geometry->vertices, {},
                            [&](const MeshVertex& vertex) { return Distance(vertex.position, point); });
  };
  EXPECT_LT(near({1, 0, 0}).openness, 0.5f);
  EXPECT_NEAR(near({0, 2, 0}).openness, 1, 0.01f);
  EXPECT_EQ(near({5, 0, 5}).color, Color(1, 0, 0));
  EXPECT_EQ(near({5, 0, 2}).color, kWhite);
}

TEST(SkinnedMeshRenderer, ACopyFollowsItsOwnBonesFromTheTemplatesPose) {
  const auto original = test::Spawn(R"(
    position: [10, 0, 0]
    /ArmL: {position: [1, 0, 0]}
    /ArmR: {position: [-1, 0, 0]}
    /Skin:
      SkinnedMeshRenderer:
        mesh:
          sides: [L, R]
          shapes: {box: [2, 0.2, 0.2], at: [2, 0, 0], bone: ArmL, name: arm, mirror: true}
          blend_shapes: {long: {arm: {move: [2, 0, 0]}}}
  )");
  original->Find("ArmL")->set_local_euler({0, 0, 90});
  // Copied while ArmL is turned; the original is then straightened, so a copy that followed the
  // original's bones would show it.
  const auto copy = Instantiate(original);
  original->Find("ArmL")->set_local_euler(kZero);

  const auto skin = copy->GetComponentInChildren<SkinnedMeshRenderer>();
  const auto expect_reach = [&](Vec3 min, Vec3 max) {
    EXPECT_LT(Distance(BoundsOf(skin->Posed()).min(), min), 0.001f);
    EXPECT_LT(Distance(BoundsOf(skin->Posed()).max(), max), 0.001f);
  };
  // The left arm runs from its bone at x 1 out to 3. A quarter turn stands it from y 0 to 2, 0.1
  // to each side of x 1, while its mirror image still reaches x -3.
  expect_reach({-3, -0.1f, -0.1f}, {1.1f, 2, 0.1f});
  EXPECT_TRUE(skin->bounds().Contains({11, 2, 0}));

  const uint32_t revision = skin->Posed().revision;
  EXPECT_EQ(skin->Posed().revision, revision);
  // Half of the 2-unit move is 1, applied before the bone turns the arm: upwards on the left,
  // outwards on the right.
  skin->SetBlendShapeWeight(skin->FindBlendShape("long"), 0.5f);
  expect_reach({-4, -0.1f, -0.1f}, {1.1f, 3, 0.1f});
}

}  // namespace
}  // namespace engine
