/*
 * Flattens a tree of shapes into parts that each hold a form and its full transform, then answers
 * questions about them in the mesh's space. Unfolder walks the tree and passes a Setting down by
 * value, so siblings don't affect each other. A MeshPart takes points into the form's space to
 * measure them, and brings cut surfaces back out.
 */
#include "engine/render/mesh/part.h"

namespace engine {
namespace {

// What a group hands down.
struct Setting {
  Mat4 transform{1};
  ShapeLook look;
  OrderedEntries<std::string, Mat4> names;
  bool is_twin = false;
};

class Unfolder {
 public:
  explicit Unfolder(const std::vector<std::string>& sides) : sides_(sides) {}

  void Add(const Shape& shape, const Setting& group) {
    // One form serves all copies and twins, which differ only in transform and look. A group has
    // none.
    const std::shared_ptr<const Form> form = shape.shapes.empty() ? Form::Of(shape) : nullptr;
    for (int twin = 0; twin <= shape.mirror; ++twin) {
      // The flip comes before the shape's own placing, so the twin is reflected across x = 0 of
      // the group, not of the shape.
      Mat4 origin = group.transform * Compose(kZero, {}, {twin ? -1 : 1, 1, 1});
      for (int copy = 0; copy < shape.repeat.count; ++copy) {
        Setting own{origin * Compose(shape.at, shape.rotate, shape.scale), shape.LookWithin(group.look), group.names,
                    group.is_twin || twin};
        if (!shape.name.empty()) own.names.emplace_back(Sided(shape.name, own), own.transform);
        for (const Shape& member : shape.shapes) Add(member, own);
        if (form) AddPart(form, std::move(own));
        // Steps build on each other: with at zero, four copies with a move of 1 along x and a turn
        // of 90 degrees about y stand at the corners of a square.
        origin *= Compose(shape.repeat.move, shape.repeat.turn, kOne);
      }
    }
  }

  std::vector<MeshPart> parts;

 private:
  void AddPart(const std::shared_ptr<const Form>& form, Setting own) {
    // Groups hand bones down unchanged, so they are renamed once, here, when it is known whether
    // the part is a twin.
    for (std::string& bone : own.look.bones) bone = Sided(bone, own);
    parts.emplace_back(form, own.transform, std::move(own.look), std::move(own.names));
  }

  std::string Sided(std::string name, const Setting& setting) const {
    // Only the last match is replaced: with Left and Right, LeftArmLeft becomes LeftArmRight.
    const size_t found = setting.is_twin && !sides_.empty() ? name.rfind(sides_[0]) : name.npos;
    return found == name.npos ? name : name.replace(found, sides_[0].size(), sides_[1]);
  }

  const std::vector<std::string>& sides_;
};

}  // namespace

std::vector<MeshPart> MeshPart::Unfold(const std::vector<Shape>& shapes, const std::vector<std::string>& sides) {
  if (!sides.empty() && sides.size() != 2) throw Exception("sides are two texts, such as [Left, Right]");
  Unfolder unfolder(sides);
  for (const Shape& shape : shapes) unfolder.Add(shape, {});
  return std::move(unfolder.parts);
}

MeshPart::MeshPart(std::shared_ptr<const Form> form, const Mat4& transform, ShapeLook look,
                   OrderedEntries<std::string, Mat4> names)
    : look(std::move(look)),
      names(std::move(names)),
      form_(std::move(form)),
      transform_(transform),
      to_local_(glm::inverse(transform)),
      bounds_(form_->bounds().Transformed(transform)) {
  // The length of each of the first three columns is how far that axis is stretched.
  std::tie(least_scale_, most_scale_) = std::minmax({Length(transform[0]), Length(transform[1]), Length(transform[2])});
}

Surface MeshPart::Cut(float spacing) const {
  // Larger parts are cut finer, but only by the square root: a scale of 4 doubles the detail.
  // Spacing is given in the mesh's space, so 0.2 becomes 0.05 in the form's.
  Surface surface = form_->Cut({look.detail * std::sqrt(most_scale_), spacing / most_scale_ / look.detail});
  // The inverse transpose keeps normals upright on the surface when the scale is uneven.
  const glm::mat3 turn_normals = glm::transpose(glm::mat3(to_local_));
  for (SurfacePoint& point : surface.points) {
    point = {transform_ * Vec4(point.position, 1), Normalized(turn_normals * point.normal)};
  }
  // A mirrored part would face inwards. Reversing the whole list turns each triangle round, as the
  // indices come in threes.
  if (glm::determinant(transform_) < 0) std::ranges::reverse(surface.indices);
  return surface;
}

float MeshPart::Distance(Vec3 point, float limit) const {
  const float to_box = Length(glm::max(glm::abs(point - bounds_.center) - bounds_.extents, 0.0f));
  if (to_box > 0 && to_box >= limit) return to_box;
  // Without shear, the least scale can make the distance too short under uneven scaling, but not
  // too long.
  return form_->Distance(ToLocal(point)) * least_scale_;
}

Color MeshPart::ColorAt(Vec3 point) const {
  return look.end_color ? Lerp(look.color, *look.end_color, Progress(point)) : look.color;
}

}  // namespace engine
