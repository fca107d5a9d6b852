// Components with which a template's object ends itself, or gets out of the way.
#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
}

namespace mochi {

class DestroyOnStart : public Component {
  void OnStart() override { owner().Destroy(); }
};

class DeatchOnStart : public Component {
  void OnStart() override { owner().SetParent(nullptr); }
};

class PutAway : public Component {
  void OnCreate() override { owner().set_position({1000, 0, 0}); }
};

// Counts only the time in which its object is active.
class Lifetime : public Component {
 public:
  static void Describe(Description<Lifetime>& d);

  float ttl = 0;

 private:
  void OnStep() override;

  float clock_ = 0;
};

// For the last event of a clip.
class SelfDestructAnimation : public Component {
 public:
  static void Describe(Description<SelfDestructAnimation>& d);

  void Kill() { owner().Destroy(); }
};

// A text in the world, which its clip ends with Die.
class FloatingText : public Component {
 public:
  static void Describe(Description<FloatingText>& d);

  void Die() { owner().Destroy(); }

  std::string text;

 private:
  void OnStart() override;

  Link<Label> label_3d_;
};

}  // namespace mochi
