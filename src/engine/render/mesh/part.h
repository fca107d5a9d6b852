// One shape in its place in a mesh, once groups, repeats and mirrors are written out.
#pragma once

#include "engine/reflect/codec.h"
#include "engine/render/mesh/form.h"
#include "engine/render/mesh/shape.h"

namespace engine {

// Points are in the mesh's space.
class MeshPart {
 public:
  // A mirrored twin's bones and names have the first of `sides` replaced with the second.
  static std::vector<MeshPart> Unfold(const std::vector<Shape>& shapes, const std::vector<std::string>& sides);

  MeshPart(std::shared_ptr<const Form> form, const Mat4& transform, ShapeLook look,
           OrderedEntries<std::string, Mat4> names);

  const Bounds& bounds() const { return bounds_; }
  Surface Cut(float spacing) const;
  // A cheap bound when it is at least `limit`.
  float Distance(Vec3 point, float limit = kInfinity) const;
  float Progress(Vec3 point) const { return form_->Progress(ToLocal(point)); }
  Vec2 UvAt(Vec3 point) const { return form_->UvAt(ToLocal(point)); }
  Color ColorAt(Vec3 point) const;

  ShapeLook look;
  // Its own and its groups', each with the place of what bears it.
  OrderedEntries<std::string, Mat4> names;

 private:
  Vec3 ToLocal(Vec3 point) const { return to_local_ * Vec4(point, 1); }

  std::shared_ptr<const Form> form_;
  Mat4 transform_;
  Mat4 to_local_;
  float least_scale_;
  float most_scale_;
  Bounds bounds_;
};

}  // namespace engine
