// All that one view shows, in the order it is drawn. Flat things of every kind batch together, clipped or not.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/render/lighting.h"
#include "engine/render/texture.h"
#include "engine/render/view.h"

namespace engine {

class Geometry;
class Material;
class Sprite;

inline constexpr Rect kWholeTexture{{0, 0}, {1, 1}};

// How flat things are placed and coloured.
struct Brush {
  // Takes on the material's "_Color", "_Alpha" and "_Saturation", and adds light if its shader does.
  void Apply(const Material& material);

  Mat4 transform{1};  // From the x-y plane to the world.
  Color tint;
  float saturation = 1;
  bool additive = false;
};

struct Corner {
  Vec2 position;
  Vec2 uv;
  Color color;
};

struct RoundedBox {
  Rect rect;
  Vec4 radius{0};  // Top left, top right, bottom right, bottom left. None grows past half the shorter side.
  Color color;
  std::optional<Color> bottom_color;
  float border = 0;  // Inside the rectangle.
  Color border_color;
  float blur = 0;  // The edge fades from this far inside to this far outside, as a shadow's does.
};

// A letter whose texture holds, as alpha, a distance field that rises inwards.
struct GlyphQuad {
  Rect rect;
  Rect uv;
  Color color;
  std::optional<Color> bottom_color;
  float edge = 0.5f;  // The field's value on the outline; less makes the letter fatter.
  float blur = 0;     // In the field's units.
  float slant = 0;    // How far the top is shifted to the right.
};

struct RibbonPoint {
  Vec3 position;
  float width;
  Color color;
};

enum class FlatKind : uint8_t { Picture, Glyph, Shape };

struct FlatVertex {
  Vec3 position;  // In the world.
  Vec2 uv;        // For a shape, the offset from the middle of its corner's arc, outwards.
  Vec4 color;     // Premultiplied, as is the border's. With no alpha it only adds light.
  Vec4 border_color;
  Vec3 style;  // A picture's saturation; a glyph's edge and blur; a shape's radius, blur and border.
};

class DrawList {
 public:
  // A convex polygon.
  struct Flat {
    FlatKind kind;
    Ref<const Texture> texture;
    uint32_t first_vertex;
    uint32_t vertex_count;
  };
  // The triangles of one material slot.
  struct Solid {
    Ref<const Geometry> geometry;
    int slot;
    Ref<const Material> material;
    Mat4 transform;
    size_t flats_before;
  };

  void Reset(const View& view);
  const View& view() const { return view_; }

  // Without a texture these two are plain colour. The polygon is convex, or a fan about its first corner.
  void AddQuad(const Brush& brush, const Rect& rect, const Texture* texture, const Rect& uv = kWholeTexture);
  void AddPolygon(const Brush& brush, std::span<const Corner> corners, const Texture* texture);
  // Keeps the sprite's border at `border_scale` times its size, and stretches the rest.
  void AddSliced(const Brush& brush, const Rect& rect, const Sprite& sprite, float border_scale = 1);
  void AddBox(const Brush& brush, const RoundedBox& box);
  void AddGlyph(const Brush& brush, const GlyphQuad& glyph, const Texture& field);
  // A band through points in the world, turned to the viewer. A texture is stretched along it; without one it has
  // round ends, and `softness` from 0 to 1 turns it from a line into a glow.
  void AddRibbon(const Brush& brush, std::span<const RibbonPoint> points, const Texture* texture, float softness = 0);

  // Until it is popped, flat things are cut to a rectangle in the x-y plane of some object. Clips nest.
  void PushClip(const Mat4& world_to_local, const Rect& rect);
  void PopClip();
  void ClearClips() { clip_planes_.clear(); }

  // Opaque materials are drawn before all else, and the others in their turn among the flat things.
  void AddMesh(const Geometry& geometry, int slot, const Material& material, const Mat4& transform);

  const std::vector<FlatVertex>& vertices() const { return vertices_; }
  const std::vector<Flat>& flats() const { return flats_; }
  const std::vector<Solid>& opaque() const { return opaque_; }
  const std::vector<Solid>& translucent() const { return translucent_; }
  bool has_meshes() const { return !opaque_.empty() || !translucent_.empty(); }
  // Whether an opaque box covers the whole view. Nothing drawn before the last such box then shows: the flats before
  // it, whatever lists came before, and in the overlay the list's opaque meshes and those translucent ones before it.
  // In a camera's view a mesh in front of the box shows over it.
  bool covers_view() const { return covered_flats_.has_value(); }
  size_t covered_flats() const { return covered_flats_.value_or(0); }
  // Leaves out what the last such box covers.
  void DropCovered();

  std::optional<Color> background;  // Without one it is drawn over what is there.
  Light light;

 private:
  void Add(FlatKind kind, const Texture* texture, std::span<const FlatVertex> polygon);
  bool CoversView(const Brush& brush, const Rect& rect) const;
  void CutLastPolygon(size_t first, Vec4 plane);

  View view_;
  std::vector<FlatVertex> vertices_;
  std::vector<Flat> flats_;
  std::vector<Solid> opaque_;
  std::vector<Solid> translucent_;
  std::vector<Vec4> clip_planes_;
  std::optional<size_t> covered_flats_;
};

}  // namespace engine
