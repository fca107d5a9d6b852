// The round meter that blasts fill towards a rainbow.
#pragma once

#include "ui/view.h"

namespace engine {
class ClipPlayer;
class Image;
class ParticleSystem;
}  // namespace engine

namespace mochi {

class ChargedBoosterView : public View {
 public:
  static constexpr float PROGRESS_INV_SMOOTHNESS = 3;
  static inline bool isFullCharge = false;  // From a rainbow's spawn until it takes off.

  static void Describe(Description<ChargedBoosterView>& d);

  // Nothing cuts "SpawnChargedBooster" short. Without a live meter these two do nothing.
  static void PlayAnimation(std::string_view clip, bool reset_particles);
  static void ResetParticleSystem();
  // One step of the bar. It never runs backwards: to show less it fills up and starts again.
  static float NextFill(float fill, float progress, float seconds);

  void Lock();

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnStep() override;

  [[clang::no_destroy]] static inline Link<ClipPlayer> main_animation_;
  [[clang::no_destroy]] static inline Link<ParticleSystem> rainbow_load_fx_;

  Ref<Template> pf_locked_rainbow_;
  Link<SceneObject> rainbow_icon_;
  Link<Image> progress_bar_;
};

}  // namespace mochi
