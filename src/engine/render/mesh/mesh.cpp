/*
 * Reads a mesh's description and works out what is needed before any triangles: its parts, bounds,
 * slot count and bones. Prepare is set to run after reading, and built() relies on its results
 * when it first runs MeshBuilder.
 */
#include "engine/render/mesh/mesh.h"

#include "engine/reflect/describe.h"
#include "engine/render/mesh/mesh_builder.h"

namespace engine {

REGISTER_ASSET(Mesh);

void Mesh::Describe(Description<Mesh>& d) {
  d.Field("shapes", &Mesh::shapes_).Required();
  d.Field("blend_shapes", &Mesh::blend_shapes_);
  d.Field("sides", &Mesh::sides_);
  d.Field("crease", &Mesh::crease_);
  d.Field("cell", &Mesh::cell_);
  d.Field("floor", &Mesh::floor_);
  d.Shorthand("shapes");
  d.AfterRead(&Mesh::Prepare);
}

Mesh::Mesh() = default;
Mesh::~Mesh() = default;

int Mesh::blend_shape_count() const { return static_cast<int>(blend_shapes_.size()); }

int Mesh::FindBlendShape(std::string_view name) const {
  const auto found = std::ranges::find_if(blend_shapes_, [&](const auto& entry) { return entry.first == name; });
  return found == blend_shapes_.end() ? -1 : static_cast<int>(found - blend_shapes_.begin());
}

const BuiltMesh& Mesh::built() const {
  // This writes to built_ in a const method, so first calls from several threads must not overlap.
  if (!built_) built_ = MeshBuilder(*this).Build();
  return *built_;
}

void Mesh::Prepare() {
  parts_ = MeshPart::Unfold(shapes_, sides_);
  // Bone 0 has an empty name, so parts without bones find it under "".
  bones_.resize(1);
  for (const MeshPart& part : parts_) {
    if (part.look.paint > 0) continue;
    // Where two parts are equally near, melting lifts the skin by up to a quarter of the melt,
    // such as 0.1 for 0.4.
    const Bounds bounds{part.bounds().center, part.bounds().extents + part.look.melt / 4};
    // No slot counted yet means this is the first solid part, so the bounds start from it and not
    // from the origin.
    if (slot_count_ == 0) bounds_ = bounds;
    bounds_.Encapsulate(bounds);
    slot_count_ = std::max(slot_count_, part.look.slot + 1);
    if (part.look.bones.empty()) AddToBone("", bounds);
    for (const std::string& bone : part.look.bones) AddToBone(bone, bounds);
  }
  CheckBlendShapes();
}

void Mesh::AddToBone(const std::string& name, const Bounds& bounds) {
  auto bone = std::ranges::find(bones_, name, &MeshBone::name);
  if (bone == bones_.end()) bone = bones_.insert(bone, {name});
  if (!bone->bounds) bone->bounds = bounds;
  bone->bounds->Encapsulate(bounds);
}

// Paints count here too. A change to a name that no part bears throws.
void Mesh::CheckBlendShapes() const {
  std::set<std::string> known;
  for (const MeshPart& part : parts_) {
    for (const auto& [name, frame] : part.names) known.insert(name);
  }
  for (const auto& [blend_shape, changes] : blend_shapes_) {
    for (const auto& [name, change] : changes) {
      if (!known.contains(name)) throw Exception(UnknownName("shape", name, {known.begin(), known.end()}));
    }
  }
}

}  // namespace engine
