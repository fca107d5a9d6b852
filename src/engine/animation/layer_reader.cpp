/*
 * Turns the written form of one animation layer into an AnimatorLayer whose states, parameters and
 * transitions refer to each other by index. The plain fields land in a LayerSource first; then the
 * states are read, then the transitions, whose words a Phrase hands out one by one. The order
 * matters, because a transition finds its states by searching the ones already read. Last comes a
 * list, for each state, of the transitions that can leave it. Mistakes are reported through the
 * Value they were read from.
 */
#include "engine/animation/layer_reader.h"

#include <fmt/format.h>

#include "engine/animation/source_text.h"
#include "engine/reflect/describe.h"

namespace engine {
namespace {

using Condition = AnimatorTransition::Condition;

// Phrase::Take compares whole words, so "<" cannot swallow the start of "<=" and the order of the
// rows is free.
constexpr std::pair<std::string_view, Condition::Test> kTests[] = {
    {"==", Condition::Test::Equal},       {"!=", Condition::Test::NotEqual}, {"<", Condition::Test::Less},
    {"<=", Condition::Test::LessOrEqual}, {">", Condition::Test::Greater},   {">=", Condition::Test::GreaterOrEqual},
};

template <class Named>
int RequireIndex(const std::vector<Named>& all, std::string_view what, std::string_view name, const Value& source) {
  // The names passed so far serve twice: their number is the index of the item being looked at,
  // and after a miss they are what the error can offer instead. Of two items with one name, the
  // first is found.
  std::vector<std::string> known;
  for (const Named& named : all) {
    if (named.name == name) return static_cast<int>(known.size());
    known.push_back(named.name);
  }
  source.Fail(UnknownName(what, name, std::move(known)));
}

// The words of a transition, to be taken one by one.
class Phrase {
 public:
  explicit Phrase(const Value& source) : source_(source), words_(SourceText::Split(source.AsText(), " ,")) {}

  const Value& source() const { return source_; }
  bool at_end() const { return next_ == words_.size(); }

  // Moves on only when the word matches, so callers can try one keyword after another at the same
  // place.
  bool Take(std::string_view word) {
    const bool matches = !at_end() && words_[next_] == word;
    next_ += matches;
    return matches;
  }
  std::string_view Word() {
    if (at_end()) Fail();
    return words_[next_++];
  }
  // A default Timeline is 1 long, so "90%" reads as 0.9 and "end" as 1. The number in a condition
  // is read the same way.
  float Number() { return Timeline().ReadTime(Word(), source_); }

  [[noreturn]] void Fail() const { source_.FailExpected("'from -> to if A and not B and C > 1 at 90% in 0.2'"); }

 private:
  const Value& source_;
  // These are views, so the text that was split must outlive the phrase. The temporaries made in
  // LayerReader::Read last until ReadTransitions returns.
  std::vector<std::string_view> words_;
  size_t next_ = 0;
};

// States and transitions stay raw values here: reading them takes the controller's parameters and,
// for transitions, the finished list of states.
struct LayerSource {
  static void Describe(Description<LayerSource>& d) {
    d.Field("weight", &LayerSource::weight);
    d.Field("additive", &LayerSource::additive);
    d.Field("mask", &LayerSource::mask);
    d.Field("fade", &LayerSource::fade);
    d.Field("states", &LayerSource::states).Required();
    d.Field("transitions", &LayerSource::transitions);
  }

  float weight = 1;
  bool additive = false;
  std::vector<std::string> mask;
  float fade = 0;  // For the transitions that give no duration.
  Value states;
  std::vector<Value> transitions;
};

class LayerReader {
 public:
  // layer_ copies from source_, so source_ must stay declared before it. The controller is held by
  // reference and has to outlive the reader.
  LayerReader(const Value& source, const AnimatorController& controller)
      : source_(ReadValue<LayerSource>(source)),
        controller_(controller),
        layer_{source.key(), source_.weight, source_.additive, source_.mask, {}, {}, {}} {}

  // Callable on a temporary, since it moves the layer out and leaves the reader spent.
  AnimatorLayer Read() && {
    if (source_.states.AsMap().empty()) source_.states.FailExpected("at least one state");
    for (const Value& state : source_.states.items()) layer_.states.push_back(ReadState(state));
    for (const Value& transition : source_.transitions) ReadTransitions(Phrase(transition));
    // "next" is shorthand for a transition from its own state: "Idle if Grounded" under Jump
    // becomes "Jump -> Idle if Grounded". Passing on where() lets an error point at the original
    // text. These come after the layer's own transitions in the list.
    for (const Value& state : source_.states.items()) {
      if (const Value* next = state.Find("next")) {
        ReadTransitions(Phrase(Value::Text(fmt::format("{} -> {}", state.key(), next->AsText()), next->where())));
      }
    }
    // The indices in each list ascend, so transitions keep their order. With 0 as "any -> Hit" and
    // 1 as "Idle -> Run", Idle gets {0, 1}, while Run and Hit get {0}: a transition from any state
    // also counts as leaving its own target.
    layer_.leaving.resize(layer_.states.size());
    for (uint32_t i = 0; i < layer_.transitions.size(); ++i) {
      const int from = layer_.transitions[i].from;
      for (int state = 0; state < static_cast<int>(layer_.states.size()); ++state) {
        if (from == AnimatorTransition::kAnyState || from == state) layer_.leaving[state].push_back(i);
      }
    }
    return std::move(layer_);
  }

 private:
  // A clip's path, or the state's own fields together with those of a clip written in place.
  AnimatorState ReadState(Value source) const {
    // The source is a by-value parameter because Take removes what it reads: the remainder is left
    // for ReadMotions, while Read can still find "next" in the original.
    AnimatorState state;
    state.name = source.key();
    if (source.is_map()) {
      source.Take("next");
      state.tag = source.Take("tag").AsText();
      if (const Value speed = source.Take("speed"); !speed.is_null()) state.speed = speed.AsFloat();
      state.speed_parameter = OptionalParameter(source.Take("speed_by"));
      state.blend_parameter = OptionalParameter(source.Take("blend"));
    }
    ReadMotions(source, state);
    state.name_hash = NameHash(state.name);
    state.tag_hash = NameHash(state.tag);
    return state;
  }

  static void ReadMotions(const Value& source, AnimatorState& state) {
    const auto add = [&](float threshold, const Value& clip_source) {
      const auto clip = ReadValue<Ref<AnimationClip>>(clip_source);
      if (!clip) clip_source.FailExpected("a clip");
      if (clip->name().empty()) clip->set_name(state.name);
      state.motions.push_back({threshold, clip});
    };
    const bool blends = state.blend_parameter >= 0;
    // The state's own options are gone by now, so "clips" or "clip" must be the one entry left.
    if ((blends || source.Find("clip")) && source.items().size() > 1) {
      source.Fail("beside its clips a state takes only: tag, speed, speed_by, blend, next");
    }
    if (blends) {
      // Each key is a blend threshold: under "0.5: walk", walk gets 0.5. The sort below puts
      // thresholds in ascending order and keeps equal ones as written.
      for (const Value& clip : source.At("clips").AsMap()) add(Value::Scalar(clip.key(), clip.where()).AsFloat(), clip);
      std::ranges::stable_sort(state.motions, {}, &AnimatorState::Motion::threshold);
    } else if (const Value* clip = source.Find("clip")) {
      add(0, *clip);
    } else if (source.is_scalar() || !source.items().empty()) {
      // Either a path or a clip written in place. A map with nothing left adds no motion, which
      // makes a state without a clip valid.
      add(0, source);
    }
  }

  // Several sources share one set of clauses: "Idle, Run -> Jump in 0.2" adds two transitions that
  // differ in `from` alone.
  void ReadTransitions(Phrase phrase) {
    std::vector<int> sources;
    do {
      sources.push_back(phrase.Take("any") ? AnimatorTransition::kAnyState : ReadStateName(phrase));
    } while (!phrase.Take("->"));

    AnimatorTransition transition;
    transition.to = ReadStateName(phrase);
    transition.duration = source_.fade;
    while (!phrase.at_end()) ReadClause(phrase, transition);
    // With no condition and no time given, the transition waits for the end, as if "at 100%" were
    // written.
    if (transition.conditions.empty() && !transition.exit_time) transition.exit_time = 1;

    for (const int from : sources) {
      transition.from = from;
      layer_.transitions.push_back(transition);
    }
  }

  // "if" and "and" do the same, each adding a condition. A repeated "at" or "in" replaces the
  // earlier one.
  void ReadClause(Phrase& phrase, AnimatorTransition& transition) const {
    if (phrase.Take("if") || phrase.Take("and")) {
      transition.conditions.push_back(ReadCondition(phrase));
    } else if (phrase.Take("at")) {
      transition.exit_time = phrase.Number();
    } else if (phrase.Take("in")) {
      transition.duration = phrase.Number();
    } else {
      phrase.Fail();
    }
  }

  // A bare "A" means A != 0 and "not A" means A == 0. "not" returns before a sign is looked for,
  // so "not A > 1" fails at the ">" in ReadClause.
  Condition ReadCondition(Phrase& phrase) const {
    const bool negated = phrase.Take("not");
    const int parameter = RequireIndex(controller_.parameters(), "parameter", phrase.Word(), phrase.source());
    if (negated) return {parameter, Condition::Test::Equal, 0};
    for (const auto& [sign, test] : kTests) {
      if (phrase.Take(sign)) return {parameter, test, phrase.Number()};
    }
    return {parameter, Condition::Test::NotEqual, 0};
  }

  int ReadStateName(Phrase& phrase) const {
    return RequireIndex(layer_.states, "state", phrase.Word(), phrase.source());
  }

  int OptionalParameter(const Value& name) const {
    // ReadMotions takes an index of 0 or more as the sign that a state blends, so "none" has to be
    // negative.
    return name.is_null() ? -1 : RequireIndex(controller_.parameters(), "parameter", name.AsText(), name);
  }

  LayerSource source_;
  const AnimatorController& controller_;
  AnimatorLayer layer_;
};

}  // namespace

AnimatorLayer ReadAnimatorLayer(const Value& source, const AnimatorController& controller) {
  return LayerReader(source, controller).Read();
}

}  // namespace engine
