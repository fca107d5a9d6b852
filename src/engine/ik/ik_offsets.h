// Components that push a full-body solver's effectors about before each solve.
#pragma once

#include <vector>

#include "engine/ik/full_body_ik.h"

namespace engine {

class Collider;

class IkOffset : public Component {
 public:
  static void Describe(Description<IkOffset>& d);

  void OnEnable() override;
  void OnDisable() override;

  float weight = 1;

 protected:
  virtual void Push(FullBodyIk& ik) = 0;

 private:
  void OnSolve() { Push(*ik_); }

  Link<FullBodyIk> ik_;
};

// Steady offsets, in the solver's own space.
class EffectorOffset : public IkOffset {
 public:
  Vec3 body = kZero;
  std::array<Vec3, FullBodyIk::kLimbCount> limb_roots{};  // The shoulders and thighs.

 private:
  void Push(FullBodyIk& ik) override;
};

// A flinch that dies away: a leg that is hit draws its foot along the force, and any other part takes the body along.
class HitReaction : public IkOffset {
 public:
  static void Describe(Description<HitReaction>& d);

  void Hit(const Collider& collider, Vec3 force, Vec3 point);

 private:
  struct Blow {
    Link<SceneObject> part;
    Vec3 force;
    Vec3 lever;  // From the part's origin to where it was hit.
    float start;
  };

  void Push(FullBodyIk& ik) override;

  float duration_ = 0.5f;
  float twist_ = 60;  // Degrees for each unit of torque.
  std::vector<Blow> blows_;
};

}  // namespace engine
