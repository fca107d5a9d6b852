// Shapes that rays hit and triggers notice. They follow their object and take its layer; nothing moves them.
#pragma once

#include "engine/physics/solids.h"
#include "engine/reflect/enum_names.h"
#include "engine/scene/component.h"

namespace engine {

class Collider : public Component {
 public:
  static void Describe(Description<Collider>& d);

  // Both in the world.
  virtual Solid solid() const = 0;
  Bounds bounds() const { return BoundsOf(solid()); }

  void OnEnable() override;
  void OnDisable() override;

  Vec3 center = kZero;
  bool is_trigger = false;
};

class BoxCollider : public Collider {
 public:
  static void Describe(Description<BoxCollider>& d);
  Solid solid() const override;

  Vec3 size = kOne;
};

class SphereCollider : public Collider {
 public:
  static void Describe(Description<SphereCollider>& d);
  Solid solid() const override;

  float radius = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  NESTED_ENUM(Axis, X, Y, Z);

  static void Describe(Description<CapsuleCollider>& d);
  Solid solid() const override;

  float radius = 0.5f;
  float height = 2;  // From tip to tip.
  Axis axis = Axis::Y;
};

// A rectangle in its object's x and y, which only point queries find.
class BoxCollider2D : public Component {
 public:
  static void Describe(Description<BoxCollider2D>& d);

  bool Contains(Vec2 world_point) const;

  void OnEnable() override;
  void OnDisable() override;

  Vec2 center{0, 0};
  Vec2 size{1, 1};
};

}  // namespace engine
