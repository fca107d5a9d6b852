/*
 * Collects what one view shows: flat polygons as world-space vertices with premultiplied colour,
 * and meshes by reference. The shape methods all end in Add, which drops invisible polygons and
 * cuts the others to the clip planes in force. A mesh skips the clips and notes how many flats
 * came before it, which gives a translucent one its turn. Reset must come first, because sizes in
 * pixels are worked out from the stored view. DropCovered then trims what a covering box has made
 * needless.
 */
#include "engine/render/draw_list.h"

#include "engine/render/material.h"
#include "engine/render/mesh/geometry.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

// Room outside a shape, in pixels, for its edge to fade in.
constexpr float kFringe = 1.5f;

Vec4 Ink(const Brush& brush, Color color) {
  const Vec4 tinted = glm::clamp((color * brush.tint).ToVec4(), 0.0f, 1.0f);
  const Vec3 grey(glm::dot(Vec3(tinted), Vec3(0.3f, 0.59f, 0.11f)));
  // Opaque red at saturation 0 becomes a grey of 0.3; at half alpha it is stored as 0.15 with
  // alpha 0.5, or with alpha 0 when additive. A saturation above 1 moves the colour further away
  // from grey.
  return {LerpUnclamped(grey, Vec3(tinted), brush.saturation) * tinted.a, brush.additive ? 0 : tinted.a};
}

Vec3 Place(const Brush& brush, Vec2 point) { return brush.transform * Vec4(point, 0, 1); }

// Bottom left, bottom right, top right, top left. AddGlyph relies on the last two being the top.
std::array<Vec2, 4> CornersOf(const Rect& rect) {
  return {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
}

// Every polygon built here has one style for all its vertices, so the style is copied and not
// mixed.
FlatVertex Between(const FlatVertex& a, const FlatVertex& b, float t) {
  return {glm::mix(a.position, b.position, t), glm::mix(a.uv, b.uv, t), glm::mix(a.color, b.color, t), a.border_color,
          a.style};
}

// Where the four cuts of a sliced picture fall along one axis. Borders that do not fit shrink alike.
std::array<float, 4> Cuts(float from, float to, float low, float high) {
  // Borders of 8 and 12 on a length of 10 give a fit of 0.5 and cuts at 0, 4, 4 and 10, which
  // leaves the middle empty. Without borders the division is skipped.
  const float fit = low + high > 0 ? std::min(1.0f, (to - from) / (low + high)) : 0;
  return {from, from + low * fit, to - high * fit, to};
}

}  // namespace

// Multiplies into what the brush already holds, so applying a material twice counts it twice.
// Nothing here turns additive off again.
void Brush::Apply(const Material& material) {
  tint = tint * material.GetColor("_Color");
  if (material.HasProperty("_Alpha")) tint.a *= material.GetFloat("_Alpha");
  if (material.HasProperty("_Saturation")) saturation *= material.GetFloat("_Saturation");
  additive |= material.shader()->blend == Blend::Additive;
}

void DrawList::Reset(const View& view) {
  view_ = view;
  background.reset();
  light = {};
  vertices_.clear();
  flats_.clear();
  opaque_.clear();
  translucent_.clear();
  // This is an index into flats_, so it must be reset along with them.
  covered_flats_.reset();
  ClearClips();
}

void DrawList::AddQuad(const Brush& brush, const Rect& rect, const Texture* texture, const Rect& uv) {
  const auto places = CornersOf(rect);
  const auto uvs = CornersOf(uv);
  const Vec4 ink = Ink(brush, kWhite);
  std::array<FlatVertex, 4> quad;
  for (int i = 0; i < 4; ++i) quad[i] = {Place(brush, places[i]), uvs[i], ink, {}, {brush.saturation, 0, 0}};
  Add(FlatKind::Picture, texture, quad);
}

void DrawList::AddPolygon(const Brush& brush, std::span<const Corner> corners, const Texture* texture) {
  const auto vertex = [&](const Corner& corner) {
    return FlatVertex{Place(brush, corner.position), corner.uv, Ink(brush, corner.color), {}, {brush.saturation, 0, 0}};
  };
  // Corners 0 to 4 give the triangles 0-1-2, 0-2-3 and 0-3-4, and fewer than three corners give
  // none. Each triangle is convex, as the clipping needs, even where the whole fan is not.
  for (size_t i = 2; i < corners.size(); ++i) {
    Add(FlatKind::Picture, texture, std::array{vertex(corners[0]), vertex(corners[i - 1]), vertex(corners[i])});
  }
}

void DrawList::AddSliced(const Brush& brush, const Rect& rect, const Sprite& sprite, float border_scale) {
  const Vec4 border = sprite.border * border_scale;
  // The same border as a share of the texture: 20 on a sprite 100 wide is 0.2, so with 20 on both
  // sides the picture is cut at 0, 0.2, 0.8 and 1, whatever the border_scale.
  const Vec4 share = sprite.border / Vec4(sprite.size(), sprite.size());
  const auto xs = Cuts(rect.min.x, rect.max.x, border.x, border.z), us = Cuts(0, 1, share.x, share.z);
  const auto ys = Cuts(rect.min.y, rect.max.y, border.y, border.w), vs = Cuts(0, 1, share.y, share.w);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      const Rect slice{{xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}};
      if (!slice.empty()) AddQuad(brush, slice, sprite.texture.get(), {{us[x], vs[y]}, {us[x + 1], vs[y + 1]}});
    }
  }
}

// Each quarter of the box is drawn apart, with its own radius. The middle of a large one is plain colour.
void DrawList::AddBox(const Brush& brush, const RoundedBox& box) {
  // The smaller of the two axis scales makes the fringe wide enough along both. A box squashed to
  // almost nothing is left out, since the pixel size is divided by this scale.
  const float scale = std::min(Length(Vec3(brush.transform[0])), Length(Vec3(brush.transform[1])));
  if (box.rect.empty() || scale < 1e-9f) return;
  const Vec2 middle = box.rect.center(), half = box.rect.size() / 2.0f;
  const float pixel = view_.PixelSizeAt(Place(brush, middle)) / scale;
  const float fringe = box.blur + kFringe * pixel;
  const Vec4 radii = glm::clamp(box.radius, 0.0f, std::min(half.x, half.y));
  const Vec4 top = Ink(brush, box.color), bottom = Ink(brush, box.bottom_color.value_or(box.color));
  const Vec4 border_ink = Ink(brush, box.border_color);
  const bool opaque = top.a == 1 && bottom.a == 1 && (box.border <= 0 || border_ink.a == 1) && box.blur <= 0;
  const float roundness = std::max({radii.x, radii.y, radii.z, radii.w});
  // Pulling every side in by the largest radius leaves out the rounded corners. The index is taken
  // before the box adds its own flats, so it names the first of them, and a later covering box
  // replaces it.
  if (opaque && CoversView(brush, {box.rect.min + roundness, box.rect.max - roundness})) covered_flats_ = flats_.size();

  const auto add = [&](FlatKind kind, const Rect& part, Vec2 side, float radius) {
    std::array<FlatVertex, 4> quad;
    for (int i = 0; const Vec2& offset : CornersOf(part)) {
      // The mix runs from 0 at the bottom edge through 0.5 in the middle to 1 at the top edge, and
      // slightly past both in the fringe.
      const Vec4 ink = glm::mix(bottom, top, 0.5f + offset.y * side.y / half.y / 2);
      // The uv is measured from the arc's centre: with a half width of 50 and a radius of 10 the
      // centre lies at 40, so the box's edge at 50 gets 10, exactly the radius.
      quad[i++] = {Place(brush, middle + offset * side), offset - half + radius, ink, box.border > 0 ? border_ink : ink,
                   kind == FlatKind::Shape ? Vec3(radius, box.blur, box.border) : Vec3(1, 0, 0)};
    }
    Add(kind, nullptr, quad);
  };

  // An arc strays less than a third of its radius from the corner that it rounds.
  const Vec2 core = half - (std::max({radii.x, radii.y, radii.z, radii.w}) / 3 + box.border + fringe);
  // The split turns 4 quads into 16, so it is kept for boxes whose core is large enough in pixels.
  const bool has_core = std::min(core.x, core.y) > 24 * pixel;
  const Vec2 outer = half + fringe;
  // In the order of RoundedBox::radius, so that radii[i] belongs to kSides[i].
  static constexpr Vec2 kSides[] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  for (int i = 0; i < 4; ++i) {
    if (has_core) {
      add(FlatKind::Shape, {{core.x, 0}, {outer.x, core.y}}, kSides[i], radii[i]);
      add(FlatKind::Shape, {{0, core.y}, {core.x, outer.y}}, kSides[i], radii[i]);
    }
    add(FlatKind::Shape, {has_core ? core : Vec2(0), outer}, kSides[i], radii[i]);
  }
  if (has_core) {
    for (const Vec2& side : kSides) add(FlatKind::Picture, {{0, 0}, core}, side, 0);
  }
}

void DrawList::AddGlyph(const Brush& brush, const GlyphQuad& glyph, const Texture& field) {
  const auto places = CornersOf(glyph.rect);
  const auto uvs = CornersOf(glyph.uv);
  const Vec4 top = Ink(brush, glyph.color), bottom = glyph.bottom_color ? Ink(brush, *glyph.bottom_color) : top;
  std::array<FlatVertex, 4> quad;
  for (int i = 0; i < 4; ++i) {
    const bool is_top = i >= 2;
    const Vec2 place = places[i] + Vec2(is_top ? glyph.slant : 0, 0);
    quad[i] = {Place(brush, place), uvs[i], is_top ? top : bottom, {}, {glyph.edge, glyph.blur, 0}};
  }
  Add(FlatKind::Glyph, &field, quad);
}

// Untextured, it is a shape of radius 1 whose uv is the offset from the middle line, in half widths.
void DrawList::AddRibbon(const Brush& brush, std::span<const RibbonPoint> points, const Texture* texture,
                         float softness) {
  if (points.size() < 2) return;
  const size_t last = points.size() - 1;
  // Softness 0 gives radius 1 and no blur, a hard edge. Softness 1 gives 0.5 and 0.5, a fade from
  // the middle line out to the full half width.
  const float blur = Clamp01(softness) / 2;
  const Vec3 style = texture ? Vec3(brush.saturation, 0, 0) : Vec3(1 - blur, blur, 0);

  // The vertices across the band at a point, or `beyond` half widths past it.
  const auto rung = [&](size_t i, float beyond) {
    const RibbonPoint& point = points[i];
    // The direction runs from the point before to the point after, so neighbouring bands share one
    // rung at a bend and leave no gap. At the ends it uses the one neighbour there is.
    const Vec3 along = Normalized(points[std::min(i + 1, last)].position - points[i ? i - 1 : 0].position);
    const float pixel = view_.PixelSizeAt(point.position);
    const float half = std::max(point.width, pixel) / 2;
    const float reach = texture ? 1 : 1 + pixel / half;
    const Vec3 across = Normalized(glm::cross(along, view_.DirectionToViewer(point.position))) * half * reach;
    const Vec3 middle = point.position + along * beyond * half * reach;
    // A band thinner than a pixel is drawn one pixel wide and fainter instead: a width of a
    // quarter pixel keeps a quarter of the ink.
    const Vec4 ink = Ink(brush, point.color) * Clamp01(point.width / pixel);
    const auto vertex = [&](float side) {
      const Vec2 uv =
          texture ? Vec2(static_cast<float>(i) / last, (side + 1) / 2) : glm::abs(Vec2(beyond, side)) * reach;
      return FlatVertex{middle + across * side, uv, ink, ink, style};
    };
    // The middle vertex is needed because the untextured uv is folded by abs: between -1 and 1
    // alone it would be 1 all the way across.
    return std::array{vertex(-1), vertex(0), vertex(1)};
  };

  auto previous = rung(0, texture ? 0 : -1);
  const auto extend = [&](const std::array<FlatVertex, 3>& next) {
    const FlatKind kind = texture ? FlatKind::Picture : FlatKind::Shape;
    for (const int i : {0, 1}) Add(kind, texture, std::array{previous[i], next[i], next[i + 1], previous[i + 1]});
    previous = next;
  };
  // Three points give two bands with a texture. Without one they give four, as a cap is added
  // before the first point and after the last.
  for (size_t i = texture ? 1 : 0; i <= last; ++i) extend(rung(i, 0));
  if (!texture) extend(rung(last, 1));
}

void DrawList::PushClip(const Mat4& world_to_local, const Rect& rect) {
  // The transposed matrix gives its rows, and a row times a world point is one local coordinate.
  // For x from 2 to 6, a point at 5 has distances 3 and 1 and is inside; at 7 they are 5 and -1,
  // so it is outside.
  const Mat4 rows = glm::transpose(world_to_local);
  for (int axis = 0; axis < 2; ++axis) {
    clip_planes_.push_back(rows[axis] - rows[3] * rect.min[axis]);
    clip_planes_.push_back(rows[3] * rect.max[axis] - rows[axis]);
  }
}

void DrawList::PopClip() {
  // Each PushClip adds four planes. A pop with no clip left does nothing.
  if (!clip_planes_.empty()) clip_planes_.resize(clip_planes_.size() - 4);
}

void DrawList::AddMesh(const Geometry& geometry, int slot, const Material& material, const Mat4& transform) {
  auto& solids = material.render_queue() < Shader::kTranslucentQueue ? opaque_ : translucent_;
  solids.push_back({&geometry, slot, &material, transform, flats_.size()});
}

void DrawList::Add(FlatKind kind, const Texture* texture, std::span<const FlatVertex> polygon) {
  const auto is_clear = [](const FlatVertex& v) { return v.color == Vec4(0) && v.border_color == Vec4(0); };
  // The whole colour is tested and not just alpha, since additive ink has alpha 0 and still shows.
  if (std::ranges::all_of(polygon, is_clear)) return;
  const size_t first = vertices_.size();
  vertices_.insert(vertices_.end(), polygon.begin(), polygon.end());
  for (const Vec4& plane : clip_planes_) CutLastPolygon(first, plane);
  const size_t count = vertices_.size() - first;
  if (count >= 3) flats_.push_back({kind, texture, static_cast<uint32_t>(first), static_cast<uint32_t>(count)});
}

void DrawList::DropCovered() {
  const size_t covered = covered_flats();
  if (!covers_view() || (covered == 0 && opaque_.empty() && translucent_.empty())) return;
  // This flat exists: CoversView refuses while any clip is set, so the box's own flats were added
  // uncut.
  const uint32_t first_vertex = flats_[covered].first_vertex;
  vertices_.erase(vertices_.begin(), vertices_.begin() + first_vertex);
  flats_.erase(flats_.begin(), flats_.begin() + static_cast<ptrdiff_t>(covered));
  for (Flat& flat : flats_) flat.first_vertex -= first_vertex;
  // A camera's view has depth, and there a mesh in front of the box shows over it, together with what is drawn over
  // that mesh: so its meshes all stay, and those before the box are drawn just before it. The overlay has none, so
  // there the box hides its opaque meshes, and a translucent one drawn after the flats before it is under it too.
  if (!view_.camera) {
    opaque_.clear();
    std::erase_if(translucent_, [&](const Solid& solid) { return solid.flats_before <= covered; });
  }
  // With 5 flats dropped, a mesh that had 8 before it now has 3, and one that had 3 has 0. The max
  // keeps the unsigned subtraction from wrapping.
  for (Solid& solid : translucent_) solid.flats_before = std::max(solid.flats_before, covered) - covered;
  // Set to 0 and not reset: the box is now the first flat and still covers the view.
  covered_flats_ = 0;
}

// Whether the rectangle, unclipped, holds every corner of the view.
bool DrawList::CoversView(const Brush& brush, const Rect& rect) const {
  if (!clip_planes_.empty() || brush.additive || rect.empty()) return false;
  std::array<Vec2, 4> corners;
  for (int i = 0; const Vec2& corner : CornersOf(rect)) {
    const Vec4 clip = view_.world_to_clip * Vec4(Place(brush, corner), 1);
    // A corner level with the viewer or behind it has no usable place on the screen. Answering no
    // merely keeps things that might have been dropped.
    if (clip.w <= 1e-6f) return false;
    corners[i++] = Vec2(clip) / clip.w;
  }
  for (const Vec2& view_corner : CornersOf({{-1, -1}, {1, 1}})) {
    int left = 0, right = 0;
    for (int i = 0; i < 4; ++i) {
      const Vec2 edge = corners[(i + 1) % 4] - corners[i], to = view_corner - corners[i];
      const float cross = edge.x * to.y - edge.y * to.x;
      left += cross >= 0;
      right += cross <= 0;
    }
    // A view corner is inside when it lies on the same side of all four edges, whichever way the
    // rectangle winds. A cross of 0 counts for both sides, so a rectangle that fits the view
    // exactly covers it.
    if (left < 4 && right < 4) return false;
  }
  return true;
}

// Builds what lies on the plane's inner side behind the polygon, and then drops the original.
void DrawList::CutLastPolygon(size_t first, Vec4 plane) {
  const auto distance = [&](const FlatVertex& vertex) { return glm::dot(plane, Vec4(vertex.position, 1)); };
  if (std::all_of(vertices_.begin() + first, vertices_.end(), [&](auto& vertex) { return distance(vertex) >= 0; })) {
    return;
  }
  const size_t end = vertices_.size();
  for (size_t i = first; i < end; ++i) {
    // Copies and not references, because push_back may move the vector's storage.
    const FlatVertex from = vertices_[i], to = vertices_[i + 1 < end ? i + 1 : first];
    const float a = distance(from), b = distance(to);
    if (a >= 0) vertices_.push_back(from);
    // With distances 3 and -1 the crossing is at 3 / 4 of the way. The signs differ here, so a - b
    // is never 0.
    if ((a >= 0) != (b >= 0)) vertices_.push_back(Between(from, to, a / (a - b)));
  }
  vertices_.erase(vertices_.begin() + first, vertices_.begin() + end);
}

}  // namespace engine
