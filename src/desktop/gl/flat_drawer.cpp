/*
 * Turns flats into triangles and draws them in order with as few calls as pay off. Append leaves
 * out what does not show, has JoinBatch choose a batch and a texture slot, and adds vertices and
 * indices to lists that all batches share. Draw then uploads those lists once and runs each batch
 * with the program that ProgramFor builds for just its features. UploadTextures goes over the same
 * flats beforehand, so that their textures are placed before any drawing starts.
 */
#include "desktop/gl/flat_drawer.h"

namespace desktop {
namespace {

using namespace engine;

// A draw call is worth this many pixels times the cost of the features that they have no use for.
constexpr float kDrawCallCost = 250'000;

// The locations follow the attribute sizes that Triangles lists: 3, 2, 4, 4, 3 and 2. Style, kind
// and slot are flat, as they must reach the fragment stage unmixed to be compared exactly.
constexpr const char* kVertexStage = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_border_color;
layout(location = 4) in vec3 a_style;
layout(location = 5) in vec2 a_kind_and_slot;
uniform mat4 u_world_to_clip;
out vec2 v_uv;
out vec4 v_color, v_border_color;
flat out vec3 v_style;
flat out float v_kind, v_slot;

void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_border_color = a_border_color;
  v_style = a_style;
  v_kind = a_kind_and_slot.x;
  v_slot = a_kind_and_slot.y;
  gl_Position = u_world_to_clip * vec4(a_position, 1);
}
)";

// Has no version line, as ProgramFor puts that and the defines before it; they are constants, so a
// branch for an absent feature can be dropped. The kinds have to match the numbers of FlatKind,
// and a slot of -1 matches no texture and leaves the texel white. Derivatives are taken outside
// the branches, where they are defined. For a shape, v_uv gives a signed distance to a rounded
// edge: with a radius of 4, (3, 4) lies 5 - 4 = 1 outside and (-2, -1) lies 5 inside.
constexpr const char* kFragmentStage = R"(
precision highp float;
uniform sampler2D u_textures[4];
in vec2 v_uv;
in vec4 v_color, v_border_color;
flat in vec3 v_style;
flat in float v_kind, v_slot;
out vec4 o_color;

const float kPicture = 0.0, kGlyph = 1.0, kShape = 2.0;
const float kSharpen = -0.4;

// How much of a pixel is inside, given its distance outside an edge.
float Cover(float outside, float pixel, float blur) {
  float t = clamp(0.5 - outside / (pixel + 2.0 * blur + 1e-6), 0.0, 1.0);
  return blur > 0.0 ? t * t * (3.0 - 2.0 * t) : t;
}

void main() {
  vec4 texel = vec4(1);
  if (TEXTURES > 0 && v_slot == 0.0) texel = texture(u_textures[0], v_uv, kSharpen);
  if (TEXTURES > 1 && v_slot == 1.0) texel = texture(u_textures[1], v_uv, kSharpen);
  if (TEXTURES > 2 && v_slot == 2.0) texel = texture(u_textures[2], v_uv, kSharpen);
  if (TEXTURES > 3 && v_slot == 3.0) texel = texture(u_textures[3], v_uv, kSharpen);
  if (GREYS && v_kind == kPicture) texel.rgb = mix(vec3(dot(texel.rgb, vec3(0.3, 0.59, 0.11))), texel.rgb, v_style.x);
  vec4 color = v_color * texel;

  float field_step = length(vec2(dFdx(texel.a), dFdy(texel.a)));
  if (GLYPHS && v_kind == kGlyph) color = v_color * Cover(v_style.x - texel.a, field_step, v_style.y);

  vec2 dx = dFdx(v_uv), dy = dFdy(v_uv);
  if (SHAPES && v_kind == kShape) {
    float pixel = sqrt(max(dot(dx, dx), dot(dy, dy)));
    float outside = length(max(v_uv, 0.0)) + min(max(v_uv.x, v_uv.y), 0.0) - v_style.x;
    color = mix(v_border_color, v_color, Cover(outside + v_style.z, pixel, 0.0)) * Cover(outside, pixel, v_style.y);
  }
  o_color = color;
}
)";

// Of the box round it, in pixels.
float AreaOnScreen(std::span<const FlatVertex> polygon, const View& view) {
  Rect box{Vec2(kInfinity), Vec2(-kInfinity)};
  for (const FlatVertex& vertex : polygon) {
    const Vec4 clip = view.world_to_clip * Vec4(vertex.position, 1);
    // A corner level with the viewer or behind is thrown far out, where dividing by its own w
    // would fail or mirror it.
    const Vec2 point = Vec2(clip) / std::max(clip.w, 1e-6f);
    box = {glm::min(box.min, point), glm::max(box.max, point)};
  }
  box = box.Intersection({{-1, -1}, {1, 1}});
  // The view spans 2 by 2 in these units, hence the 4: a flat that fills 800 by 600 pixels gives
  // 480,000.
  return box.empty() ? 0 : box.width() * box.height() * view.pixel_size.x * view.pixel_size.y / 4;
}

}  // namespace

int FlatDrawer::Draw(const DrawList& list, std::span<const DrawList::Flat> flats) {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  for (const DrawList::Flat& flat : flats) Append(list, flat);
  if (batches_.empty()) return 0;

  GlTriangles& triangles = buffers_[next_buffer_];
  next_buffer_ = (next_buffer_ + 1) % kBuffers;
  triangles.SetVertices(vertices_, GL_STREAM_DRAW);
  triangles.SetIndices(indices_, GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Flats leave the depth buffer as it is. The mask stays off afterwards, so whoever clears depth
  // next has to turn it on first.
  glDepthMask(false);
  for (const Batch& batch : batches_) {
    const GlProgram& program = ProgramFor(batch.features);
    program.Use();
    program.Set("u_world_to_clip", list.view().world_to_clip);
    for (int slot = 0; slot < batch.features.textures; ++slot) {
      glActiveTexture(GL_TEXTURE0 + slot);
      glBindTexture(GL_TEXTURE_2D, batch.textures[slot]);
    }
    triangles.Draw(batch.first_index, batch.index_count);
  }
  return static_cast<int>(batches_.size());
}

void FlatDrawer::UploadTextures(const DrawList& list) {
  for (const DrawList::Flat& flat : list.flats()) {
    const auto polygon = std::span(list.vertices()).subspan(flat.first_vertex, flat.vertex_count);
    // The same test as in Append, so that drawing asks for no texture that was not placed here.
    if (flat.texture && AreaOnScreen(polygon, list.view()) > 0) textures_.Place(*flat.texture);
  }
}

void FlatDrawer::Append(const DrawList& list, const DrawList::Flat& flat) {
  const auto polygon = std::span(list.vertices()).subspan(flat.first_vertex, flat.vertex_count);
  const float area = AreaOnScreen(polygon, list.view());
  if (area == 0) return;

  const TexturePlace place = flat.texture ? textures_.Place(*flat.texture) : TexturePlace();
  // Only the first corner is asked about grey, so all corners of a picture have to carry the same
  // style.
  const Features needs{.textures = flat.texture ? 1 : 0,
                       .glyphs = flat.kind == FlatKind::Glyph,
                       .shapes = flat.kind == FlatKind::Shape,
                       .greys = flat.kind == FlatKind::Picture && flat.texture && polygon[0].style.x != 1};
  // Has to come before the indices are added, as a new batch starts at their present end.
  const int slot = JoinBatch(needs, place.name, area);

  const auto first = static_cast<uint32_t>(vertices_.size());
  for (FlatVertex vertex : polygon) {
    // Maps the flat's own coordinates into its part of the texture: with a part that starts at 0.5
    // and is 0.25 wide, 1 becomes 0.75.
    vertex.uv = place.uv.min + vertex.uv * place.uv.size();
    vertices_.push_back({vertex, static_cast<float>(flat.kind), static_cast<float>(slot)});
  }
  // A fan round the first corner, which suits convex polygons: four corners from vertex 8 give 8,
  // 9, 10 and 8, 10, 11.
  for (uint32_t i = 2; i < flat.vertex_count; ++i) indices_.insert(indices_.end(), {first, first + i - 1, first + i});
  batches_.back().index_count = indices_.size() - batches_.back().first_index;
}

// Widens the last batch, or starts another where that is cheaper. Returns the texture's slot.
int FlatDrawer::JoinBatch(Features needs, GLuint texture, float area) {
  // Only the last batch can take the flat, since joining an earlier one would draw it beneath what
  // came between.
  if (!batches_.empty()) {
    Batch& batch = batches_.back();
    const Features has = batch.features;
    int slot = texture ? 0 : -1;
    while (texture && slot < has.textures && batch.textures[slot] != texture) ++slot;
    // The slot is now the one that holds the texture, or the first free one, or -1 without a
    // texture, which adds none to the count.
    const Features both{std::max(has.textures, slot + 1), has.glyphs || needs.glyphs, has.shapes || needs.shapes,
                        has.greys || needs.greys};
    // Each side pays for the features it lacks. Letters with one texture cost 4 a pixel, a plain
    // shape 2, both together 6. Over 100,000 and 50,000 pixels the waste is 2 * 100,000 + 4 *
    // 50,000 = 400,000, so the shape starts a new batch; at half those areas it is 200,000 and
    // they join.
    const float waste = (both.cost() - has.cost()) * batch.area + (both.cost() - needs.cost()) * area;
    if (slot < kTextureSlots && waste < kDrawCallCost) {
      batch.features = both;
      batch.area += area;
      if (texture) batch.textures[slot] = texture;
      return slot;
    }
  }
  batches_.push_back({.features = needs, .textures = {texture}, .first_index = indices_.size(), .area = area});
  return texture ? 0 : -1;
}

const GlProgram& FlatDrawer::ProgramFor(Features features) {
  if (const auto found = programs_.find(features); found != programs_.end()) return found->second;
  // The flags print as true and false, which the shader's conditions need, as its language does
  // not take numbers for truth values.
  const std::string fragment =
      fmt::format("#version 300 es\n#define TEXTURES {}\n#define GLYPHS {}\n#define SHAPES {}\n#define GREYS {}\n{}",
                  features.textures, features.glyphs, features.shapes, features.greys, kFragmentStage);
  const GlProgram& program = programs_.try_emplace(features, "flat", kVertexStage, fragment).first->second;
  // Uniforms are set on the program in use. It keeps its sampler units, so setting them once, when
  // it is built, is enough.
  program.Use();
  for (int slot = 0; slot < features.textures; ++slot) {
    glUniform1i(program.Find(fmt::format("u_textures[{}]", slot).c_str()), slot);
  }
  return program;
}

}  // namespace desktop
