/*
 * Turns a clip's source values into tracks and sorted events, and samples a track at a given time
 * of playing. Describe only stores the raw tracks and events; ReadSources runs after the reading
 * and settles the length first, because times and keys may depend on it. Each source track then
 * becomes one ClipTrack for each path it names. Evaluate maps playing time to key time by the wrap
 * mode and the track's delay.
 */
#include "engine/animation/animation_clip.h"

#include "engine/animation/source_text.h"
#include "engine/reflect/describe.h"

namespace engine {
namespace {

using SourceText::TakeSuffix;

// "Image.color.a*": a class, a property, a channel and a mode, of which only the property is needed.
void ReadProperty(std::string_view text, ClipTrack& track) {
  if (TakeSuffix(text, '+')) track.mode = ClipTrack::Mode::Add;
  if (TakeSuffix(text, '*')) track.mode = ClipTrack::Mode::Multiply;
  if (text.size() > 2 && text[text.size() - 2] == '.') {
    // The two sets of names share the numbers 0 to 3, so r is x and a is w. "Image.color.a*" gives
    // Multiply, channel 3, the component Image and the property color.
    if (const size_t index = std::string_view("xyzwrgba").find(text.back()); index != text.npos) {
      track.channel = static_cast<int>(index % 4);
      text.remove_suffix(2);
    }
  }
  // Only a capital first letter marks a class; otherwise a dot stays part of the property's name.
  if (const size_t dot = text.find('.'); dot != text.npos && std::isupper(static_cast<unsigned char>(text[0]))) {
    track.component = text.substr(0, dot);
    text.remove_prefix(dot + 1);
  }
  track.property = text;
  // As in templates, one number is a turn about z.
  if (text == "rotation" && track.channel < 0 && track.keys.width() == 0) track.channel = 2;
}

// "a,b:rotation" gives "a" and "b"; a key without a colon gives one empty path. The views point
// into the track's key, so the track must outlive them.
std::vector<std::string_view> PathsOf(const Value& track) {
  const size_t colon = track.key().rfind(':');
  if (colon == std::string::npos) return {""};
  return SourceText::Split(std::string_view(track.key()).substr(0, colon), ",");
}

float TimeOption(const Value& track, std::string_view name, const Timeline& timeline) {
  const Value* option = track.Find(name);
  return option ? timeline.ReadTime(option->AsText(), *option) : 0;
}

float EndOf(const Value& track) {
  const Timeline unknown{0};
  // The last of n paths starts n - 1 staggers late. Keys up to 1 s with a delay of 0.5, a stagger
  // of 0.1 and three paths end at 1 + 0.5 + 0.2 = 1.7.
  const float staggers = static_cast<float>(PathsOf(track).size()) - 1;
  return Keyframes::LastTimeIn(track) + TimeOption(track, "delay", unknown) +
         TimeOption(track, "stagger", unknown) * staggers;
}

// Shares, even keys and waves mean nothing without a length.
bool NeedsLength(const Value& source) {
  return std::ranges::any_of(source.items(), [](const Value& entry) {
    const std::string& key = entry.key();
    return key == "keys" || key == "wave" || key.starts_with("end") || key.find('%') != key.npos;
  });
}

// "Done" or "PlaySfx(pop)".
ClipEvent ReadCall(float time, const Value& source) {
  std::string_view text = source.AsText();
  const size_t open = text.find('(');
  if (text.empty() || (open != text.npos && !TakeSuffix(text, ')'))) source.FailExpected("Method or Method(argument)");
  if (open == text.npos) return {time, std::string(text), {}};
  // The check above has already cut off the closing bracket, so the rest after the opening one is
  // the argument.
  return {time, std::string(text.substr(0, open)), std::string(text.substr(open + 1))};
}

}  // namespace

REGISTER_ASSET(AnimationClip);

void AnimationClip::Describe(Description<AnimationClip>& d) {
  d.Setter("name", [](AnimationClip& clip, std::string name) { clip.set_name(std::move(name)); });
  d.Field("length", &AnimationClip::length_);
  d.Field("wrap", &AnimationClip::wrap_mode);
  // Writes the same field as "wrap", and false means Once.
  d.Setter("loop", [](AnimationClip& clip, bool loop) { clip.wrap_mode = loop ? WrapMode::Loop : WrapMode::Once; });
  d.Setter("ease", [](AnimationClip& clip, const Value& ease) { clip.easing_ = ReadEasing(ease.AsText(), ease); });
  d.Field("tracks", &AnimationClip::track_sources_);
  d.Field("events", &AnimationClip::event_sources_);
  d.AfterRead(&AnimationClip::ReadSources);
}

void AnimationClip::ReadSources() {
  const Value tracks = std::exchange(track_sources_, {});
  const Value events = std::exchange(event_sources_, {});
  // A given length wins. Otherwise the clip lasts until its latest event or track end, and this
  // must be known before the timeline is made.
  if (length_ <= 0) {
    length_ = Keyframes::LastTimeIn(events);
    for (const Value& track : tracks.AsMap()) length_ = std::max(length_, EndOf(track));
  }
  const Timeline timeline{length_, wrap_mode == WrapMode::Loop, easing_};
  for (const Value& track : tracks.AsMap()) ReadTracks(track, timeline);
  for (const Value& event : events.AsMap()) ReadEvents(event, timeline);
  // Stable, so that events at the same time keep the order in which they were read.
  std::ranges::stable_sort(events_, {}, &ClipEvent::time);
}

// Takes the source by value, because the options are removed from it.
void AnimationClip::ReadTracks(Value source, const Timeline& timeline) {
  if (length_ <= 0 && NeedsLength(source)) source.Fail("this track needs the clip to have a length");
  ClipTrack track;
  track.where = source.where();
  track.delay = TimeOption(source, "delay", timeline);
  const float stagger = TimeOption(source, "stagger", timeline);
  // Both options have to be out before the keys are read from what is left.
  source.Take("delay");
  source.Take("stagger");
  track.keys = Keyframes::Read(source, timeline);
  // Comes after the keys are read, since the rule for a rotation by one number looks at their
  // width.
  ReadProperty(std::string_view(source.key()).substr(source.key().rfind(':') + 1), track);

  // One track is filled and copied for each path, with only the path, the "?" and the delay
  // changing: a delay of 0.5 and a stagger of 0.1 give 0.5, 0.6, 0.7.
  for (std::string_view path : PathsOf(source)) {
    track.optional = TakeSuffix(path, '?');
    track.path = path;
    tracks_.push_back(track);
    track.delay += stagger;
  }
}

void AnimationClip::ReadEvents(const Value& source, const Timeline& timeline) {
  const float time = timeline.ReadTime(source.key(), source);
  // Both ends are allowed, so an event may sit exactly at the clip's end.
  if (time < 0 || time > length_) source.Fail("the event lies outside the clip");
  for (const Value& call : ReadValue<std::vector<Value>>(source)) events_.push_back(ReadCall(time, call));
}

Vec4 AnimationClip::Evaluate(const Keyframes::View& keys, float delay, double time) const {
  // The time is capped before the delay comes off, so a delayed track stops where it is when the
  // clip ends: with a length of 2 and a delay of 0.5, its keys are read up to 1.5. This branch
  // also keeps a zero length out of the division below.
  if (!repeats() || length_ <= 0) return keys.Evaluate(std::min<double>(time, length_) - delay);
  const double delayed = time - delay;
  // floor rounds down for negative times as well, so a track still within its delay shows the end
  // of a round: -0.3 with a period of 2 becomes 1.7. The reduction is done in double, which keeps
  // long playing times exact enough before the cast.
  const auto in_round = static_cast<float>(delayed - std::floor(delayed / period()) * period());
  // Only PingPong gets past the length, and is mirrored on the way back: with a length of 2, 3
  // becomes 1.
  return keys.Evaluate(in_round > length_ ? 2 * length_ - in_round : in_round);
}

}  // namespace engine
