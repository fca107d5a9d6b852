// The stroking game of the pet window: love from strokes of the head fills a ring, decays above a control point when
// the player stops, and completes at 1; then the ring counts down to the next time the cat wants it.
#pragma once

#include "core/semaphore.h"
#include "pet/care/pet_game.h"
#include "script/runtime/agents/scripted_ai.h"

namespace engine {
class AnimationClip;
class ParticleSystem;
}  // namespace engine

namespace mochi {

class HintController;
class LoveProgress;
class Pet;
class PetView;
struct ProtoLoveGameParticleSystem;

// One particle system whose emission follows the love value.
class LoveGameParticleHandler {
 public:
  LoveGameParticleHandler(const Ref<ParticleSystem>& particles, const ProtoLoveGameParticleSystem& conf);

  void Update(float love_value, bool emitter_on);
  float EmissionRate(float love_value, bool emitter_on) const;

 private:
  Link<ParticleSystem> particles_;
  float min_emission_rate_;
  float emission_rate_range_;
  float min_love_value_;
};

// Owns the hand that shows a stroke. Only the tutorial turns it on.
class LoveGameHint : public Component {
 public:
  static constexpr float HINT_POS_BIAS = 120;

  static void Describe(Description<LoveGameHint>& d);

  void UpdateHint(bool is_game_complete, bool purring);
  void Disable();
  void Enable() { disabled_ = false; }
  Ref<HintController> hint() const { return hint_; }

 private:
  void OnStart() override;
  void OnDestroy() override;

  Ref<AnimationClip> hint_animation_;
  Ref<Template> hint_fx_;
  Ref<HintController> hint_;
  bool disabled_ = false;
};

class LoveGame : public PetGame {
 public:
  static constexpr float MIN_VISUAL_LOVE_VALUE = 0.0f;
  static constexpr float MAX_VISUAL_LOVE_VALUE = 0.97f;
  static constexpr float MAX_LOVE_VALUE = 1.0f;

  static void Describe(Description<LoveGame>& d);

  void StartGame(Ref<Pet> pet);
  void StopGame();
  // Holds the strokes, the swipes and the hits back; a second call keeps one set.
  void Pause();
  void Resume();
  void EnableHint();
  // Until the pet has had its love game.
  Routine WaitForFinish();
  // For the test bot: one stroke of the head.
  void DebugTakeSomeLoveFromBot();

  float love() const { return love_; }
  // The love value of the last frame.
  float love_value() const { return prev_love_value_; }
  bool purring() const { return purring_; }

  Event<> on_complete;

 private:
  void OnStep() override;
  void OnDestroy() override;
  void OnPetLoveReceived(float amount) { love_ += amount; }
  float StepLoveValue(bool complete, bool& particle_on);
  void Complete();
  void ReleaseHolds();
  Routine PlaySfxRoutine(std::string name, float delay_seconds);

  float love_ = 0;
  float love_game_control_point_ = 0;
  float decrease_velocity_ = 0;
  float decrease_delay_ = 0;
  float love_game_scale_fill_ = 1;
  Link<LoveProgress> love_progress_;
  Link<LoveGameHint> love_hint_;
  Link<PetView> pet_view_;
  float prev_love_value_ = 0;
  float zero_love_delay_ = 0;
  Link<SceneObject> emitter_;
  bool purring_ = false;
  std::vector<LoveGameParticleHandler> particles_;
  AiScriptCapture pet_behaviour_;
  SemaphoreCapture stroke_disable_;
  SemaphoreCapture swipe_disable_;
  UintValue::Capture hits_disable_;
  uint32_t love_game_interval_ = 0;
  Ref<Pet> pet_;
};

}  // namespace mochi
