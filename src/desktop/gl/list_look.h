// All that goes into how draw lists look, so that lists can be told to draw exactly what others drew.
#pragma once

#include <span>
#include <vector>

#include "desktop/gl/still_picture.h"
#include "engine/render/draw_list.h"

namespace desktop {

class ListLook {
 public:
  // False, and holding nothing, when the lists may look different with nothing of theirs changed: when they show a
  // texture that a camera draws into.
  bool Describe(std::span<const engine::DrawList> lists, const RevisionShown& shown = nullptr);
  void Clear();

  // Two looks that hold nothing are not alike: nothing is known of what either showed.
  bool operator==(const ListLook& other) const;
  // Whether this look differs from `other` only in where flat things are, and each of their corners lies less than
  // `pixels` from where it lies in `other`, as the views show them.
  bool DriftsFrom(const ListLook& other, float pixels) const;

 private:
  bool SameFlats(const ListLook& other) const;

  struct Seen {
    engine::Mat4 world_to_clip;
    engine::Vec2 pixel_size;
    size_t vertices_before;
  };

  bool holds_ = false;
  std::vector<Seen> views_;  // Of each list.
  std::vector<engine::FlatVertex> vertices_;
  std::vector<engine::DrawList::Flat> flats_;  // Which hold on to their textures, so none takes another's place.
  // Of the views, the flats' textures and the meshes, and the counts of each list's things.
  std::vector<uint64_t> prints_;
  std::vector<engine::Ref<const engine::Geometry>> geometries_;  // Likewise, as a mesh's print holds its place.
};

}  // namespace desktop
