/*
 * Poses a mesh on the processor so that it follows its bones and blend shapes. Bind records, for
 * each bone of the mesh, the object to follow and the matrix from the mesh to it at that moment,
 * and MeshToWorld joins that matrix to the bone's present transform. Posed compares the resulting
 * matrices and the weights with those it used last, and has Deform rewrite its own copy of the
 * geometry when something differs. Draw passes that copy on, while bounds works from the matrices
 * alone.
 */
#include "engine/render/mesh/skinned_mesh_renderer.h"

#include "engine/reflect/describe.h"
#include "engine/render/mesh/mesh.h"

namespace engine {

// A field only so that a copy keeps the pose that its template was bound in.
template <>
struct Codec<SkinnedMeshRenderer::Joint> {
  static void Read(const Value& value, SkinnedMeshRenderer::Joint&, const ReadContext&) {
    value.Fail("joints can't be written: they come from the mesh's bones");
  }
  static void Remap(SkinnedMeshRenderer::Joint& joint, const Remapping& remapping) {
    Codec<Link<SceneObject>>::Remap(joint.bone, remapping);
  }
};

REGISTER_COMPONENT(SkinnedMeshRenderer);

void SkinnedMeshRenderer::Describe(Description<SkinnedMeshRenderer>& d) {
  using Self = SkinnedMeshRenderer;
  d.Extends<MeshRenderer>();
  d.Field("joints", &Self::joints_);
  d.Field("weights", &Self::weights_);
  // With no mesh, FindBlendShape gives -1, which reads as 0 and is ignored when set.
  d.PropertyGroup(
      "blend_shape",
      [](Self& self, const std::string& name) { return self.blend_shape_weight(self.FindBlendShape(name)); },
      [](Self& self, const std::string& name, float weight) {
        self.SetBlendShapeWeight(self.FindBlendShape(name), weight);
      });
  d.AfterRead([](Self& self) {
    if (self.joints_.empty()) self.Bind();
  });
}

void SkinnedMeshRenderer::Bind() {
  joints_.clear();
  if (!mesh()) return;
  for (const MeshBone& bone : mesh()->bones()) {
    const Ref<SceneObject> found = bone.name.empty() ? object() : ResolvePath(Value::Scalar(bone.name), {&owner()});
    // From the mesh to the world by this object, then into the bone. With this object at x = 5 and
    // the bone at x = 7, unrotated, the matrix moves by -2. Once the bone goes to x = 8,
    // MeshToWorld gives 8 - 2 = 6, so the mesh has followed by 1.
    joints_.push_back({found, found->world_to_local() * owner().local_to_world()});
  }
}

int SkinnedMeshRenderer::blend_shape_count() const { return mesh() ? mesh()->blend_shape_count() : 0; }

int SkinnedMeshRenderer::FindBlendShape(std::string_view name) const {
  return mesh() ? mesh()->FindBlendShape(name) : -1;
}

float SkinnedMeshRenderer::blend_shape_weight(int index) const {
  // The list is empty until a weight is set or read, so its own size is the limit here, not the
  // mesh's count.
  return index >= 0 && index < std::ssize(weights_) ? weights_[index] : 0;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= blend_shape_count()) return;
  weights_.resize(blend_shape_count());
  weights_[index] = weight;
}

Mat4 SkinnedMeshRenderer::MeshToWorld(size_t bone) const {
  // Without such a joint, or once its bone is gone, the part moves stiffly with this object.
  if (bone >= joints_.size() || !joints_[bone].bone) return owner().local_to_world();
  return joints_[bone].bone->local_to_world() * joints_[bone].mesh_to_bone;
}

// With a margin for the blend shapes.
Bounds SkinnedMeshRenderer::bounds() const {
  std::optional<Bounds> all;
  for (size_t i = 0; mesh() && i < mesh()->bones().size(); ++i) {
    const std::optional<Bounds>& own = mesh()->bones()[i].bounds;
    if (!own) continue;
    const Bounds moved = Bounds{own->center, own->extents * 1.2f}.Transformed(MeshToWorld(i));
    if (!all) all = moved;
    all->Encapsulate(moved);
  }
  return all.value_or(MeshRenderer::bounds());
}

void SkinnedMeshRenderer::Draw(DrawList& list) {
  if (mesh()) DrawGeometry(list, Posed());
}

const Geometry& SkinnedMeshRenderer::Posed() {
  bool changed = posed_mesh_ != mesh();
  if (changed) {
    posed_ = New<Geometry>(*mesh()->built().geometry);
    posed_mesh_ = mesh();
    posed_bones_.resize(mesh()->bones().size());
  }
  const auto follow = [&](auto& posed, const auto& now) {
    // Each value is stored even after a difference has been found, since Deform reads all the
    // stored matrices and not just the changed ones.
    changed |= posed != now;
    posed = now;
  };
  const Mat4 world_to_local = owner().world_to_local();
  // Taken relative to this object, so a figure that moves along with its bones needs no new pose,
  // rounding aside.
  for (size_t i = 0; i < posed_bones_.size(); ++i) follow(posed_bones_[i], world_to_local * MeshToWorld(i));
  follow(posed_weights_, weights_);
  if (changed) Deform();
  return *posed_;
}

// Done here, once, and not by the device, which may draw the mesh many times over in layers.
void SkinnedMeshRenderer::Deform() {
  const BuiltMesh& built = mesh()->built();
  const std::vector<MeshVertex>& rest = built.geometry->vertices;
  std::vector<MeshVertex>& vertices = posed_->vertices;
  // The offsets below are added in place, so without a fresh start from rest they would pile up
  // from pose to pose.
  for (MeshVertex& vertex : vertices) vertex.position = vertex.rest;
  for (int shape = 0; shape < blend_shape_count(); ++shape) {
    const float weight = blend_shape_weight(shape);
    if (weight == 0) continue;
    for (const auto& [index, offset] : built.blend_shapes[shape]) vertices[index].position += offset * weight;
  }
  for (size_t i = 0; i < vertices.size(); ++i) {
    const BoneWeights& skin = built.skin[i];
    Vec4 position(0), normal(0);
    // Stops at the first weight that isn't above 0, so the used ones must come first: {0.7, 0.3,
    // 0, 0} takes two rounds. The sum isn't normalized, and one below 1 pulls the vertex towards
    // this object's origin.
    for (int k = 0; k < 4 && skin.weights[k] > 0; ++k) {
      const Mat4& bone = posed_bones_[skin.bones[k]];
      position += bone * Vec4(vertices[i].position, 1) * skin.weights[k];
      // The 0 keeps the bone's translation out of the normal. Its length may change in the blend;
      // the vertex stage normalizes it.
      normal += bone * Vec4(rest[i].normal, 0) * skin.weights[k];
    }
    vertices[i].position = position;
    vertices[i].normal = normal;
  }
  ++posed_->revision;
}

}  // namespace engine
