// The asset that an animator runs: parameters, and layers of states with the transitions between them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

// What states and tags are compared by. 0 for an empty name.
int32_t NameHash(std::string_view name);

NAMED_ENUM(ParameterType, Float, Int, Bool, Trigger);

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Float;
  double initial = 0;
};

struct AnimatorState {
  struct Motion {
    float threshold = 0;  // The value of the blend parameter at which it plays alone.
    Ref<AnimationClip> clip;
  };

  std::string name;
  std::string tag;
  int32_t name_hash = 0;
  int32_t tag_hash = 0;
  std::vector<Motion> motions;  // By rising threshold.
  int blend_parameter = -1;
  float speed = 1;
  int speed_parameter = -1;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;

  struct Condition {
    enum class Test { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

    int parameter = 0;
    Test test = Test::NotEqual;
    double value = 0;
  };

  int from = kAnyState;
  int to = 0;
  std::vector<Condition> conditions;
  std::optional<float> exit_time;  // In lengths of the source state.
  float duration = 0;              // In seconds.
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  bool additive = false;
  std::vector<std::string> mask;                // The paths of the subtrees that it drives; empty for all.
  std::vector<AnimatorState> states;            // Never empty. The layer starts in the first.
  std::vector<AnimatorTransition> transitions;  // The first that is due is taken.
  // For each state, the transitions that may leave it, its own and those from any state, in the order above: a frame
  // tests those alone.
  std::vector<std::vector<uint32_t>> leaving;

  // -1 when there is none.
  int FindState(std::string_view state) const;
};

class AnimatorController : public Asset {
 public:
  static void Describe(Description<AnimatorController>& d);

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorLayer>& layers() const { return layers_; }
  // For every animator that runs it.
  bool unscaled_time() const { return unscaled_time_; }

  // -1 when there is none.
  int FindParameter(std::string_view name) const;
  int FindLayer(std::string_view name) const;

 private:
  void ReadParameters(const Value& source);
  void ReadLayers(const Value& source);
  void ReadOnlyLayer();

  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
  // A short hash of each layer's name, at its place: a look-up by name, which the rig makes in every frame, reads these
  // and compares the names that share its hash, not every layer, of which a frame reads nothing else.
  std::vector<uint32_t> layer_keys_;
  bool unscaled_time_ = false;
  Value only_layer_ = Value::Map();  // A controller of one layer writes that layer's fields as its own.
};

}  // namespace engine
