// Small things that a template can add to an object.
#pragma once

#include "core/prelude.h"

namespace mochi {

// Trembles round its place, and returns there when it is disabled.
class ShakeUIElement : public Component {
 public:
  static void Describe(Description<ShakeUIElement>& d);

 private:
  void OnStart() override { start_position_ = owner().local_position(); }
  void OnStep() override;
  void OnDisable() override;

  float strength_ = 1;
  float speed_ = 20;
  std::optional<Vec3> start_position_;
};

// Lets the pointer through the faint pixels of the image beside it.
class AlphaHitTestMinimumThreshold : public Component {
 public:
  static void Describe(Description<AlphaHitTestMinimumThreshold>& d);

 private:
  void OnStart() override;

  float alpha_threshold_ = 0.5f;
};

// Marks a place for whoever edits the template. The game never shows it.
class Dot : public Component {
 public:
  static void Describe(Description<Dot>& d);

  Color color{1, 0, 0, 1};
  float radius = 0.1f;
};

}  // namespace mochi
