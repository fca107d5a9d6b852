/*
 * Turns a shape's description into a form that can give its bounds, measure distances to it and
 * cut it into a mesh. Form::Of picks one of four kinds: box, ellipsoid, outline turned about an
 * axis, or tube along a path; cylinders, cones, capsules and rings are built from the last two.
 * Distances come from the shape's own geometry and not from the mesh, so they don't depend on the
 * fineness. Each Cut lays out grids of points with normals, and the surface uses those normals to
 * decide which way its triangles face.
 */
#include "engine/render/mesh/form.h"

#include "engine/base/exception.h"
#include "engine/render/mesh/shape.h"

namespace engine {
namespace {

Vec2 OnCircle(float turns) { return {std::cos(turns * 2 * kPi), std::sin(turns * 2 * kPi)}; }
// Steps mustn't be 0, as 0 / 0 isn't a number. Callers see to that.
float Share(size_t step, size_t steps) { return static_cast<float>(step) / steps; }

// How far along a segment its nearest point lies, from 0 to 1.
template <Vector V>
float NearestOnSegment(V point, V from, V to) {
  // The lower limit lets a segment of no length give 0 instead of dividing by zero.
  return Clamp01(glm::dot(point - from, to - from) / std::max(SqrLength(to - from), 1e-12f));
}

// Replaces each corner with a curve that starts `round` before it, or halfway along if that is nearer.
template <Vector V>
std::vector<V> Rounded(const std::vector<V>& path, float round) {
  constexpr int kSteps = 4;
  // The path mustn't be empty. Its two ends stay where they are, so a loop isn't rounded at the
  // point where it closes.
  std::vector<V> curve{path.front()};
  const auto extend = [&](V point) {
    // Leaves out repeated points, since a segment of no length has no direction. With a round of 0
    // the five points of a curve coincide, and one remains.
    if (!Approximately(point, curve.back())) curve.push_back(point);
  };
  for (size_t i = 1; i + 1 < path.size(); ++i) {
    const V corner = path[i];
    // With a round of 3 and neighbours 2 and 10 away, the curve starts 1 before the corner and
    // ends 3 after it. Stopping halfway keeps the curves of adjoining corners from overlapping.
    const auto towards = [&](V other) { return MoveTowards(corner, (corner + other) / 2.0f, round); };
    const V from = towards(path[i - 1]), to = towards(path[i + 1]);
    for (int step = 0; step <= kSteps; ++step) {
      const float t = Share(step, kSteps);
      // A quadratic Bezier curve with the corner as its control point, so it leaves and arrives in
      // line with the two sides.
      extend(Lerp(Lerp(from, corner, t), Lerp(corner, to, t), t));
    }
  }
  extend(path.back());
  if (curve.size() < 2) throw Exception("a lathe or tube needs points that differ");
  return curve;
}

// With a side of no length, it is a sheet that faces up or back.
class Box : public Form {
 public:
  // The rounding can't exceed half the shortest side, so a flat box has none.
  Box(Vec3 size, float round) : half_(size / 2.0f), round_(Clamp(round, 0, std::min({half_.x, half_.y, half_.z}))) {}

  Bounds bounds() const override { return {kZero, half_}; }

  float Distance(Vec3 point) const override {
    // Measured from an inner box that is smaller by the rounding on each side. For half sides of
    // 1, a round of 0.25 and the point (2, 0, 0), x is 1.25 past it, and taking off 0.25 gives 1.
    // At the centre it is -0.75 - 0.25 = -1.
    const Vec3 past = glm::abs(point) - half_ + round_;
    return Length(glm::max(past, 0.0f)) + std::min(std::max({past.x, past.y, past.z}), 0.0f) - round_;
  }

  Surface Cut(const Fineness& fineness) const override {
    Surface surface;
    for (int axis = 0; axis < 3; ++axis) {
      // With no depth, just the face towards -z is made. With no height, the sides have no area
      // and AddFace drops them, which leaves the top.
      if (half_.z != 0 || axis == 2) AddFace(surface, axis, half_.z == 0 ? -1 : 1, fineness);
      if (half_.y != 0 && half_.z != 0) AddFace(surface, axis, -1, fineness);
    }
    return surface;
  }

 private:
  // Each face takes half of every rounded edge.
  std::vector<float> Stations(int axis, const Fineness& fineness) const {
    // A face covers an eighth of a turn at each edge, so it gets an eighth of the circle's steps,
    // to the nearest whole.
    const int bends = round_ > 0 ? (fineness.StepsRound(round_) + 4) / 8 : 0;
    const float flat = half_[axis] - round_;
    const int steps = flat > 0 ? fineness.StepsAlong(flat * 2) : 0;
    // The tangent spaces the points so that their normals turn by equal angles. The last one, at
    // 45 degrees, lands on the box's edge, where the next face takes over.
    const auto bend = [&](int i) { return flat + round_ * std::tan(Share(i, bends) * kPi / 4); };
    std::vector<float> stations;
    for (int i = bends; i > 0; --i) stations.push_back(-bend(i));
    // Where the rounding takes up the whole side, a single station in the middle is left.
    for (int i = 0; i <= steps; ++i) stations.push_back(steps ? Lerp(-flat, flat, Share(i, steps)) : 0);
    for (int i = 1; i <= bends; ++i) stations.push_back(bend(i));
    return stations;
  }

  void AddFace(Surface& surface, int axis, float side, const Fineness& fineness) const {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    if (half_[u] == 0 || half_[v] == 0) return;
    const std::vector<float> us = Stations(u, fineness), vs = Stations(v, fineness);
    surface.AddGrid(us.size(), vs.size(), [&](size_t i, size_t j) {
      Vec3 point, facing;
      point[axis] = half_[axis] * side;
      point[u] = us[i];
      point[v] = vs[j];
      facing[axis] = side;
      // The point on the flat face is pulled onto the rounded one: from the nearest point of the
      // inner box, go out by the rounding. Without rounding the two points coincide and give no
      // direction, hence the face's own.
      const Vec3 core = glm::clamp(point, round_ - half_, half_ - round_);
      const Vec3 normal = round_ > 0 ? Normalized(point - core) : facing;
      return SurfacePoint{core + normal * round_, normal};
    });
  }

  Vec3 half_;
  float round_;
};

class Ellipsoid : public Form {
 public:
  explicit Ellipsoid(Vec3 size) : radii_(size / 2.0f) {}

  Bounds bounds() const override { return {kZero, radii_}; }

  float Distance(Vec3 point) const override {
    // An estimate that is exact for a sphere: with radius 2 and a point 3 away, level is 1.5 and
    // slope 0.75, which gives 1. At the centre slope is 0, and the shortest radius serves instead.
    const float level = Length(point / radii_), slope = Length(point / (radii_ * radii_));
    return slope > 0 ? level * (level - 1) / slope : -std::min({radii_.x, radii_.y, radii_.z});
  }

  Surface Cut(const Fineness& fineness) const override {
    const int steps = fineness.StepsRound(std::max({radii_.x, radii_.y, radii_.z}));
    // The poles lie along the shortest axis, so that a flat one has its full outline.
    const int pole = radii_.y <= std::min(radii_.x, radii_.z) ? 1 : radii_.z <= radii_.x ? 2 : 0;
    Surface surface;
    // Rows run half a turn from pole to pole. The last column repeats the first to close the
    // surface.
    surface.AddGrid(steps / 2 + 1, steps + 1, [&](size_t i, size_t j) {
      const Vec2 latitude = OnCircle(Share(i, steps)), longitude = OnCircle(Share(j, steps));
      Vec3 unit;
      unit[pole] = latitude.x;
      unit[(pole + 1) % 3] = longitude.x * latitude.y;
      unit[(pole + 2) % 3] = longitude.y * latitude.y;
      // Normals divide by the radii where positions multiply, or they would lean wrongly on a
      // stretched ball.
      return SurfacePoint{unit * radii_, Normalized(unit / radii_)};
    });
    return surface;
  }

 private:
  Vec3 radii_;
};

// An outline turned about the y axis. One that is not a loop is closed to the axis.
class Lathe : public Form {
 public:
  Lathe(std::vector<Vec2> outline, float round) {
    // Comes before the rounding, so that the rims of the caps are rounded too. (0.5, -1), (0.5, 1)
    // becomes (0, -1), (0.5, -1), (0.5, 1), (0, 1). An end already on the axis needs no cap.
    if (!Approximately(outline.front(), outline.back())) {
      if (outline.front().x > 0) outline.insert(outline.begin(), {0, outline.front().y});
      if (outline.back().x > 0) outline.push_back({0, outline.back().y});
    }
    outline_ = Rounded(outline, round);
    float area = 0;
    Vec2 low = outline_.front(), high = low;
    for (size_t i = 1; i < outline_.size(); ++i) {
      // Sums to twice the signed area. Outwards relies on the order in which it is positive: up
      // along the outer side.
      area += (outline_[i].x + outline_[i - 1].x) * (outline_[i].y - outline_[i - 1].y);
      low = glm::min(low, outline_[i]);
      high = glm::max(high, outline_[i]);
    }
    if (area < 0) std::ranges::reverse(outline_);
    bounds_ = Bounds::FromMinMax({-high.x, low.y, -high.x}, {high.x, high.y, high.x});
  }

  Bounds bounds() const override { return bounds_; }

  float Distance(Vec3 point) const override {
    // Turning about the axis changes nothing, so the distance is found in the outline's plane.
    const Vec2 p(std::hypot(point.x, point.z), point.y);
    float nearest = kInfinity;
    bool inside = false;
    for (size_t i = 1; i < outline_.size(); ++i) {
      const Vec2 a = outline_[i - 1], b = outline_[i];
      nearest = std::min(nearest, SqrLength(p - Lerp(a, b, NearestOnSegment(p, a, b))));
      // Counts the segments crossed on the way out from the point; an odd number means inside. The
      // test on heights also keeps level segments away from InverseLerp.
      inside ^= (a.y > p.y) != (b.y > p.y) && p.x < Lerp(a.x, b.x, InverseLerp(a.y, b.y, p.y));
    }
    return std::sqrt(nearest) * (inside ? -1 : 1);
  }

  Surface Cut(const Fineness& fineness) const override {
    std::vector<std::pair<Vec2, Vec2>> rings;
    for (size_t i = 0; i + 1 < outline_.size(); ++i) {
      const Vec2 first = NormalAt(i, -1), last = NormalAt(i, 1);
      const int steps = fineness.StepsAlong(engine::Distance(outline_[i], outline_[i + 1]));
      // A smooth joint shares one ring between its segments. A sharp one gets two rings in the
      // same place with different normals, which makes the crease. The exact comparison works
      // because a segment's last ring takes its normal as it is, not through Lerp.
      const bool continues = !rings.empty() && rings.back().second == first;
      for (int step = continues ? 1 : 0; step <= steps; ++step) {
        const float t = Share(step, steps);
        rings.emplace_back(Lerp(outline_[i], outline_[i + 1], t), step == steps ? last : Lerp(first, last, t));
      }
    }
    const int steps = fineness.StepsRound(bounds_.extents.x);
    Surface surface;
    surface.AddGrid(rings.size(), steps + 1, [&](size_t i, size_t j) {
      const Vec2 around = OnCircle(Share(j, steps));
      const auto turned = [&](Vec2 v) { return Vec3(v.x * around.x, v.y, v.x * around.y); };
      return SurfacePoint{turned(rings[i].first), Normalized(turned(rings[i].second))};
    });
    return surface;
  }

 private:
  // A right angle stays a crease, while the steps of a rounded one, at most about 28 degrees each,
  // blend.
  static constexpr float kSharpDegrees = 50;

  // As long as the segment, so that a long face stays flat beside a short bend.
  Vec2 Outwards(size_t segment) const {
    const Vec2 along = outline_[segment + 1] - outline_[segment];
    return {along.y, -along.x};
  }

  // At a segment's start (-1) or end (1).
  Vec2 NormalAt(size_t segment, int end) const {
    const size_t count = outline_.size() - 1;
    // For the first segment's start the sum wraps round to a huge number, so this one comparison
    // covers both ends. In a loop the neighbour of segment 0 is the last one.
    const bool has_neighbour = segment + end < count || Approximately(outline_.front(), outline_.back());
    const Vec2 own = Outwards(segment), other = has_neighbour ? Outwards((segment + count + end) % count) : own;
    return Normalized(Angle(own, other) < kSharpDegrees ? own + other : own);
  }

  std::vector<Vec2> outline_;
  Bounds bounds_;
};

// A ball of changing radius, drawn along a path.
class Tube : public Form {
 public:
  Tube(const std::vector<Vec4>& path, float round) : path_(Rounded(path, round)), bounds_{path.front(), kZero} {
    // Boxes round the balls at the points are enough, as the balls between them change evenly from
    // one to the next.
    for (const Vec4& point : path_) bounds_.Encapsulate(Bounds{point, Vec3(point.w)});
  }

  Bounds bounds() const override { return bounds_; }
  float Distance(Vec3 point) const override { return Nearest(point).first; }

  float Progress(Vec3 point) const override {
    const float place = Nearest(point).second;
    float before = 0, whole = 0;
    for (size_t i = 0; i + 1 < path_.size(); ++i) {
      const float length = engine::Distance(Vec3(path_[i]), Vec3(path_[i + 1]));
      // Turns a place in segments into a length. With segments of 1 and 3, place 1.5 gives 1 + 1.5
      // = 2.5 of 4, or 0.625.
      before += length * Clamp01(place - i);
      whole += length;
    }
    return InverseLerp(0, whole, before);
  }

  Surface Cut(const Fineness& fineness) const override {
    const int steps = fineness.StepsRound(std::ranges::max(path_, {}, [](Vec4 point) { return point.w; }).w);
    const std::vector<Ring> rings = Rings(steps / 4);
    Surface surface;
    surface.AddGrid(rings.size(), steps + 1, [&](size_t i, size_t j) {
      const Vec2 latitude = OnCircle(rings[i].latitude);
      // The frame's z axis runs along the path. Latitude tilts the normal from straight out
      // towards it.
      const Vec3 normal = rings[i].frame * Vec3(OnCircle(Share(j, steps)) * latitude.x, latitude.y);
      return SurfacePoint{Vec3(rings[i].ball) + normal * rings[i].ball.w, normal};
    });
    return surface;
  }

 private:
  // A circle on one of the balls.
  struct Ring {
    Vec4 ball;
    Quat frame;
    float latitude;  // In turns, forwards from its equator.
  };

  std::vector<Ring> Rings(int cap_steps) const {
    std::vector<Ring> rings;
    Quat frame;
    const size_t last = path_.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
      const Vec4 along = path_[std::min(i + 1, last)] - path_[i ? i - 1 : 0];
      // Turns the previous frame by the least that lines it up with the path, so the rings don't
      // twist against each other.
      frame = FromToRotation(frame * kForward, along) * frame;
      // Where the radius changes, the surface touches each ball off its equator: growing by 1 over
      // a length of 2 puts the ring 30 degrees back. The limits keep asin valid when the radius
      // changes faster than the path advances.
      const float slope = std::asin(Clamp(-along.w / std::max(Length(Vec3(along)), 1e-6f), -1, 1)) / (2 * kPi);
      const auto add = [&](float pole, int step) {
        rings.push_back({path_[i], frame, Lerp(slope, pole, Share(step, cap_steps))});
      };
      // Rings must follow one another from the back tip to the front one. The first ball adds its
      // rear cap and the last its front cap, so two points with 4 cap steps make 10 rings.
      for (int step = i == 0 ? cap_steps : 0; step >= 0; --step) add(-0.25f, step);
      for (int step = 1; i == last && step <= cap_steps; ++step) add(0.25f, step);
    }
    return rings;
  }

  // The distance, and the place along the path in segments.
  std::pair<float, float> Nearest(Vec3 point) const {
    std::pair<float, float> nearest{kInfinity, 0};
    for (size_t i = 0; i + 1 < path_.size(); ++i) {
      const float t = NearestOnSegment(point, Vec3(path_[i]), Vec3(path_[i + 1]));
      const Vec4 ball = Lerp(path_[i], path_[i + 1], t);
      // Pairs compare by distance first, and a tie goes to the earlier place. The nearest point is
      // sought on the centre line, so the distance is an estimate where the radius changes.
      nearest = std::min(nearest, {engine::Distance(point, Vec3(ball)) - ball.w, i + t});
    }
    return nearest;
  }

  std::vector<Vec4> path_;
  Bounds bounds_;
};

std::unique_ptr<Form> Cylinder(Vec2 size, float taper, float round) {
  const Vec2 half = size / 2.0f;
  // A taper of 0 ends in a point on the axis, which makes a cone without a top cap.
  return std::make_unique<Lathe>(std::vector<Vec2>{{half.x, -half.y}, {half.x * taper, half.y}}, round);
}

std::unique_ptr<Form> Capsule(Vec2 size) {
  // The height includes the round ends: (1, 3) gives a radius of 0.5 and a reach of 1. The minimum
  // keeps the two ends apart, as a tube needs points that differ.
  const float radius = size.x / 2, reach = std::max(size.y / 2 - radius, 1e-3f);
  return std::make_unique<Tube>(std::vector<Vec4>{{0, -reach, 0, radius}, {0, reach, 0, radius}}, 0);
}

std::unique_ptr<Form> Torus(Vec2 size) {
  constexpr int kSteps = 14;
  std::vector<Vec2> outline;
  for (int i = 0; i <= kSteps; ++i) {
    // The size is the outer diameter and the thickness: (3, 1) puts a circle of radius 0.5 at 1
    // from the axis. The remainder makes the last point equal the first, so the lathe sees a loop
    // and adds no caps.
    outline.push_back(Vec2(size.x - size.y, 0) / 2.0f + OnCircle(Share(i % kSteps, kSteps)) * size.y / 2.0f);
  }
  return std::make_unique<Lathe>(std::move(outline), 0);
}

}  // namespace

void Surface::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  const Vec3 across = glm::cross(points[b].position - points[a].position, points[c].position - points[a].position);
  // Leaves out triangles without area, such as those at a pole, where a row of the grid shrinks to
  // a point.
  if (SqrLength(across) < 1e-14f) return;
  // Flips a triangle that faces against its normals, so callers needn't care about winding.
  if (glm::dot(across, points[a].normal + points[b].normal + points[c].normal) < 0) std::swap(b, c);
  indices.insert(indices.end(), {a, b, c});
}

void Surface::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

// A circle strays about a 120th of a unit from true: a pixel in the room, where a unit is some 130 pixels across.
int Fineness::StepsRound(float radius) const { return 4 * Clamp(RoundToInt(6 * std::sqrt(radius) * detail), 2, 16); }

// At least 1, so that it can be divided by.
int Fineness::StepsAlong(float length) const { return Clamp(RoundToInt(length / spacing), 1, 48); }

// The first kind that is set wins. A shape with none of the others is taken for a tube and must
// have points for one.
std::unique_ptr<Form> Form::Of(const Shape& shape) {
  const float round = std::max(shape.round.value_or(0), 0.0f);
  if (shape.box) return std::make_unique<Box>(*shape.box, round);
  if (shape.plane) return std::make_unique<Box>(Vec3(shape.plane->x, 0, shape.plane->y), 0);
  if (shape.quad) return std::make_unique<Box>(Vec3(*shape.quad, 0), 0);
  if (shape.sphere) return std::make_unique<Ellipsoid>(*shape.sphere);
  if (shape.capsule) return Capsule(*shape.capsule);
  if (shape.cylinder) return Cylinder(*shape.cylinder, shape.taper, round);
  if (shape.cone) return Cylinder(*shape.cone, 0, round);
  if (shape.torus) return Torus(*shape.torus);
  if (!shape.lathe.empty()) return std::make_unique<Lathe>(shape.lathe, round);
  // A tube that doesn't give a round gets an endless one, so its curves start halfway along each
  // side.
  return std::make_unique<Tube>(shape.tube, shape.round ? round : kInfinity);
}

Vec2 Form::UvAt(Vec3 point) const {
  const Vec3 low = bounds().min(), high = bounds().max();
  // The picture is laid on from the front, by x and y. A form without height uses z in place of y,
  // which would otherwise have no range.
  const int up = low.y == high.y ? 2 : 1;
  return {InverseLerp(low.x, high.x, point.x), InverseLerp(low[up], high[up], point[up])};
}

}  // namespace engine
