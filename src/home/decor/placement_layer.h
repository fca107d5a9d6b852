// A surface of a room or of a decor, on which decor of some kinds can stand. It is a stretch of the world's x axis.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace mochi {

enum class EnumDecorPlacementLayer : int32_t;

class PlacementLayer : public Component {
 public:
  static void Describe(Description<PlacementLayer>& d);

  // Among the enabled layers that take the kind; of two as near, the earlier. Unset when there is none.
  static Ref<PlacementLayer> GetClosestTo(Vec3 pos, EnumDecorPlacementLayer kind);
  // Leaves out the object's own surfaces.
  static Ref<PlacementLayer> GetClosestTo(const Ref<SceneObject>& object, EnumDecorPlacementLayer kind);
  // The first that takes the kind. Logs an error when there is none.
  static Ref<PlacementLayer> GetLayerById(EnumDecorPlacementLayer kind);
  // The enabled surfaces that take decor of the kind: in the room shown, its own and its decor's.
  static std::vector<Ref<PlacementLayer>> AllTaking(EnumDecorPlacementLayer kind);
  // The enabled surface that takes the kind and that the decor stands on: at its height and depth, within its span.
  // Leaves out the decor's own surfaces. Unset while the decor stands on none, as while it is carried.
  static Ref<PlacementLayer> GetSurfaceUnder(const Ref<SceneObject>& decor, EnumDecorPlacementLayer kind);
  // Of the surfaces, the one whose span comes nearest the middle of what the camera sees; of two as near, the earlier.
  // Unset when there are none.
  static Ref<PlacementLayer> NearestToView(const std::vector<Ref<PlacementLayer>>& layers);

  bool InReach(EnumDecorPlacementLayer kind) const;
  Vec3 left_bound() const { return owner().position() - kRight * width; }
  Vec3 right_bound() const { return owner().position() + kRight * width; }
  // Ignores z, and favours a layer that spans the point over one beside it.
  float GetDistance(Vec3 pos) const;

  // Under the pointer, as far as a decor of that half width fits.
  Vec3 GetPosFor(float half_size) const;
  // In the middle of what the camera sees of the room, as far as the surface reaches.
  Vec3 GetPositionForInitialPlacement() const;
  bool HasStuff() const;

  std::vector<EnumDecorPlacementLayer> placement_layer;
  float width = 1;  // Half its length.

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace mochi
