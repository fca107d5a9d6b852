/*
 * Builds one closed surface round parts that blend, from a signed distance that is negative
 * inside. The constructor fits a grid of samples round the parts, and Weave fills it before it
 * visits the edges between samples. An edge whose ends differ in sign asks for the vertices of the
 * four cells round it, which are made on first use and shared by later quads. Sampling must come
 * first, because both the edges and the vertices read the stored samples.
 */
#include "engine/render/mesh/melt.h"

namespace engine {
namespace {

constexpr int kMostCells = 160;

// Samples the parts' blended distance on a grid. Each cell that the skin passes through gets a vertex, and each edge
// that it crosses gets a quad between the four cells round that edge.
class SurfaceNet {
 public:
  SurfaceNet(std::span<const MeshPart* const> parts, float cell) : parts_(parts) {
    Bounds box = parts.front()->bounds();
    float swell = 0;
    for (const MeshPart* part : parts) {
      box.Encapsulate(part->bounds());
      swell = std::max(swell, part->look.melt);
    }
    // A large mesh gets bigger cells instead of more of them: a longest side of 32 with a cell of
    // 0.1 is cut at 0.2.
    cell_ = std::max(cell, std::max({box.size().x, box.size().y, box.size().z}) / kMostCells);
    // The spare samples keep the skin off the grid's border, which Weave doesn't visit. Ten cells
    // of box with no swell give 16 samples, so 2.5 cells are left on each side.
    size_ = glm::ivec3((box.size() + swell) / cell_) + 6;
    origin_ = box.center - Vec3(size_ - 1) * cell_ / 2.0f;
  }

  Surface Weave() {
    Sample();
    vertex_of_cell_.assign(samples_.size(), kNone);
    for (glm::ivec3 at(1); at.z < size_.z - 1; ++at.z) {
      for (at.y = 1; at.y < size_.y - 1; ++at.y) {
        for (at.x = 1; at.x < size_.x - 1; ++at.x) {
          for (int axis = 0; axis < 3; ++axis) CoverEdge(at, axis);
        }
      }
    }
    // This empties surface_, so a net can be woven only once.
    return std::move(surface_);
  }

 private:
  static constexpr uint32_t kNone = ~0u;

  // The axis wraps round, so axis + 1 and axis + 2 give the other two axes in cyclic order.
  static glm::ivec3 Step(int axis) { return {axis % 3 == 0, axis % 3 == 1, axis % 3 == 2}; }
  size_t Index(glm::ivec3 at) const { return (static_cast<size_t>(at.z) * size_.y + at.y) * size_.x + at.x; }
  Vec3 Place(glm::ivec3 at) const { return origin_ + Vec3(at) * cell_; }

  // A smooth minimum, which divides by melt and so needs it above 0. With a melt of 0.4 and two
  // distances of 0.1, the overlap is 0.4 and the field drops by 0.1 to 0, so the skin bulges out
  // there.
  float Field(Vec3 point) const {
    float field = kInfinity;
    for (const MeshPart* part : parts_) {
      const float melt = part->look.melt;
      // A part at least this far off can neither lower the field nor overlap it, so its cheap
      // bound will do.
      const float distance = part->Distance(point, std::max(field, 0.0f) + melt);
      const float overlap = std::max(melt - std::abs(field - distance), 0.0f);
      field = std::min(field, distance) - overlap * overlap / melt / 4;
    }
    return field;
  }

  // Taken over most of a cell, which hides the small facets of paths and outlines.
  Vec3 Gradient(Vec3 point) const {
    Vec3 gradient;
    for (int axis = 0; axis < 3; ++axis) {
      const Vec3 step = Vec3(Step(axis)) * cell_ * 0.4f;
      gradient[axis] = Field(point + step) - Field(point - step);
    }
    return Normalized(gradient / cell_);
  }

  // Far from the skin only the sign matters, so one sample serves for several cells of its row.
  void Sample() {
    samples_.resize(Index({0, 0, size_.z}));
    for (glm::ivec3 at(0); at.z < size_.z; ++at.z) {
      for (at.y = 0; at.y < size_.y; ++at.y) {
        for (at.x = 0; at.x < size_.x;) {
          const float field = Field(Place(at));
          // At 5 cells from the skin, 3 samples share the value and the last is only 2 cells on.
          // The clamp keeps the loop moving and the run within its row.
          const int run = Clamp(ToInt(std::abs(field) / cell_ * 0.6f), 1, size_.x - at.x);
          std::fill_n(&samples_[Index(at)], run, field);
          at.x += run;
        }
      }
    }
  }

  void CoverEdge(glm::ivec3 at, int axis) {
    if ((samples_[Index(at)] < 0) == (samples_[Index(at + Step(axis))] < 0)) return;
    const glm::ivec3 u = Step(axis + 1), v = Step(axis + 2);
    std::array quad{VertexIn(at), VertexIn(at - u), VertexIn(at - u - v), VertexIn(at - v)};
    // The side that is inside decides which way the quad winds.
    if (samples_[Index(at)] >= 0) std::swap(quad[1], quad[3]);
    const auto span = [&](int i) {
      return SqrLength(surface_.points[quad[i]].position - surface_.points[quad[i + 2]].position);
    };
    // The triangles share the diagonal from 0 to 2. Turning the corners by one uses the other
    // diagonal when it is shorter, and keeps the winding.
    if (span(1) < span(0)) std::ranges::rotate(quad, quad.begin() + 1);
    surface_.indices.insert(surface_.indices.end(), {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]});
  }

  uint32_t VertexIn(glm::ivec3 cell) {
    uint32_t& vertex = vertex_of_cell_[Index(cell)];
    if (vertex != kNone) return vertex;
    Vec3 point = MeanCrossing(cell);
    // The mean of the crossings lies only near the skin, so one step along the gradient brings it
    // closer, by half a cell at most.
    point -= Gradient(point) * Clamp(Field(point), -cell_ / 2, cell_ / 2);
    const Vec3 normal = Gradient(point);
    surface_.points.push_back({point, IsZero(normal) ? kUp : normal});
    return vertex = surface_.points.size() - 1;
  }

  Vec3 MeanCrossing(glm::ivec3 cell) const {
    Vec4 sum(0);
    for (int edge = 0; edge < 12; ++edge) {
      const int axis = edge / 4;
      // The two low bits of edge pick one of the four parallel edges along the axis.
      const glm::ivec3 from = cell + Step(axis + 1) * (edge & 1) + Step(axis + 2) * (edge >> 1 & 1);
      const glm::ivec3 to = from + Step(axis);
      const float a = samples_[Index(from)], b = samples_[Index(to)];
      if ((a < 0) != (b < 0)) sum += Vec4(Lerp(Place(from), Place(to), a / (a - b)), 1);
    }
    // The edge that asked for this cell is crossed and belongs to it, so w is at least 1.
    return Vec3(sum) / sum.w;
  }

  std::span<const MeshPart* const> parts_;
  float cell_;
  glm::ivec3 size_;
  Vec3 origin_;
  std::vector<float> samples_;
  std::vector<uint32_t> vertex_of_cell_;
  Surface surface_;
};

}  // namespace

Surface Melt(std::span<const MeshPart* const> parts, float cell) { return SurfaceNet(parts, cell).Weave(); }

}  // namespace engine
