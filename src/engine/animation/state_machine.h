// A controller as it runs: the parameters' values and where each layer stands. It knows nothing of the scene.
// Unknown parameters, layers and states are harmless: writes are ignored, and reads give zeros.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"

namespace engine {

class ClipEventQueue;

// All zeros for no state.
struct AnimatorStateInfo {
  int32_t name_hash = 0;
  int32_t tag_hash = 0;
  float normalized_time = 0;  // Counts on past 1.
  float length = 0;

  bool IsName(std::string_view name) const { return name_hash == NameHash(name); }
  bool IsTag(std::string_view tag) const { return tag_hash == NameHash(tag); }
};

class StateMachine {
 public:
  const Ref<AnimatorController>& controller() const { return controller_; }
  // Another controller starts afresh.
  void set_controller(Ref<AnimatorController> controller);

  std::span<const AnimatorParameter> parameters() const;
  bool HasParameter(std::string_view name, ParameterType type) const;
  float GetFloat(std::string_view name) const { return static_cast<float>(Get(name)); }
  int32_t GetInt(std::string_view name) const { return ToInt(Get(name)); }
  bool GetBool(std::string_view name) const { return Get(name) != 0; }
  void SetFloat(std::string_view name, float value) { Set(name, value); }
  void SetInt(std::string_view name, int32_t value) { Set(name, value); }
  void SetBool(std::string_view name, bool value) { Set(name, value); }
  // It stays set until a transition takes it.
  void SetTrigger(std::string_view name) { Set(name, 1); }
  void ResetTrigger(std::string_view name) { Set(name, 0); }

  int layer_count() const { return static_cast<int>(layers_.size()); }
  // -1 when there is none.
  int GetLayerIndex(std::string_view name) const { return controller_ ? controller_->FindLayer(name) : -1; }
  float GetLayerWeight(int layer) const { return HasLayer(layer) ? layers_[layer].weight : 0; }
  void SetLayerWeight(int layer, float weight);

  // Takes effect at the next update, by default in the first layer that has the state. A layer that is in the state
  // already goes on, unless a time is given.
  void Play(std::string_view state, int layer = -1, std::optional<float> normalized_time = {});

  bool HasState(int layer, std::string_view state) const;
  // During a transition the current state is still its source, and the next one is where it leads.
  AnimatorStateInfo current_state(int layer = 0) const;
  AnimatorStateInfo next_state(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const { return current_state(layer).IsName(state); }
  bool IsInTransition(int layer = 0) const { return HasLayer(layer) && layers_[layer].next; }
  // The first clip that the current state plays; unset when it plays none.
  Ref<AnimationClip> current_clip(int layer = 0) const;

 protected:
  struct WeightedClip {
    const AnimationClip* clip = nullptr;
    double time = 0;
    float weight = 0;
  };

  // A layer makes one move at most, so that whoever polls sees every state.
  void Advance(float seconds, ClipEventQueue& events);
  // The parameters and states; the layers keep their weights.
  void Reset();
  // Two for the current state and two for the next. Those without a clip are to be skipped.
  std::array<WeightedClip, 4> PlayingClips(int layer) const;
  bool IsAdditive(int layer) const { return layers_[layer].additive; }

 private:
  struct Playhead {
    int state = 0;
    double time = 0;  // Normalized.
  };
  // What a frame reads of a layer's description is kept here too, so that a layer that never leaves its state costs
  // its run and its state alone.
  struct LayerRun {
    const AnimatorLayer* layer;
    float weight;
    bool additive = false;
    bool has_transitions = false;
    const AnimatorState* states = nullptr;
    Playhead current;
    std::optional<Playhead> next;
    float fade_time = 0;
    float fade_duration = 0;
    std::optional<Playhead> requested;
    bool request_restarts = false;
  };
  using Blend = std::array<WeightedClip, 2>;

  static LayerRun RunOf(const AnimatorLayer& layer, float weight) {
    return {&layer, weight, layer.additive, !layer.transitions.empty(), layer.states.data()};
  }
  bool HasLayer(int layer) const { return layer >= 0 && layer < layer_count(); }
  double Get(std::string_view name) const;
  void Set(std::string_view name, double value);

  Blend BlendAt(const LayerRun& run, const Playhead& playhead) const;
  AnimatorStateInfo InfoOf(const LayerRun& run, const Playhead& playhead) const;
  static bool TakeRequest(LayerRun& run);
  void AdvanceLayer(LayerRun& run, float seconds, ClipEventQueue& events);
  void AdvancePlayhead(const LayerRun& run, Playhead& playhead, float seconds, ClipEventQueue& events) const;
  bool IsDue(const AnimatorTransition& transition, const LayerRun& run, double time_before) const;
  bool IsTrigger(const AnimatorTransition::Condition& condition) const;
  void Begin(const AnimatorTransition& transition, LayerRun& run);

  Ref<AnimatorController> controller_;
  std::vector<double> values_;
  std::vector<LayerRun> layers_;
};

}  // namespace engine
