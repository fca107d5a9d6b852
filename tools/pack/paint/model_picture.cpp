// A `ModelPicture` is a sprite of a mesh, seen from above its front corner: the icon of a piece of furniture.
// It is drawn here, in the mesh's own colours, as the packer has no graphics device.
#include "engine/reflect/describe.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh/mesh.h"
#include "pack/asset_baker.h"

namespace pack::paint {
namespace {

using namespace engine;

constexpr int kSize = 192;
constexpr int kSamples = 3;  // Along each side of a pixel.
constexpr int kGrid = kSize * kSamples;
constexpr float kMargin = 0.05f;
constexpr Vec3 kViewAngles{16, -22, 0};

struct Point {
  Vec3 position;  // On the grid, with z for depth.
  Vec3 color;
};

struct Sample {
  float depth = kInfinity;
  Vec3 color{0, 0, 0};
};

Vec3 Rgb(Color color) { return {color.r, color.g, color.b}; }

// As the Lit shader has it, but for the rim.
Vec3 Shade(const MeshVertex& vertex) {
  const Light light;
  const Vec3 color = Rgb(vertex.color);
  const float key = glm::smoothstep(-0.45f, 1.f, glm::dot(vertex.normal, -glm::normalize(light.direction)));
  const Vec3 open = glm::mix(Rgb(light.ground), Rgb(light.sky), vertex.normal.y * 0.5f + 0.5f) + Rgb(light.key) * key;
  const Vec3 crease = glm::mix(Rgb(light.crease) * (0.5f + 0.5f * color), kOne, vertex.openness);
  return glm::min(color * glm::mix(open * crease, kOne, vertex.glow), kOne);
}

// Turned to the viewer, and fitted into the grid.
std::vector<Point> Project(const Geometry& geometry) {
  const Quat to_view = Inverse(Euler(kViewAngles));
  std::vector<Point> points;
  Vec3 low(kInfinity), high(-kInfinity);
  for (const MeshVertex& vertex : geometry.vertices) {
    const Vec3 position = points.emplace_back(to_view * vertex.position, Shade(vertex)).position;
    low = glm::min(low, position);
    high = glm::max(high, position);
  }
  const float scale = kGrid * (1 - 2 * kMargin) / std::max(high.x - low.x, high.y - low.y);
  for (Point& point : points) point.position = (point.position - (low + high) * 0.5f) * scale + Vec3(kGrid * 0.5f);
  return points;
}

float TwiceArea(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

void DrawTriangle(const Point& a, const Point& b, const Point& c, std::vector<Sample>& grid) {
  const float area = TwiceArea(a.position, b.position, c.position);
  if (area >= 0) return;  // It faces away.
  const glm::ivec2 low(glm::min(a.position, glm::min(b.position, c.position)));
  const glm::ivec2 high(glm::max(a.position, glm::max(b.position, c.position)));
  for (int y = low.y; y <= high.y; ++y) {
    for (int x = low.x; x <= high.x; ++x) {
      const Vec2 at(x + 0.5f, y + 0.5f);
      const float u = TwiceArea(at, b.position, c.position) / area;
      const float v = TwiceArea(a.position, at, c.position) / area;
      const float w = TwiceArea(a.position, b.position, at) / area;
      const float depth = a.position.z * u + b.position.z * v + c.position.z * w;
      Sample& sample = grid[y * kGrid + x];
      if (std::min({u, v, w}) >= 0 && depth < sample.depth) sample = {depth, a.color * u + b.color * v + c.color * w};
    }
  }
}

// Premultiplied, with row 0 at the bottom.
std::string ToPixels(const std::vector<Sample>& grid) {
  std::vector<Vec4> sums(kSize * kSize, Vec4(0));
  for (int i = 0; i < kGrid * kGrid; ++i) {
    if (grid[i].depth < kInfinity) sums[i / kGrid / kSamples * kSize + i % kGrid / kSamples] += Vec4(grid[i].color, 1);
  }
  std::string pixels;
  for (const Vec4& sum : sums) {
    for (int i = 0; i < 4; ++i) pixels += static_cast<char>(RoundToInt(sum[i] * 255 / (kSamples * kSamples)));
  }
  return pixels;
}

Value BakeModelPicture(const Value& source) {
  const auto mesh = New<Mesh>();
  Codec<Mesh>::Read(source, *mesh, {});
  const Geometry& geometry = *mesh->built().geometry;
  const std::vector<Point> points = Project(geometry);
  std::vector<Sample> grid(kGrid * kGrid);
  for (const std::vector<uint32_t>& corners : geometry.slots) {
    for (size_t i = 0; i < corners.size(); i += 3) {
      DrawTriangle(points[corners[i]], points[corners[i + 1]], points[corners[i + 2]], grid);
    }
  }

  Value texture = Value::Map(), sprite = Value::Map();
  texture.Set("width", Value::Number(kSize));
  texture.Set("height", Value::Number(kSize));
  texture.Set("pixels", Value::Text(ToPixels(grid)));
  sprite.Set("texture", std::move(texture));
  return sprite;
}

const AssetBaker kModelPicture("ModelPicture", "Sprite", BakeModelPicture);

}  // namespace
}  // namespace pack::paint
