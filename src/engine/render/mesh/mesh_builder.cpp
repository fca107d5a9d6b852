/*
 * Turns a mesh's parts into one vertex list, with triangles sorted by slot. Build cuts each plain
 * part by itself and melts the others together slot by slot, and both ways end in AddSurface. For
 * each vertex, ShareOut first works out which parts it belongs to and leaves that in shares_. The
 * steps for colour, bones and blend shapes then read it, so it must run before them.
 */
#include "engine/render/mesh/mesh_builder.h"

#include "engine/render/mesh/melt.h"

namespace engine {
namespace {

constexpr float kLongestCrease = 0.8f;
constexpr float kCellsAcross = 48;

float LongestSide(const Bounds& bounds) { return 2 * std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z}); }

}  // namespace

// Unless it is given, the crease is a tenth of the longest side, up to 0.8: a mesh 5 long gets
// 0.5. The lists point into the mesh's parts, which must stay in place while the builder is used.
// Paints, glowing parts and see-through parts cast no shade.
MeshBuilder::MeshBuilder(const Mesh& mesh)
    : mesh_(mesh), crease_(mesh.crease_.value_or(std::min(LongestSide(mesh.bounds()) / 10, kLongestCrease))) {
  for (const MeshPart& part : mesh.parts_) {
    if (part.look.paint > 0) {
      paints_.push_back(&part);
    } else if (part.look.glow == 0 && part.look.color.a == 1) {
      shade_casters_.push_back(&part);
    }
  }
}

BuiltMesh MeshBuilder::Build() {
  built_.geometry = New<Geometry>();
  built_.geometry->slots.resize(mesh_.slot_count());
  built_.blend_shapes.resize(mesh_.blend_shape_count());

  // Without paints or creases nothing varies across a flat face, so it needs no inner vertices. A
  // lone part doesn't shade itself, so it counts as plain unless there is a floor.
  const bool is_plain = paints_.empty() && (crease_ <= 0 || (mesh_.parts_.size() == 1 && !mesh_.floor_));
  // A mesh 9.6 long with a crease of 0.1 gets vertices 0.2 apart, as 9.6 / 48 is the larger.
  const float spacing = is_plain ? kInfinity : std::max(crease_, LongestSide(mesh_.bounds()) / kCellsAcross);
  // Only parts of the same slot melt together, since a surface goes into the slot of its first
  // part.
  std::map<int, std::vector<const MeshPart*>> melted;
  for (const MeshPart& part : mesh_.parts_) {
    if (part.look.paint > 0) continue;
    if (part.look.melt > 0) {
      melted[part.look.slot].push_back(&part);
    } else {
      AddSurface(part.Cut(spacing), std::array{&part});
    }
  }
  for (const auto& [slot, parts] : melted) {
    AddSurface(Melt(parts, mesh_.cell_.value_or(LongestSide(mesh_.bounds()) / kCellsAcross)), parts);
  }
  return std::move(built_);
}

void MeshBuilder::AddSurface(const Surface& surface, Parts parts) {
  Geometry& geometry = *built_.geometry;
  const size_t first = geometry.vertices.size();
  for (const SurfacePoint& point : surface.points) {
    ShareOut(point.position, parts);
    // Its index is the vertex count, so this must come before the vertex is added.
    AddBlendOffsets(geometry.vertices.size(), point.position);
    geometry.vertices.push_back(MakeVertex(point, parts));
    built_.skin.push_back(WeighBones(point.position));
  }
  for (const uint32_t index : surface.indices) geometry.slots[parts.front()->look.slot].push_back(first + index);
}

// The nearest part comes first.
void MeshBuilder::ShareOut(Vec3 point, Parts parts) {
  shares_.assign(1, {parts.front(), 1});
  if (parts.size() == 1) return;
  shares_.clear();
  // Here weight holds a distance, until the loop below turns it into a share.
  for (const MeshPart* part : parts) shares_.push_back({part, part->Distance(point, 2 * part->look.melt)});
  std::ranges::stable_sort(shares_, {}, &Share::weight);
  const float nearest = shares_.front().weight;
  float total = 0;
  for (auto& [part, weight] : shares_) {
    // Distances of 0 and 0.2 with a melt of 0.4 give 1 and 0.5, which end as two thirds and one
    // third. The nearest part gets 1, so the total is never 0.
    weight = SmoothStep(1, 0, (weight - nearest) / part->look.melt);
    total += weight;
  }
  std::erase_if(shares_, [](const Share& share) { return share.weight == 0; });
  for (Share& share : shares_) share.weight /= total;
}

MeshVertex MeshBuilder::MakeVertex(const SurfacePoint& point, Parts parts) const {
  const Vec3 at = point.position;
  const MeshPart* nearest = shares_.front().part;
  MeshVertex vertex{at, point.normal, at, nearest->UvAt(at), kClear, Openness(point, parts)};
  for (const auto& [part, weight] : shares_) {
    vertex.color = vertex.color + part->ColorAt(at) * weight;
    vertex.glow += part->look.glow * weight;
  }
  for (const MeshPart* paint : paints_) {
    // The parts lie in one vector, so comparing addresses compares their order in the mesh. A
    // melted skin goes by its first part, so a paint listed after that one colours the whole skin.
    if (paint < parts.front() || paint->look.slot != nearest->look.slot) continue;
    const Color color = paint->ColorAt(at);
    // The soft edge is centred on the paint's surface: half cover on it, full cover half a paint
    // width inside, and none half a width outside.
    const float cover = SmoothStep(1, 0, paint->Distance(at, paint->look.paint) / paint->look.paint + 0.5f);
    vertex.color = Lerp(vertex.color, color.WithAlpha(vertex.color.a), cover * color.a);
  }
  return vertex;
}

// In the open, a point some way out along the normal is that far from everything.
float MeshBuilder::Openness(const SurfacePoint& point, Parts own) const {
  if (crease_ <= 0) return 1;
  float shade = 0;
  for (const float share : {0.3f, 0.6f, 1.0f}) {
    const float reach = crease_ * share;
    const Vec3 probe = point.position + point.normal * reach;
    float room = mesh_.floor_ ? std::min(reach, probe.y) : reach;
    for (const MeshPart* part : shade_casters_) {
      // A part cut by itself is left out of its own shade, but a melted skin is shaded by its own
      // parts too. Passing room as the limit is enough, as only something nearer can lower it.
      if (own.size() > 1 || part != own.front()) room = std::min(room, part->Distance(probe, room));
    }
    // Each probe gives up to a third of the shade. If all three have half their reach free, shade
    // is 0.5.
    shade += Clamp01(1 - room / reach) / 3;
  }
  return SmoothStep(0, 1, 1 - shade);
}

BoneWeights MeshBuilder::WeighBones(Vec3 point) const {
  const std::vector<MeshBone>& bones = mesh_.bones();
  if (bones.size() == 1) return {};
  std::vector<float> weights(bones.size());
  for (const auto& [part, weight] : shares_) {
    const std::vector<std::string>& names = part->look.bones;
    if (names.empty()) weights[0] += weight;
    // Each bone of several rules the middle of its own stretch.
    const float count = names.size();
    // With two bones, progress up to 0.25 belongs to the first, 0.5 is shared equally, and from
    // 0.75 the second has it all.
    const float place = count > 1 ? Clamp(part->Progress(point) * count - 0.5f, 0, count - 1) : 0;
    for (size_t i = 0; i < names.size(); ++i) {
      // Mesh::Prepare has listed the bones of each solid part, so the name is found.
      weights[std::ranges::find(bones, names[i], &MeshBone::name) - bones.begin()] +=
          weight * Clamp01(1 - std::abs(place - i));
    }
  }
  BoneWeights strongest;
  for (int i = 0; i < 4; ++i) {
    const auto best = std::ranges::max_element(weights);
    strongest.bones[i] = best - weights.begin();
    // Clearing the weight just taken lets the next round find the next strongest. What lies beyond
    // four is dropped, so the rest is scaled back to a sum of 1.
    strongest.weights[i] = std::exchange(*best, 0);
  }
  strongest.weights /= glm::dot(strongest.weights, Vec4(1));
  return strongest;
}

void MeshBuilder::AddBlendOffsets(uint32_t vertex, Vec3 point) {
  for (size_t i = 0; i < mesh_.blend_shapes_.size(); ++i) {
    Vec3 offset;
    for (const auto& [part, weight] : shares_) {
      for (const auto& [name, frame] : part->names) {
        for (const auto& [changed, change] : mesh_.blend_shapes_[i].second) {
          if (changed != name) continue;
          // Goes into the named shape's own space, changes it there and comes back. Names of
          // groups are in the list as well, so changes to a group and to its member add up.
          const Mat4 move = frame * Compose(change.move, change.rotate, change.scale) * glm::inverse(frame);
          offset += (Vec3(move * Vec4(point, 1)) - point) * weight;
        }
      }
    }
    if (!IsZero(offset)) built_.blend_shapes[i].emplace_back(vertex, offset);
  }
}

}  // namespace engine
