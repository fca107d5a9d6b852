// How far the current room has come: a ring, and its stars.
#pragma once

#include "ui/view.h"

namespace engine {
class Image;
class Label;
class ParticleSystem;
}  // namespace engine

namespace mochi {

class HomeProgress : public View {
 public:
  static void Describe(Description<HomeProgress>& d);

  // While set, the ring glides to the room's progress; it clears itself on arrival.
  bool show_progress = false;

 private:
  void OnCreate() override;
  void OnStep() override;
  void Glide();

  Link<Image> xp_progress_;
  Link<SceneObject> bar_end_;
  Link<SceneObject> active_glow_;
};

class HomeXP : public View {
 public:
  static constexpr int MAX_ROOM_STARS = 3;

  void ShowBigEffect();

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnStep() override;
  void OnFixedStep() override;

  std::array<Link<SceneObject>, MAX_ROOM_STARS> stars_;
  Link<SceneObject> background_;
  std::array<Link<ParticleSystem>, 2> effects_;
  Link<Label> remaining_label_;
  int64_t shown_remaining_ = 0;
};

}  // namespace mochi
