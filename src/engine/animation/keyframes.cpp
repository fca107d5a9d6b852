/*
 * Builds keyed curves of up to four channels from values and evaluates them. Reader gathers keys,
 * a wave and the channel width; the constructor then sorts the keys, closes a loop and finds the
 * slopes, in that order, because each step needs the one before. Evaluation finds the two keys
 * around a time, blends them by the later key's easing and adds the wave. A View does the same
 * without owning the keys.
 */
#include "engine/animation/keyframes.h"

#include <glm/gtx/spline.hpp>

#include "engine/reflect/codec.h"

namespace engine {
namespace {

using Key = Keyframes::Key;

// A key is named by its time, which an easing may follow.
std::string_view TimePart(std::string_view name) { return name.substr(0, name.find(' ')); }

// Anything that begins with a digit, a dot or a minus is a time, so "-0.5 OutQuad" is a key and
// "ease" is an option.
bool IsKeyName(std::string_view name) { return TimePart(name) == "end" || name.find_first_of("0123456789.-") == 0; }

Vec4 SlopeBetween(const Key& from, const Key& to) {
  // Two keys at the same time form a jump; a flat slope avoids dividing by zero.
  return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : Vec4(0);
}

// The harmonic mean, or flat at a turning point: with such slopes a curve stays between its keys.
Vec4 SlopeThrough(Vec4 before, Vec4 after) {
  Vec4 slope(0);
  for (int i = 0; i < 4; ++i) {
    // Only slopes of the same sign are averaged: 1 and 3 give 1.5, while 1 and -3 leave the
    // channel flat.
    if (before[i] * after[i] > 0) slope[i] = 2 * before[i] * after[i] / (before[i] + after[i]);
  }
  return slope;
}

}  // namespace

float Timeline::ReadTime(std::string_view text, const Value& source) const {
  // On a timeline of length 2, "end" is 2, "50%" is 1 and a plain "0.5" stays 0.5.
  if (text == "end") return length;
  const bool is_share = text.ends_with('%');
  if (is_share) text.remove_suffix(1);
  const float number = Value::Scalar(std::string(text), source.where()).AsFloat();
  return is_share ? number / 100 * length : number;
}

Easing ReadEasing(std::string_view text, const Value& source) {
  std::string name(text);
  // This also drops the space that ReadKey leaves in front of the easing, so " Out_Quad" reads as
  // OutQuad.
  std::erase_if(name, [](char letter) { return letter == '_' || letter == ' '; });
  return ReadValue<Easing>(Value::Scalar(name, source.where()));
}

class Keyframes::Reader {
 public:
  explicit Reader(Timeline timeline) : timeline_(timeline) { wave_.length = timeline.length; }

  Keyframes Read(const Value& source) {
    if (source.is_map()) {
      // Read ahead of the entries wherever it stands in the map, since keys without an easing of
      // their own take this one as they are added.
      if (const Value* ease = source.Find("ease")) timeline_.easing = ReadEasing(ease->AsText(), *ease);
      for (const Value& entry : source.items()) IsKeyName(entry.key()) ? ReadKey(entry) : ReadOption(entry);
    } else {
      // A value that is not a map becomes a single key, and so a constant.
      AddKey(0, source, timeline_.easing);
    }
    if (keys_.empty() && !source.Find("wave")) source.FailExpected("a value, keys or a wave");
    // A wave alone still needs a key to be added to, as a view of no keys answers 0 and skips the
    // wave.
    if (keys_.empty()) keys_.emplace_back();

    Keyframes result(std::move(keys_), timeline_);
    result.wave_ = wave_;
    result.width_ = width_;
    return result;
  }

 private:
  void ReadKey(const Value& entry) {
    const std::string_view time = TimePart(entry.key());
    const std::string_view easing = std::string_view(entry.key()).substr(time.size());
    AddKey(timeline_.ReadTime(time, entry), entry, easing.empty() ? timeline_.easing : ReadEasing(easing, entry));
  }

  void ReadOption(const Value& entry) {
    const std::string& name = entry.key();
    if (name == "keys") {
      ReadEvenKeys(entry.AsList());
    } else if (name == "wave") {
      wave_.amplitude = ReadChannels(entry);
    } else if (name == "cycles") {
      wave_.cycles = entry.AsFloat();
    } else if (name == "phase") {
      wave_.phase = entry.AsFloat();
    } else if (name == "decay") {
      wave_.decay = entry.AsFloat();
    } else if (name != "ease") {
      entry.Fail(UnknownName("time or option", name,
                             {"end", "keys", "ease", "wave", "cycles", "phase", "decay", "delay", "stagger"}));
    }
  }

  // A loop comes back to its first key by itself, so its keys leave room for that.
  void ReadEvenKeys(const std::vector<Value>& values) {
    // Over a length of 1, three values stand at 0, 0.5 and 1, or in a loop at 0, 1/3 and 2/3. The
    // minimum of 1 keeps a single value from dividing by zero.
    const float gaps = std::max<float>(values.size() - (timeline_.loops ? 0.0f : 1.0f), 1);
    for (size_t i = 0; i < values.size(); ++i) AddKey(i / gaps * timeline_.length, values[i], timeline_.easing);
  }

  void AddKey(float time, const Value& value, Easing easing) {
    if (value.is_scalar() && (value.AsText() == "true" || value.AsText() == "false")) {
      // A truth value has nothing in between, so it steps whatever easing was given.
      keys_.push_back({time, Vec4(value.AsBool() ? 1 : 0), Easing::Step});
    } else {
      keys_.push_back({time, ReadChannels(value), easing});
    }
  }

  Vec4 ReadChannels(const Value& value) {
    if (value.is_list()) {
      const int width = static_cast<int>(value.items().size());
      // Lists must agree with the width found so far, or channels would be blended with ones that
      // were never written.
      if (width_ != 0 && width != width_) value.FailExpected("as many numbers as the other keys have");
      width_ = width;
      return ReadValue<Vec4>(value);
    }
    // A plain number fills all four channels and leaves the width as it is, so it can stand beside
    // lists of any width.
    if (!value.AsText().starts_with('#')) return Vec4(value.AsFloat());
    // "#RRGGBB" counts as three channels and other colours as four; one colour of four widens the
    // whole.
    width_ = std::max(width_, value.AsText().size() == std::strlen("#RRGGBB") ? 3 : 4);
    return ReadValue<Color>(value).ToVec4();
  }

  Timeline timeline_;
  std::vector<Key> keys_;
  Wave wave_;
  int width_ = 0;
};

Keyframes::Keyframes(std::vector<Key> keys, const Timeline& timeline) : keys_(std::move(keys)) {
  // The sort is stable, so keys at the same time keep their written order and the later one holds
  // from that time on.
  std::ranges::stable_sort(keys_, {}, &Key::time);
  if (keys_.size() < 2) return;
  if (timeline.loops) CloseLoop(timeline.length);
  FindSlopes(timeline.loops);
}

Keyframes Keyframes::Read(const Value& source, Timeline timeline) { return Reader(timeline).Read(source); }

float Keyframes::LastTimeIn(const Value& source) {
  float last = 0;
  for (const Value& entry : source.items()) {
    // With a length of 0, "end" and shares come to 0, so only plain times can raise the result.
    if (IsKeyName(entry.key())) last = std::max(last, Timeline{0}.ReadTime(TimePart(entry.key()), entry));
  }
  return last;
}

// Unless the keys fill the loop, the last one leads on to the first of the next round.
void Keyframes::CloseLoop(float length) {
  // Copies, because the insertions below would invalidate references. In a loop of length 1, keys
  // at 0.2 and 0.8 gain neighbours at -0.2 and 1.2.
  Key previous = keys_.back();
  Key next = keys_.front();
  if (previous.time - next.time >= length) return;
  previous.time -= length;
  next.time += length;
  keys_.insert(keys_.begin(), previous);
  keys_.push_back(next);
}

void Keyframes::FindSlopes(bool loops) {
  const size_t last = keys_.size() - 1;
  for (size_t i = 1; i < last; ++i) {
    // The end keys have a neighbour on one side only, so the loop leaves them out.
    keys_[i].slope = SlopeThrough(SlopeBetween(keys_[i - 1], keys_[i]), SlopeBetween(keys_[i], keys_[i + 1]));
  }
  if (!loops) return;
  if (keys_[0].time < 0) {
    // A key that CloseLoop added takes the slope of the key it copies, so the curve passes the
    // seam without a kink.
    keys_[0].slope = keys_[last - 1].slope;
    keys_[last].slope = keys_[1].slope;
  } else {
    // The first and last keys meet at the seam, so both take one slope through the last gap and
    // the first.
    keys_[0].slope = keys_[last].slope =
        SlopeThrough(SlopeBetween(keys_[last - 1], keys_[last]), SlopeBetween(keys_[0], keys_[1]));
  }
}

Vec4 Keyframes::Evaluate(float time) const {
  return empty() ? Vec4(0) : Interpolate(keys_, time) + wave_.Evaluate(time);
}

// Except for a constant, which is copied, the view points into keys_ and wave_, so this object
// must outlive it and keep its keys unchanged.
Keyframes::View Keyframes::view() const {
  View view;
  // A wave of zeros adds its zeros as they are, so only one of positive zeros may be left out.
  const bool adds_zeros = std::ranges::all_of(
      std::array{0, 1, 2, 3}, [&](int i) { return wave_.amplitude[i] == 0 && !std::signbit(wave_.amplitude[i]); });
  view.count_ = static_cast<uint32_t>(keys_.size());
  if (keys_.size() == 1 && adds_zeros) {
    view.is_constant_ = true;
    const Vec4& value = keys_.front().value;
    view.constant_ = {value[0], value[1], value[2], value[3]};
  } else {
    view.keyed_ = {keys_.data(), adds_zeros ? nullptr : &wave_};
  }
  return view;
}

Vec4 Keyframes::View::Evaluate(float time) const {
  // Adding zero turns a negative zero into a positive one, as adding the wave does in
  // Keyframes::Evaluate, so both ways give the same bits.
  if (is_constant_) return Vec4(constant_[0], constant_[1], constant_[2], constant_[3]) + Vec4(0);
  if (count_ == 0) return Vec4(0);
  const Vec4 keyed = Interpolate({keyed_.first, count_}, time);
  return keyed_.wave ? keyed + keyed_.wave->Evaluate(time) : keyed + Vec4(0);
}

Vec4 Keyframes::Interpolate(std::span<const Key> keys, float time) {
  // Finds the first key later than `time`. The keys must be sorted and not empty, as the first is
  // read when none comes before; outside the keys the nearest value holds.
  const auto to = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (to == keys.begin()) return to->value;
  const Key& from = *std::prev(to);
  if (to == keys.end()) return from.value;

  // Never 0, since `to` is later than `time` and `from` is not.
  const float span = to->time - from.time;
  const float t = (time - from.time) / span;
  // Unclamped, so that easings such as OutBack can overshoot the key.
  if (to->easing != Easing::Smooth) return LerpUnclamped(from.value, to->value, Ease(to->easing, t));
  // Slopes are per unit of time while t runs from 0 to 1 over the gap, hence the factor `span`.
  return from.value + glm::hermite(Vec4(0), from.slope * span, to->value - from.value, to->slope * span, t);
}

Vec4 Keyframes::Wave::Evaluate(float time) const {
  if (amplitude == Vec4(0)) return amplitude;
  const float t = InverseLerp(0, length, time);
  // The phase counts in whole turns, so 0.25 starts at the peak. With 2 cycles, no phase and a
  // decay of 1, t = 0.125 gives 0.875 of the amplitude; a decay of 0 keeps the swing even.
  return amplitude * (std::sin((t * cycles + phase) * 2 * kPi) * std::pow(1 - t, decay));
}

}  // namespace engine
