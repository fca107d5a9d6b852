/*
 * Turns a layer's shape into a signed distance: negative inside, zero on the edge, positive
 * outside. Boxes and ellipses are computed by formula, and the other shapes become a chain of
 * straight edges when the Contour is constructed. DistanceTo then asks DistanceToEdge for the bare
 * outline and applies the stroke to the answer. Points are measured from the layer's middle, with
 * y upwards.
 */
#include "pack/paint/contour.h"

#include <glm/gtx/spline.hpp>

namespace pack::paint {
namespace {

using namespace engine;
using Vertices = std::vector<Vec2>;

constexpr int kCurveSteps = 10;

// The first point is at the top. Every second one lies at `inner` of the radius.
Vertices Wheel(int count, float inner, Vec2 half_size) {
  Vertices vertices;
  for (int i = 0; i < count; ++i) {
    const float angle = 2 * kPi * i / count;
    // A star of five points comes as a count of 10: a vertex every 36 degrees, the odd ones drawn
    // in to `inner`. A regular shape passes 1, which changes nothing.
    vertices.push_back(Vec2(std::sin(angle), std::cos(angle)) * half_size * (i % 2 ? inner : 1));
  }
  return vertices;
}

Vertices Heart(Vec2 half_size) {
  // The right half as cubic curves, from the notch to the tip.
  constexpr Vec2 kHalf[] = {{0, 0.58f}, {0.2f, 1.08f}, {1, 1.04f}, {1, 0.3f}, {1, -0.22f}, {0.4f, -0.66f}, {0, -0.92f}};
  constexpr int kSteps = 2 * kCurveSteps;
  Vertices vertices;
  for (int i = 0; i <= 2 * kSteps; ++i) {
    // The two curves share the fourth point. With 20 steps each, i = 20 starts the second at t =
    // 0, so the shared point is added once.
    const Vec2* p = i < kSteps ? kHalf : kHalf + 3;
    const float t = static_cast<float>(i < kSteps ? i : i - kSteps) / kSteps, s = 1 - t;
    vertices.push_back((s * s * s * p[0] + 3 * s * s * t * p[1] + 3 * s * t * t * p[2] + t * t * t * p[3]) * half_size);
  }
  // Mirrors the right half from the tip back up. The notch and the tip lie on the axis and are
  // left out, which makes 41 + 39 = 80 vertices.
  for (int i = 2 * kSteps - 1; i > 0; --i) vertices.push_back(vertices[i] * Vec2(-1, 1));
  return vertices;
}

// A closed outline wraps round, so of five vertices -1 is the last. An open one repeats its end.
Vec2 Neighbour(const Vertices& vertices, int index, bool closed) {
  const int count = std::ssize(vertices);
  return vertices[closed ? (index + count) % count : Clamp(index, 0, count - 1)];
}

Vertices Smoothed(const Vertices& vertices, bool closed) {
  const auto at = [&](int index) { return Neighbour(vertices, index, closed); };
  Vertices curve;
  // An open line of n points has n - 1 pieces, a closed one n. Each piece stops at t = 0.9, since
  // its end is the start of the next.
  for (int i = 0; i < std::ssize(vertices) - !closed; ++i) {
    for (float step = 0; step < kCurveSteps; ++step) {
      curve.push_back(glm::catmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), step / kCurveSteps));
    }
  }
  if (!closed) curve.push_back(vertices.back());
  return curve;
}

// Each corner gives way to a curve that starts `reach` before it and ends as far after it.
Vertices Rounded(const Vertices& vertices, float reach, bool closed) {
  Vertices curve;
  for (int i = 0; i < std::ssize(vertices); ++i) {
    const Vec2 corner = vertices[i];
    // Never goes past the middle of a side, so the curves of two corners cannot overlap: on a side
    // of 10, a reach of 8 becomes 5. At the end of an open line the neighbour is the corner
    // itself, and the end stays in place.
    const Vec2 from = MoveTowards(corner, (corner + Neighbour(vertices, i - 1, closed)) / 2.0f, reach);
    const Vec2 to = MoveTowards(corner, (corner + Neighbour(vertices, i + 1, closed)) / 2.0f, reach);
    for (float step = 0; step <= kCurveSteps; ++step) {
      const float t = step / kCurveSteps;
      // A quadratic Bézier curve with the corner as its control point.
      curve.push_back(Lerp(Lerp(from, corner, t), Lerp(corner, to, t), t));
    }
  }
  return curve;
}

Vertices VerticesOf(const Layer& layer, Vec2 half_size) {
  if (layer.shape == Shape::Heart) return Heart(half_size);
  const Vertices corners = layer.shape == Shape::Star      ? Wheel(2 * layer.points, layer.inner, half_size)
                           : layer.shape == Shape::Regular ? Wheel(layer.points, 1, half_size)
                                                           : layer.vertices;
  const bool closed = layer.shape != Shape::Path;
  // Smoothing wins over rounding when a layer asks for both.
  if (layer.smooth) return Smoothed(corners, closed);
  return layer.round > 0 ? Rounded(corners, layer.round, closed) : corners;
}

float DistanceToBox(Vec2 point, Vec2 half_size, float round) {
  round = Clamp(round, 0, std::min(half_size.x, half_size.y));
  // With half size 10 by 5 and a round of 2, the point (12, 0) gives past = (4, -3) and a distance
  // of 4 - 2 = 2. The middle gives -3 - 2 = -5.
  const Vec2 past = glm::abs(point) - half_size + round;
  return Length(glm::max(past, 0.0f)) + std::min(std::max(past.x, past.y), 0.0f) - round;
}

// Exact for a circle, and close near the edge of an ellipse.
float DistanceToEllipse(Vec2 point, Vec2 radii) {
  // `level` is 1 on the edge, and dividing by the slope turns it into a length. For radius 5 and a
  // point 10 away: 2 * (2 - 1) / 0.4 = 5. At the centre the slope is zero, so the smaller radius
  // is used.
  const float level = Length(point / radii), slope = Length(point / (radii * radii));
  return slope > 0 ? level * (level - 1) / slope : -std::min(radii.x, radii.y);
}

}  // namespace

Contour::Contour(const Layer& layer, Vec2 size)
    : layer_(layer), vertices_(VerticesOf(layer, size / 2.0f)), half_size_(size / 2.0f) {
  if (vertices_.empty()) return;
  // DistanceToVertices walks neighbouring pairs, so the closing edge exists only if the first
  // vertex is repeated.
  if (layer.shape != Shape::Path) vertices_.push_back(vertices_.front());
  Vec2 low = vertices_[0], high = low;
  for (const Vec2& vertex : vertices_) {
    low = glm::min(low, vertex);
    high = glm::max(high, vertex);
  }
  center_ = (low + high) / 2.0f;
  // A path's stroke reaches half its width beyond the vertices on each side, while that of a
  // closed shape stays inside. The minimum keeps a flat line from having no height.
  half_size_ = glm::max((high - low + (layer.shape == Shape::Path ? layer.stroke : 0)) / 2.0f, 0.01f);
}

float Contour::DistanceTo(Vec2 point) const {
  const float distance = DistanceToEdge(point), half_stroke = layer_.stroke / 2;
  if (layer_.shape == Shape::Path) return std::abs(distance) - half_stroke;
  // The stroke lies inside the edge and leaves the middle hollow. With a stroke of 4, a distance
  // of -1 stays -1, -4 becomes 0 at the inner edge, and -6 becomes 2, outside.
  return half_stroke > 0 ? std::abs(distance + half_stroke) - half_stroke : distance;
}

float Contour::DistanceToEdge(Vec2 point) const {
  switch (layer_.shape) {
    case Shape::Box: return DistanceToBox(point, half_size_, layer_.round);
    case Shape::Circle: return DistanceToEllipse(point, half_size_);
    default: return DistanceToVertices(point);
  }
}

float Contour::DistanceToVertices(Vec2 point) const {
  float nearest = kInfinity;
  bool inside = false;
  for (size_t i = 1; i < vertices_.size(); ++i) {
    const Vec2 from = vertices_[i - 1], to = vertices_[i], edge = to - from, offset = point - from;
    // The nearest point of the edge, as a share of its length. The minimum avoids dividing by zero
    // when two vertices coincide.
    const float along = Clamp01(glm::dot(offset, edge) / std::max(SqrLength(edge), 1e-12f));
    nearest = std::min(nearest, SqrLength(offset - edge * along));
    // Counts the edges crossed by a ray to the right; an odd number means inside. The first test
    // also rules out level edges, so edge.y is not zero in the division.
    if ((from.y > point.y) != (to.y > point.y) && offset.x < edge.x * offset.y / edge.y) inside = !inside;
  }
  // Squares were compared so far, and one root is enough. For a path the sign means nothing, and
  // DistanceTo drops it.
  return inside ? -std::sqrt(nearest) : std::sqrt(nearest);
}

}  // namespace pack::paint
