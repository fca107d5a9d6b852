#include "desktop/gl/list_look.h"

#include <cstring>

#include "desktop/gl/still_picture.h"
#include "desktop/gl/texture_cache.h"

namespace desktop {
namespace {

using namespace engine;

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

void ListLook::Clear() {
  holds_ = false;
  vertices_.clear();
  flats_.clear();
  prints_.clear();
  geometries_.clear();
}

bool ListLook::Describe(std::span<const DrawList> lists) {
  Clear();
  const auto solids = [&](const std::vector<DrawList::Solid>& solids, bool translucent) {
    prints_.push_back(solids.size());
    for (const DrawList::Solid& solid : solids) {
      const uint64_t print = PrintOf(solid);
      if (print == 0) return false;
      prints_.push_back(print);
      if (translucent) prints_.push_back(solid.flats_before);
      geometries_.push_back(solid.geometry);
    }
    return true;
  };
  for (const DrawList& list : lists) {
    prints_.push_back(PrintOfView(list));
    prints_.push_back(list.flats().size());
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
  const auto same_flat = [](const DrawList::Flat& a, const DrawList::Flat& b) {
    return a.kind == b.kind && a.texture == b.texture && a.first_vertex == b.first_vertex &&
           a.vertex_count == b.vertex_count;
  };
  return holds_ && other.holds_ && prints_ == other.prints_ && SameBytes(vertices_, other.vertices_) &&
         std::ranges::equal(flats_, other.flats_, same_flat);
}

}  // namespace desktop
