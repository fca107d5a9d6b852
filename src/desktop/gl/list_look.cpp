/*
 * Reduces a frame's draw lists to a flat record that can be compared with another frame's without
 * drawing either. Describe fills it with copied vertices and flats, and with a run of numbers for
 * views, counts, textures and solids. Equality then asks for the same record throughout, while
 * DriftsFrom lets vertices move a little on the screen. A look that was cleared, or that Describe
 * gave up on, matches nothing, not even itself.
 */
#include "desktop/gl/list_look.h"

#include <cstddef>
#include <cstring>
#include <optional>

#include "desktop/gl/changed_pixels.h"
#include "desktop/gl/still_picture.h"
#include "desktop/gl/texture_cache.h"

namespace desktop {
namespace {

using namespace engine;

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameBytes(const FlatVertex& a, const FlatVertex& b) { return std::memcmp(&a, &b, sizeof(FlatVertex)) == 0; }

// All but the place, to within the rounding of the sums that made them: a box that moves has its corners' offsets
// from its middle worked out anew.
bool AlikeButForPlace(const FlatVertex& a, const FlatVertex& b) {
  constexpr size_t kFloats = sizeof(FlatVertex) / sizeof(float);
  static_assert(offsetof(FlatVertex, position) == 0 && kFloats * sizeof(float) == sizeof(FlatVertex));
  const auto* one = reinterpret_cast<const float*>(&a);
  const auto* other = reinterpret_cast<const float*>(&b);
  // Starts past the three floats of the position.
  for (size_t i = 3; i < kFloats; ++i) {
    // The tolerance grows with the value: 0.0001 up to 1, but 0.02 at 200. Written as a negation
    // so that a NaN counts as different.
    if (!(std::abs(one[i] - other[i]) <= 1e-4f * std::max(1.0f, std::abs(one[i])))) return false;
  }
  return true;
}

}  // namespace

void ListLook::Clear() {
  holds_ = false;
  views_.clear();
  vertices_.clear();
  flats_.clear();
  prints_.clear();
  geometries_.clear();
}

bool ListLook::Describe(std::span<const DrawList> lists, const RevisionShown& shown) {
  Clear();
  const auto solids = [&](const std::vector<DrawList::Solid>& solids, bool translucent) {
    // The counts keep runs of different lengths apart, so a solid cannot pass from opaque to
    // translucent unnoticed.
    prints_.push_back(solids.size());
    for (const DrawList::Solid& solid : solids) {
      const uint64_t print = PrintOf(solid, shown);
      // A zero print makes Describe drop the whole look.
      if (print == 0) return false;
      prints_.push_back(print);
      // Moving a translucent solid to another place among the flats thus changes the look.
      if (translucent) prints_.push_back(solid.flats_before);
      geometries_.push_back(solid.geometry);
    }
    return true;
  };
  for (const DrawList& list : lists) {
    prints_.push_back(PrintOfView(list));
    prints_.push_back(list.flats().size());
    // Taken before this list's vertices are appended: lists of 4 and 6 vertices start at 0 and 4.
    views_.push_back({list.view().world_to_clip, list.view().pixel_size, vertices_.size()});
    vertices_.insert(vertices_.end(), list.vertices().begin(), list.vertices().end());
    for (const DrawList::Flat& flat : list.flats()) {
      if (IsDrawnInto(flat.texture.get())) return Clear(), false;
      flats_.push_back(flat);
      prints_.push_back(flat.texture ? flat.texture->revision() : 0);
    }
    if (!solids(list.opaque(), false) || !solids(list.translucent(), true)) return Clear(), false;
  }
  return holds_ = true;
}

bool ListLook::operator==(const ListLook& other) const {
  // Compares bits, so 0.0 and -0.0 differ.
  return holds_ && other.holds_ && prints_ == other.prints_ && SameBytes(vertices_, other.vertices_) &&
         SameFlats(other);
}

bool ListLook::SameFlats(const ListLook& other) const {
  const auto same_flat = [](const DrawList::Flat& a, const DrawList::Flat& b) {
    return a.kind == b.kind && a.texture == b.texture && a.first_vertex == b.first_vertex &&
           a.vertex_count == b.vertex_count;
  };
  return std::ranges::equal(flats_, other.flats_, same_flat);
}

// The prints hold the views, so two looks with the same prints are seen alike.
bool ListLook::DriftsFrom(const ListLook& other, float pixels) const {
  // Equal vertex counts keep the indexing of the other look below in range.
  if (!holds_ || !other.holds_ || prints_ != other.prints_ || vertices_.size() != other.vertices_.size() ||
      !SameFlats(other))
    return false;
  // Follows the list that vertex `i` came from, stepping over lists without vertices: with starts
  // 0, 4, 4, vertex 4 belongs to the third.
  auto view = views_.begin();
  for (size_t i = 0; i < vertices_.size(); ++i) {
    while (std::next(view) != views_.end() && std::next(view)->vertices_before <= i) ++view;
    const FlatVertex& moved = vertices_[i];
    const FlatVertex& was = other.vertices_[i];
    if (SameBytes(moved, was)) continue;
    if (!AlikeButForPlace(moved, was)) return false;
    const std::optional<Vec2> now = PixelOf(view->world_to_clip, view->pixel_size, moved.position);
    const std::optional<Vec2> then = PixelOf(view->world_to_clip, view->pixel_size, was.position);
    // The limit itself is too far: with 0.5, a move of 0.4 pixels passes and one of 0.5 does not.
    // A point without a pixel place fails as well.
    if (!now || !then || glm::distance(*now, *then) >= pixels) return false;
  }
  return true;
}

}  // namespace desktop
