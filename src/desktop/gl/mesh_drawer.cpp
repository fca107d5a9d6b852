#include "desktop/gl/mesh_drawer.h"

#include <bit>
#include <cstring>
#include <limits>

#include "desktop/gl/changed_pixels.h"
#include "desktop/gl/texture_cache.h"
#include "engine/render/material.h"
#include "engine/render/mesh/geometry.h"

namespace desktop {
namespace {

using namespace engine;

constexpr size_t kTrianglesToHandOver = 5000;
constexpr int kMostHandOvers = 4;
// A mesh's triangles are told apart in this many runs, which are often its parts, when it is looked at for what moved.
constexpr size_t kMovedRuns = 8;
// What a copy shows of a mesh held in part is numbered past every revision of a geometry.
constexpr uint64_t kFirstMix = uint64_t(1) << 32;
// A vertex that has moved further than it may be held, by less than this many times as far, drifts; one that has moved
// further moves on.
constexpr float kMovesOn = 2;
// Of the views that followed a mesh, where so many showed it as it was sent are kept.
constexpr size_t kSentShownKept = 4;
// Of the ways that views showed a mesh since it was last sent, this many are kept.
constexpr size_t kSeenKept = 8;
// Where a shader that prepares reads each vertex's prepared value.
constexpr GLuint kPreparedLocation = 7;

// A prepare pass draws nothing.
constexpr const char* kDrawNothing = R"(#version 300 es
precision mediump float;
out vec4 o_color;
void main() { o_color = vec4(0); }
)";

static_assert(sizeof(MeshVertex) == 17 * sizeof(float), "A mesh's attributes follow MeshVertex");

// A mesh looks the same in every frame that draws it alike, which lets its pixels be kept: so no shader has the time.
void SetScene(const GlProgram& program, const DrawList& list) {
  const View& view = list.view();
  program.Set("u_world_to_clip", view.world_to_clip);
  program.Set("u_viewer", view.orthographic ? Vec4(view.rotation * -kForward, 0) : Vec4(view.position, 1));
  program.Set("u_to_light", -Normalized(list.light.direction));
  program.Set("u_sky", Vec3(list.light.sky.ToVec4()));
  program.Set("u_ground", Vec3(list.light.ground.ToVec4()));
  program.Set("u_key", Vec3(list.light.key.ToVec4()));
  program.Set("u_rim", Vec3(list.light.rim.ToVec4()));
  program.Set("u_crease", Vec3(list.light.crease.ToVec4()));
}

// The cofactors turn normals as the inverse transpose does, and also exist for a mesh that is scaled flat.
void SetTransform(const GlProgram& program, const Mat4& transform) {
  const glm::mat3 m(transform);
  const glm::mat3 cofactors(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
  const bool is_mirrored = glm::determinant(m) < 0;
  program.Set("u_local_to_world", transform);
  program.Set("u_normal_to_world", is_mirrored ? -cofactors : cofactors);
  glFrontFace(is_mirrored ? GL_CCW : GL_CW);
}

// In the mesh's own units: a shader pushes its points out by as much again as the mesh is scaled.
float ReachOf(const DrawList::Solid& solid) {
  const Shader& shader = *solid.material->shader();
  return shader.reach ? shader.reach(*solid.material) * Length(Vec3(solid.transform[1])) : 0;
}

// Where a view of that size shows the points through `to_clip`, in pixels, and all that lies within `reach` of them in
// their own units; nothing when any of that may lie behind the viewer. A point moved by up to `reach` moves its clip
// coordinates by up to a row of `to_clip` times as much, and so its place on the screen by up to
// (|dx| + |x / w| |dw|) / (w - |dw|).
template <class Points>
std::optional<Rect> PixelsRound(const Mat4& to_clip, Vec2 size, float reach, Points&& points) {
  const auto row = [&](int i) { return Length(Vec3(to_clip[0][i], to_clip[1][i], to_clip[2][i])) * reach; };
  const Vec2 dxy(row(0), row(1));
  const float dw = row(3);
  Rect around{Vec2(kInfinity), Vec2(-kInfinity)};
  for (const Vec3& point : points) {
    const Vec4 clip = to_clip * Vec4(point, 1);
    if (clip.w - dw <= 1e-6f) return std::nullopt;
    const Vec2 ndc = Vec2(clip) / clip.w;
    const Vec2 pad = (dxy + glm::abs(ndc) * dw) / (clip.w - dw);
    around = {glm::min(around.min, ndc - pad), glm::max(around.max, ndc + pad)};
  }
  if (around.min.x > around.max.x) return around;
  return Rect{(around.min * 0.5f + 0.5f) * size, (around.max * 0.5f + 0.5f) * size};
}

// What the vertices held the last time that they were sent and what they hold now differ in what skinning leaves alone.
bool FixedPartsDiffer(const std::vector<MeshVertex>& was, const std::vector<MeshVertex>& now) {
  if (was.size() != now.size()) return true;
  for (size_t i = 0; i < now.size(); ++i) {
    if (was[i].rest != now[i].rest || was[i].uv != now[i].uv || was[i].color != now[i].color) return true;
  }
  return false;
}

// Compared as numbers, each part with no branch of its own, so that the compiler compares several at once.
bool AlikeButForPlace(const MeshVertex& a, const MeshVertex& b) {
  return (a.rest.x == b.rest.x) & (a.rest.y == b.rest.y) & (a.rest.z == b.rest.z) & (a.uv.x == b.uv.x) &
         (a.uv.y == b.uv.y) & (a.color.r == b.color.r) & (a.color.g == b.color.g) & (a.color.b == b.color.b) &
         (a.color.a == b.color.a) & (a.openness == b.openness) & (a.glow == b.glow);
}

bool AtTheSamePlace(const MeshVertex& a, const MeshVertex& b) {
  return (a.position.x == b.position.x) & (a.position.y == b.position.y) & (a.position.z == b.position.z) &
         (a.normal.x == b.normal.x) & (a.normal.y == b.normal.y) & (a.normal.z == b.normal.z);
}

// For a square, which is 0 or more, infinite or not a number: its root is under `bound` exactly when it is under
// this. So a distance is held to a bound by its square, with the answer that its root would give.
float SquareUnder(float bound) {
  if (!(bound > 0)) return -kInfinity;
  float square = bound * bound;
  while (square > 0 && std::sqrt(square) >= bound) square = std::nextafter(square, 0.f);
  while (std::sqrt(square) < bound) square = std::nextafter(square, kInfinity);
  return square;
}

// Vertices are followed in runs of this many, each part of them laid side by side for the compiler to work on several
// at once.
constexpr size_t kFollowRun = 64;

// Where a view shows points, in pixels: what `PixelOf` gives, worked out the same way, for runs of points.
struct Viewing {
  Viewing(const Mat4& m, Vec2 size)
      : x{m[0][0], m[1][0], m[2][0], m[3][0]},
        y{m[0][1], m[1][1], m[2][1], m[3][1]},
        w{m[0][3], m[1][3], m[2][3], m[3][3]},
        size(size) {}
  // Whether the point lies behind the viewer, and otherwise its pixel.
  bool Show(float px, float py, float pz, float& sx, float& sy) const {
    const float cx = (x[0] * px + x[1] * py) + (x[2] * pz + x[3]);
    const float cy = (y[0] * px + y[1] * py) + (y[2] * pz + y[3]);
    const float cw = (w[0] * px + w[1] * py) + (w[2] * pz + w[3]);
    sx = (cx / cw * 0.5f + 0.5f) * size.x;
    sy = (cy / cw * 0.5f + 0.5f) * size.y;
    return cw <= 1e-6f;
  }
  float x[4], y[4], w[4];
  Vec2 size;
};

// Of a run of vertices, each part apart: the points, and with a reach, the tips pushed out along their normals, as
// `Normalized` turns them.
struct Run {
  Run(const MeshVertex* vertices, size_t count, float reach) : count(count) {
    for (size_t k = 0; k < count; ++k) {
      x[k] = vertices[k].position.x, y[k] = vertices[k].position.y, z[k] = vertices[k].position.z;
      tx[k] = vertices[k].normal.x, ty[k] = vertices[k].normal.y, tz[k] = vertices[k].normal.z;
    }
    if (reach == 0) return;
    for (size_t k = 0; k < count; ++k) {
      const float length = std::sqrt((tx[k] * tx[k] + ty[k] * ty[k]) + tz[k] * tz[k]);
      const bool turns = length > 1e-5f;
      tx[k] = x[k] + (turns ? tx[k] / length : 0) * reach;
      ty[k] = y[k] + (turns ? ty[k] / length : 0) * reach;
      tz[k] = z[k] + (turns ? tz[k] / length : 0) * reach;
    }
  }
  size_t count;
  float x[kFollowRun], y[kFollowRun], z[kFollowRun], tx[kFollowRun], ty[kFollowRun], tz[kFollowRun];
};

// All that a material gives of these properties, and whether it can be known without drawing.
bool Fingerprint(const Material& material, std::span<const ShaderProperty* const> properties,
                 std::vector<uint64_t>& print) {
  for (const ShaderProperty* property : properties) {
    const Vec4 value = material.GetVector(property->name);
    for (int i = 0; i < 4; ++i) print.push_back(std::bit_cast<uint32_t>(value[i]));
    if (property->type != ShaderProperty::Type::Texture) continue;
    const Ref<Texture> texture = material.GetTexture(property->name);
    if (IsDrawnInto(texture.get())) return false;
    print.push_back(reinterpret_cast<uintptr_t>(texture.get()));
    print.push_back(texture ? texture->revision() : 0);
  }
  return true;
}

}  // namespace

int MeshDrawer::Draw(const DrawList& list, const DrawList::Solid& solid, const Rect* part) {
  const Shader& shader = *solid.material->shader();
  const uint32_t off = shader.OffIn(*solid.material);
  const GlProgram& program = ProgramFor(shader, off);
  if (!program) return 0;
  Copy& copy = CopyOf(*solid.geometry);
  if (shader.prepares()) Prepare(*solid.material, copy, solid.geometry->vertices.size());
  program.Use();
  SetScene(program, list);
  SetTransform(program, solid.transform);
  SetProperties(program, *solid.material);
  SetEnabled(GL_BLEND, shader.blend != Blend::Opaque);
  SetEnabled(GL_CULL_FACE, !shader.two_sided);
  glDepthMask(shader.writes_depth);

  size_t start = copy.slot_starts[solid.slot], indices = solid.geometry->slots[solid.slot].size();
  // What the material prepared last says which triangles the layers past the first show.
  std::optional<std::pair<size_t, size_t>> later = shader.prepares() && shader.later_layers_need >= 0
                                                       ? LaterLayersOf(*solid.geometry, solid.slot, copy)
                                                       : std::nullopt;
  // A part of the screen that does not hold all of the mesh draws only what reaches into it. The scissor's edges are
  // rounded to whole pixels.
  const std::optional<Rect> pixels = part ? PixelsOf(list, solid) : std::nullopt;
  const Rect within = part ? part->Expanded(2) : Rect{};
  const bool culls = pixels && !(glm::all(glm::greaterThanEqual(pixels->min, within.min)) &&
                                 glm::all(glm::lessThanEqual(pixels->max, within.max)));
  std::optional<GLuint> culled;
  if (culls) {
    Copy::Seen& seen = SeenThrough(copy, list, solid);
    if (!seen.corners) {
      seen.corners.emplace();
      const std::vector<MeshVertex>& drawn = copy.held ? copy.sent : solid.geometry->vertices;
      for (const MeshVertex& vertex : drawn) {
        const std::optional<Rect> corner =
            PixelsRound(seen.to_clip, seen.size, seen.reach, std::span(&vertex.position, 1));
        if (!corner) {
          seen.corners->clear();
          break;
        }
        seen.corners->push_back(*corner);
      }
    }
    if (!seen.corners->empty()) {
      culled_.clear();
      Cull(copy, *seen.corners, start, indices, *part);
      start = 0;
      indices = culled_.size();
      if (later && later->first == copy.slot_starts[solid.slot]) {
        later.emplace(0, indices);
      } else if (later) {
        Cull(copy, *seen.corners, later->first, later->second, *part);
        later.emplace(indices, culled_.size() - indices);
      }
      if (culled_.empty()) return 0;
      std::vector<std::unique_ptr<GlBuffer>>& buffers = culled_buffers_[culled_round_];
      if (culled_used_ == buffers.size()) buffers.push_back(std::make_unique<GlBuffer>());
      culled = *buffers[culled_used_++];
      glBindVertexArray(copy.triangles.array);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, *culled);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(culled_.size() * sizeof(uint32_t)), culled_.data(),
                   GL_STREAM_DRAW);
    }
  }
  const size_t triangles = (later ? indices + later->second * (shader.layers - 1) : indices * shader.layers) / 3;
  // A big mesh is handed over a few layers at a time, and its pixels are filled while the rest is set up.
  const bool is_big = hands_over_ && triangles >= kTrianglesToHandOver;
  int calls = 0;
  const auto draw = [&](const GlProgram& drawing, int first, int layers, size_t from, size_t count, int parts) {
    const int at_once = is_big ? (layers + parts - 1) / parts : layers;
    for (int layer = first; layer < first + layers; layer += at_once, ++calls) {
      drawing.Set("u_first_layer", layer);
      copy.triangles.Draw(from, count, std::min(at_once, first + layers - layer));
      if (is_big) glFlush();
    }
  };
  if (!later) {
    draw(program, 0, shader.layers, start, indices, kMostHandOvers);
  } else {
    if (!culled || indices > 0) {
      const GlProgram& skin = FirstLayerProgramFor(shader, off);
      if (skin) {
        skin.Use();
        SetScene(skin, list);
        SetTransform(skin, solid.transform);
        SetProperties(skin, *solid.material);
      }
      const bool covers = shader.first_layer_covers && shader.first_layer_covers(*solid.material);
      if (covers) glDisable(GL_BLEND);
      draw(skin ? skin : program, 0, 1, start, indices, 1);
      if (covers) SetEnabled(GL_BLEND, shader.blend != Blend::Opaque);
      program.Use();
    }
    if (later->second > 0) draw(program, 1, shader.layers - 1, later->first, later->second, kMostHandOvers - 1);
  }
  if (culled) {
    glBindVertexArray(copy.triangles.array);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.triangles.indices);
  }
  return calls;
}

void MeshDrawer::Cull(const Copy& copy, const std::vector<Rect>& corners, size_t from, size_t count, const Rect& part) {
  const Rect within = part.Expanded(2);
  for (size_t first = from; first + 2 < from + count; first += 3) {
    const uint32_t* corner = &copy.indices[first];
    const Rect& a = corners[corner[0]];
    const Rect& b = corners[corner[1]];
    const Rect& c = corners[corner[2]];
    const Rect around{glm::min(a.min, glm::min(b.min, c.min)), glm::max(a.max, glm::max(b.max, c.max))};
    if (around.max.x >= within.min.x && around.min.x <= within.max.x && around.max.y >= within.min.y &&
        around.min.y <= within.max.y) {
      culled_.insert(culled_.end(), corner, corner + 3);
    }
  }
}

void MeshDrawer::UploadTextures(const DrawList& list) {
  for (const auto* solids : {&list.opaque(), &list.translucent()}) {
    for (const DrawList::Solid& solid : *solids) {
      const Shader& shader = *solid.material->shader();
      UploadTexturesOf(ProgramFor(shader, shader.OffIn(*solid.material)), *solid.material);
      if (shader.prepares())
        UploadTexturesOf(preparing_.try_emplace(&shader, shader).first->second.program, *solid.material);
    }
  }
}

MeshDrawer::Copy& MeshDrawer::CopyOf(const Geometry& geometry) {
  Copy& copy = copies_[geometry];
  if (!copy.revision) {
    for (const std::vector<uint32_t>& slot : geometry.slots) {
      copy.slot_starts.push_back(copy.indices.size());
      copy.indices.insert(copy.indices.end(), slot.begin(), slot.end());
    }
    copy.indices_of_slots = copy.indices.size();
    copy.triangles.SetIndices(copy.indices, GL_STATIC_DRAW);
  }
  if (copy.held && copy.mixed) {
    mixing_ = copy.sent;
    for (const uint32_t i : copy.moved_on) mixing_[i] = geometry.vertices[i];
    Send(geometry, copy, mixing_, *std::exchange(copy.mixed, std::nullopt));
  } else if (copy.revision != geometry.revision && !copy.held) {
    Send(geometry, copy, geometry.vertices, geometry.revision);
  }
  return copy;
}

void MeshDrawer::Send(const Geometry& geometry, Copy& copy, const std::vector<MeshVertex>& vertices,
                      uint64_t revision) {
  FindMoved(geometry, copy, vertices);
  if (FixedPartsDiffer(copy.sent, vertices)) ++copy.fixed_edition;
  copy.was.swap(copy.sent);
  if (copy.revision) copy.sent = vertices;
  copy.seen_in.clear();
  copy.sent_shown.clear();
  copy.triangles.SetVertices(vertices, copy.revision ? GL_STREAM_DRAW : GL_STATIC_DRAW);
  copy.revision = revision;
  Vec3 low(kInfinity), high(-kInfinity);
  for (const MeshVertex& vertex : vertices) {
    low = glm::min(low, vertex.position);
    high = glm::max(high, vertex.position);
  }
  copy.bounds = vertices.empty() ? Bounds{} : Bounds::FromMinMax(low, high);
}

void MeshDrawer::Follow(const DrawList& list, const DrawList::Solid& solid, float pixels) {
  const Geometry& geometry = *solid.geometry;
  Copy& copy = copies_[geometry];
  // A mesh drawn in several slots, or by several lists, is held only where each of them holds it.
  const bool first = std::exchange(copy.followed, followed_) != followed_;
  if (first) {
    copy.looked_through.clear();
    copy.moved_on.clear();
    copy.mixed.reset();
    const bool moves = copy.seen && *copy.seen != geometry.revision;
    copy.seen = geometry.revision;
    copy.held = moves && copy.revision && copy.revision != geometry.revision;
    if (copy.held) copy.moves_on.assign(geometry.vertices.size(), false);
  }
  if (!copy.held) return;
  const size_t count = geometry.vertices.size();
  if (copy.sent.size() != count) {
    copy.held = false;
    return;
  }
  // The tips of its hairs, or whatever its shader pushes out along the normals, move with them.
  const float reach = ReachOf(solid);
  const Copy::Look look{list.view().world_to_clip * solid.transform, list.view().pixel_size, reach};
  // Looking at the tips looks at the points too.
  if (std::ranges::any_of(copy.looked_through, [&](const Copy::Look& through) {
        return through.to_clip == look.to_clip && (through.reach == reach || reach == 0);
      })) {
    return;
  }
  // A look of this present that went through them all found each vertex that it did not send on alike but for its
  // place, and through the same transform at the same size, its point within the bound.
  const bool alike_known = !copy.looked_through.empty();
  const bool points_known = std::ranges::any_of(copy.looked_through, [&](const Copy::Look& through) {
    return through.to_clip == look.to_clip && through.size == look.size;
  });
  copy.looked_through.push_back(look);
  const Copy::SentShown& shown = SentShownThrough(copy, look, !points_known);
  const Viewing viewing(look.to_clip, look.size);
  const float within = SquareUnder(pixels), drifting = SquareUnder(kMovesOn * pixels);
  // Of a run of vertices from `from`, the square of how far the view shows each from where it showed it as sent, or
  // its tip, if further and the point is within the bound. Infinite where one lies behind the viewer, and, where
  // the point lay so as sent, not a number, which is as far.
  float moved[kFollowRun];
  const auto look_at = [&](size_t from, size_t n) {
    const Run now(&geometry.vertices[from], n, reach);
    if (points_known) std::fill_n(moved, n, 0.f);
    for (size_t k = 0; !points_known && k < n; ++k) {
      float x, y;
      const bool behind = viewing.Show(now.x[k], now.y[k], now.z[k], x, y);
      const float dx = x - shown.x[from + k], dy = y - shown.y[from + k];
      moved[k] = behind ? kInfinity : dx * dx + dy * dy;
    }
    if (reach == 0) return;
    for (size_t k = 0; k < n; ++k) {
      float x, y;
      const bool behind = viewing.Show(now.tx[k], now.ty[k], now.tz[k], x, y);
      const float dx = x - shown.tip_x[from + k], dy = y - shown.tip_y[from + k];
      const float tip = behind || shown.tip_behind[from + k] ? kInfinity : dx * dx + dy * dy;
      if (moved[k] < within && moved[k] < tip) moved[k] = tip;
    }
  };
  // One that drifts past where it may be held has the mesh sent as it is, as those that drift with it would otherwise
  // follow a few at a time in every frame after. The one that did so last is looked at first, as it goes on drifting.
  if (const size_t i = copy.drifted;
      i < count && !copy.moves_on[i] && !AtTheSamePlace(copy.sent[i], geometry.vertices[i])) {
    look_at(i, 1);
    if (moved[0] >= within && moved[0] < drifting) {
      copy.held = false;
      return;
    }
  }
  for (size_t from = 0; from < count; from += kFollowRun) {
    const size_t n = std::min(kFollowRun, count - from);
    look_at(from, n);
    for (size_t k = 0; k < n; ++k) {
      const size_t i = from + k;
      if (copy.moves_on[i]) continue;
      const MeshVertex& vertex = geometry.vertices[i];
      const MeshVertex& sent = copy.sent[i];
      // Only its place may move: all else of a vertex shows as it is.
      if (!alike_known && !AlikeButForPlace(sent, vertex)) {
        copy.held = false;
        return;
      }
      if (AtTheSamePlace(sent, vertex) || moved[k] < within) continue;
      if (moved[k] < drifting) {
        copy.drifted = static_cast<uint32_t>(i);
        copy.held = false;
        return;
      }
      copy.moves_on[i] = true;
      copy.moved_on.push_back(static_cast<uint32_t>(i));
    }
  }
}

const MeshDrawer::Copy::SentShown& MeshDrawer::SentShownThrough(Copy& copy, const Copy::Look& look, bool points) {
  const auto same = std::ranges::find_if(copy.sent_shown, [&](const Copy::SentShown& shown) {
    return shown.through.to_clip == look.to_clip && shown.through.size == look.size &&
           shown.through.reach == look.reach;
  });
  Copy::SentShown* shown = same != copy.sent_shown.end() ? &*same : nullptr;
  if (!shown) {
    // What a moving camera, or a mesh moved as a whole, showed in the presents before is dropped.
    if (copy.sent_shown.size() == kSentShownKept) copy.sent_shown.erase(copy.sent_shown.begin());
    shown = &copy.sent_shown.emplace_back(look);
  }
  const size_t count = copy.sent.size();
  const Viewing viewing(look.to_clip, look.size);
  const bool show_points = points && shown->x.empty(), show_tips = look.reach != 0 && shown->tip_x.empty();
  if (show_points) shown->x.resize(count), shown->y.resize(count);
  if (show_tips) shown->tip_x.resize(count), shown->tip_y.resize(count), shown->tip_behind.resize(count);
  for (size_t from = 0; from < count && (show_points || show_tips); from += kFollowRun) {
    const size_t n = std::min(kFollowRun, count - from);
    const Run sent(&copy.sent[from], n, show_tips ? look.reach : 0);
    for (size_t k = 0; show_points && k < n; ++k) {
      float x, y;
      const bool behind = viewing.Show(sent.x[k], sent.y[k], sent.z[k], x, y);
      shown->x[from + k] = behind ? std::numeric_limits<float>::quiet_NaN() : x;
      shown->y[from + k] = y;
    }
    for (size_t k = 0; show_tips && k < n; ++k) {
      shown->tip_behind[from + k] =
          viewing.Show(sent.tx[k], sent.ty[k], sent.tz[k], shown->tip_x[from + k], shown->tip_y[from + k]);
    }
  }
  return *shown;
}

void MeshDrawer::EndFollowing() {
  copies_.ForEach([&](Copy& copy) {
    if (copy.followed != followed_ || !copy.held || copy.moved_on.empty()) return;
    if (copy.moved_on.size() == copy.sent.size()) {
      copy.held = false;
    } else {
      copy.mixed = kFirstMix + mixes_++;
    }
  });
}

void MeshDrawer::ReleaseHolds() {
  copies_.ForEach([](Copy& copy) {
    copy.held = false;
    copy.mixed.reset();
  });
}

uint64_t MeshDrawer::RevisionShown(const Geometry& geometry) {
  const Copy& copy = copies_[geometry];
  if (!copy.held || !copy.revision) return geometry.revision;
  return copy.mixed ? *copy.mixed : *copy.revision;
}

size_t MeshDrawer::ViewsKept() {
  size_t kept = 0;
  copies_.ForEach([&](const Copy& copy) { kept += copy.seen_in.size(); });
  return kept;
}

MeshDrawer::Copy::Seen& MeshDrawer::SeenThrough(Copy& copy, const DrawList& list, const DrawList::Solid& solid) {
  const Mat4 to_clip = list.view().world_to_clip * solid.transform;
  const Vec2 size = list.view().pixel_size;
  const float reach = ReachOf(solid);
  const auto seen = std::ranges::find_if(copy.seen_in, [&](const Copy::Seen& seen) {
    return seen.to_clip == to_clip && seen.size == size && seen.reach == reach;
  });
  if (seen != copy.seen_in.end()) return *seen;
  // What a moving camera showed of a mesh that is not sent anew is let go of, or a room that the camera glides over
  // would keep a way of seeing each of its meshes for every frame of the glide, and look through them all.
  if (copy.seen_in.size() == kSeenKept) copy.seen_in.erase(copy.seen_in.begin());
  return copy.seen_in.emplace_back(to_clip, size, reach);
}

std::optional<Rect> MeshDrawer::PixelsOf(const DrawList& list, const DrawList::Solid& solid) {
  CopyOf(*solid.geometry);
  Copy& copy = copies_[*solid.geometry];
  Copy::Seen& seen = SeenThrough(copy, list, solid);
  if (seen.pixels) return *seen.pixels;
  // A mesh that is held is drawn with what it was sent with.
  const std::vector<MeshVertex>& drawn = copy.held ? copy.sent : solid.geometry->vertices;
  return *(seen.pixels =
               PixelsRound(seen.to_clip, seen.size, seen.reach, drawn | std::views::transform(&MeshVertex::position)));
}

std::optional<uint64_t> MeshDrawer::MovedFrom(const Geometry& geometry) { return copies_[geometry].moved_from; }

bool MeshDrawer::MovedPixels(const DrawList& list, const DrawList::Solid& solid, std::vector<Rect>& rects) {
  Copy& copy = copies_[*solid.geometry];
  Copy::Seen& seen = SeenThrough(copy, list, solid);
  const auto look = [&] {
    for (const std::vector<uint32_t>& run : copy.moved) {
      std::optional<Rect> around;
      for (const std::vector<MeshVertex>* vertices : {&copy.was, &copy.sent}) {
        const auto points = run | std::views::transform([&](uint32_t i) { return (*vertices)[i].position; });
        const std::optional<Rect> pixels = PixelsRound(seen.to_clip, seen.size, seen.reach, points);
        if (!pixels) return false;
        around = around ? Rect{glm::min(around->min, pixels->min), glm::max(around->max, pixels->max)} : *pixels;
      }
      if (around) seen.moved.push_back(*around);
    }
    return true;
  };
  if (!seen.moved_known) seen.moved_known = look();
  rects = seen.moved;
  return *seen.moved_known;
}

// A triangle changes with any of its corners, and covers what lies between them both before and after.
void MeshDrawer::FindMoved(const Geometry& geometry, Copy& copy, const std::vector<MeshVertex>& now) {
  copy.moved.clear();
  copy.moved_from.reset();
  if (!copy.revision || copy.sent.size() != now.size()) return;
  std::vector<bool> changed(now.size());
  for (size_t i = 0; i < now.size(); ++i) {
    changed[i] = std::memcmp(&copy.sent[i], &now[i], sizeof(MeshVertex)) != 0;
  }
  size_t triangles = 0;
  for (const std::vector<uint32_t>& slot : geometry.slots) triangles += slot.size() / 3;
  std::array<std::vector<uint32_t>, kMovedRuns> runs;
  std::vector<uint8_t> taken_in(now.size(), kMovedRuns);  // The run that last took each corner.
  size_t triangle = 0;
  for (const std::vector<uint32_t>& slot : geometry.slots) {
    for (size_t first = 0; first + 2 < slot.size(); first += 3, ++triangle) {
      const std::span<const uint32_t> corners(&slot[first], 3);
      if (std::ranges::none_of(corners, [&](uint32_t i) { return bool(changed[i]); })) continue;
      const size_t run = triangle * kMovedRuns / triangles;
      for (const uint32_t i : corners) {
        if (taken_in[i] == run) continue;
        taken_in[i] = static_cast<uint8_t>(run);
        runs[run].push_back(i);
      }
    }
  }
  for (std::vector<uint32_t>& run : runs) {
    if (!run.empty()) copy.moved.push_back(std::move(run));
  }
  copy.moved_from = copy.revision;
}

// Once for each vertex, into a buffer that the mesh's vertices point to, until what it was worked out from changes.
// The compiler leaves out what the stage does not read, so the wind that bends the fur does not prepare it again.
MeshDrawer::Preparing::Preparing(const Shader& shader)
    : program(shader.name + " (prepare)", shader.PrepareStage(), kDrawNothing, "o_prepared") {
  for (const ShaderProperty& property : shader.properties) {
    if (program.Find(property.name.c_str()) >= 0 || program.Find((property.name + "_ST").c_str()) >= 0) {
      reads.push_back(&property);
    }
  }
}

void MeshDrawer::Prepare(const Material& material, Copy& copy, size_t vertices) {
  const Shader& shader = *material.shader();
  const Preparing& preparing = preparing_.try_emplace(&shader, shader).first->second;
  const GlProgram& program = preparing.program;
  if (!program) return;
  std::vector<uint64_t> from{reinterpret_cast<uintptr_t>(&shader), copy.fixed_edition, vertices};
  const bool known = Fingerprint(material, preparing.reads, from);
  if (copy.prepared && known && from == copy.prepared_from) return;
  program.Use();
  SetProperties(program, material);
  glBindVertexArray(copy.triangles.array);
  glDisableVertexAttribArray(kPreparedLocation);
  const bool sized = copy.prepared && copy.prepared_from.size() > 2 && copy.prepared_from[2] == vertices;
  if (!copy.prepared) copy.prepared = std::make_unique<GlBuffer>();
  glBindBuffer(GL_ARRAY_BUFFER, *copy.prepared);
  if (!sized) glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices * sizeof(Vec4)), nullptr, GL_DYNAMIC_COPY);
  glEnable(GL_RASTERIZER_DISCARD);
  glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, *copy.prepared);
  glBeginTransformFeedback(GL_POINTS);
  glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(vertices));
  glEndTransformFeedback();
  glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
  glDisable(GL_RASTERIZER_DISCARD);
  // Only what is kept is read back: values worked out again for each draw would stall each.
  ReadLaterLayers(shader, copy, known ? vertices : 0);
  glEnableVertexAttribArray(kPreparedLocation);
  glVertexAttribPointer(kPreparedLocation, 4, GL_FLOAT, false, 0, nullptr);
  copy.prepared_from = known ? std::move(from) : std::vector<uint64_t>();
}

void MeshDrawer::ReadLaterLayers(const Shader& shader, Copy& copy, size_t vertices) {
  copy.in_later_layers.clear();
  copy.later_layers_runs.clear();
  copy.indices.resize(copy.indices_of_slots);
  const int component = shader.later_layers_need;
  if (shader.layers < 2 || component < 0 || component > 3 || vertices == 0) return;
  const auto* values = static_cast<const Vec4*>(
      glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices * sizeof(Vec4)), GL_MAP_READ_BIT));
  if (!values) return;
  copy.in_later_layers.resize(vertices);
  // What is not a number may not be discarded.
  for (size_t i = 0; i < vertices; ++i) copy.in_later_layers[i] = !(values[i][component] <= 0);
  glUnmapBuffer(GL_ARRAY_BUFFER);
}

// Worked out at the first draw of each slot after the prepared values were read.
std::optional<std::pair<size_t, size_t>> MeshDrawer::LaterLayersOf(const Geometry& geometry, size_t slot, Copy& copy) {
  const std::vector<bool>& needed = copy.in_later_layers;
  if (needed.size() != geometry.vertices.size() || needed.empty()) return std::nullopt;
  copy.later_layers_runs.resize(geometry.slots.size());
  std::optional<std::pair<size_t, size_t>>& run = copy.later_layers_runs[slot];
  if (!run) {
    const std::vector<uint32_t>& all = geometry.slots[slot];
    const size_t from = copy.indices.size();
    for (size_t first = 0; first + 2 < all.size(); first += 3) {
      if (needed[all[first]] || needed[all[first + 1]] || needed[all[first + 2]]) {
        copy.indices.insert(copy.indices.end(), all.begin() + first, all.begin() + first + 3);
      }
    }
    run.emplace(from, copy.indices.size() - from);
    if (run->second == all.size()) {
      copy.indices.resize(from);
      run.emplace(copy.slot_starts[slot], all.size());
    } else {
      copy.triangles.SetIndices(copy.indices, GL_STATIC_DRAW);
    }
  }
  return run;
}

const GlProgram& MeshDrawer::ProgramFor(const Shader& shader, uint32_t off) {
  const std::pair key(&shader, off);
  if (const auto found = programs_.find(key); found != programs_.end()) return found->second;
  return programs_.try_emplace(key, shader.name, shader.VertexStage(), shader.FragmentStage(false, off)).first->second;
}

const GlProgram& MeshDrawer::FirstLayerProgramFor(const Shader& shader, uint32_t off) {
  const std::pair key(&shader, off);
  if (const auto found = first_layer_programs_.find(key); found != first_layer_programs_.end()) return found->second;
  return first_layer_programs_
      .try_emplace(key, shader.name, shader.VertexStage(), shader.FragmentStage(/*first_layer_alone=*/true, off))
      .first->second;
}

void MeshDrawer::UploadTexturesOf(const GlProgram& program, const Material& material) {
  if (!program) return;
  for (const ShaderProperty& property : material.shader()->properties) {
    if (property.type == ShaderProperty::Type::Texture && program.Find(property.name.c_str()) >= 0) {
      textures_.Whole(material.GetTexture(property.name.c_str()).get());
    }
  }
}

void MeshDrawer::SetProperties(const GlProgram& program, const Material& material) {
  int unit = 0;
  for (const ShaderProperty& property : material.shader()->properties) {
    const char* name = property.name.c_str();
    switch (property.type) {
      case ShaderProperty::Type::Float: program.Set(name, material.GetFloat(name)); break;
      case ShaderProperty::Type::Vector: program.Set(name, material.GetVector(name)); break;
      case ShaderProperty::Type::Texture:
        if (program.Find(name) < 0) break;
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, textures_.Whole(material.GetTexture(name).get()));
        glUniform1i(program.Find(name), unit++);
        program.Set((property.name + "_ST").c_str(), material.GetVector(name));
        break;
    }
  }
}

}  // namespace desktop
