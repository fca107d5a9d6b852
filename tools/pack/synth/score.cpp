/*
 * Turns the text of a sound into notes on a grid of steps, and refuses scores that cannot be
 * played. While a source is read, the setter for notes hands its text to NoteList::Parse, which
 * splits it into words and passes each chord on to be cut into pitches. Once the fields are read,
 * Check moves the score's own notes in among its tracks and tests the whole. The total length and
 * the mixing look only at the tracks, so they are right only after that.
 */
#include "pack/synth/score.h"

#include <sstream>

#include "engine/reflect/describe.h"

namespace pack::synth {
namespace {

using namespace engine;

constexpr double kMaxSeconds = 180;

int ParsePitch(std::string_view name) {
  // The place of a letter is its distance from C in semitones, with blanks for the black keys: F
  // is at 5, B at 11.
  constexpr std::string_view kLetters = "C D EF G A B";
  const size_t letter = name.empty() ? kLetters.npos : kLetters.find(name.front());
  const bool is_altered = name.size() == 3 && (name[1] == '#' || name[1] == 'b');
  if (letter == kLetters.npos || (name.size() != 2 && !is_altered) || name.back() < '0' || name.back() > '8') {
    throw Exception(fmt::format("notes: expected a note such as C4, F#5 or Bb3, found '{}'", name));
  }
  const int accidental = !is_altered ? 0 : name[1] == '#' ? 1 : -1;
  // C4 gives 12 * 5 + 0 = 60, and Bb3 gives 12 * 4 + 11 - 1 = 58.
  return 12 * (name.back() - '0' + 1) + static_cast<int>(letter) + accidental;
}

void AddChord(std::string word, NoteList& list) {
  const float strength = word.ends_with('!') ? 1.4f : word.ends_with('?') ? 0.55f : 1;
  if (strength != 1) word.pop_back();
  // The extra '+' makes getline return an empty last name for "C4+" or a lone "!", which
  // ParsePitch then refuses. Without it they would pass unnoticed.
  std::istringstream names(word + '+');
  int place = 0;
  for (std::string name; std::getline(names, name, '+');) {
    const size_t slide = name.find('>');
    list.notes.push_back({.start = list.steps,
                          .pitch = ParsePitch(name.substr(0, slide)),
                          .end_pitch = ParsePitch(slide == name.npos ? name : name.substr(slide + 1)),
                          .strength = strength,
                          .place_in_chord = place++});
  }
}

void Check(Score& score) {
  // Copies only the Track part of the score. This comes first because the checks below,
  // total_steps among them, see only `tracks`.
  if (score.list.steps > 0) score.tracks.insert(score.tracks.begin(), score);
  if (std::ranges::all_of(score.tracks, [](const Track& track) { return track.list.notes.empty(); })) {
    throw Exception("a sound needs notes");
  }
  if (score.step < 0.001f || score.TimeOf(score.total_steps()) > kMaxSeconds) {
    throw Exception(fmt::format("step: expected 0.001 or more, and at most {} seconds in all", kMaxSeconds));
  }
  if (score.peak <= 0 || score.peak > 1) throw Exception("peak: expected more than 0 and at most 1");
  // At 1 an odd step would begin together with the next one, and its note would last no time.
  if (score.swing < 0 || score.swing >= 1) throw Exception("swing: expected 0 or more and less than 1");
  for (const Track& track : score.tracks) {
    // The test for 0 must stand before the remainder, which would divide by it. In a loop of 16
    // steps a track of 8 fits and one of 6 does not.
    if (score.loop && (track.list.steps == 0 || score.total_steps() % track.list.steps != 0)) {
      throw Exception(
          fmt::format("a track of {} steps does not fit a loop of {}", track.list.steps, score.total_steps()));
    }
  }
}

}  // namespace

NoteList NoteList::Parse(std::string_view text) {
  NoteList list;
  int bars = 0, bar_length = 0;
  std::istringstream words{std::string(text)};
  for (std::string word; words >> word;) {
    if (word == "|") {
      // The first bar sets the length for the rest. With bars of 4, the third "|" must come at
      // step 12: 12 - 2 * 4 = 4.
      if (bars == 0) bar_length = list.steps;
      const int length = list.steps - bars++ * bar_length;
      if (length != bar_length)
        throw Exception(fmt::format("notes: bar {} has {} steps, not {}", bars, length, bar_length));
      continue;
    }
    if (word == "-") {
      // Lengthens by one each note that ends right here, so a whole chord is held together and "C4
      // - -" lasts 3 steps. After a rest no note ends here, and the step stays silent.
      for (Note& note : list.notes) note.length += note.start + note.length == list.steps;
    } else if (word != ".") {
      AddChord(word, list);
    }
    ++list.steps;
  }
  return list;
}

void Track::Describe(Description<Track>& d) {
  d.Field("instrument", &Track::instrument);
  d.Setter("notes", [](Track& track, std::string text) { track.list = NoteList::Parse(text); });
  d.Field("volume", &Track::volume);
  d.Field("pan", &Track::pan);
  d.Field("transpose", &Track::transpose);
  d.Field("strum", &Track::strum);
}

void Score::Describe(Description<Score>& d) {
  d.Extends<Track>();
  d.Field("tracks", &Score::tracks);
  d.Field("step", &Score::step);
  d.Field("swing", &Score::swing);
  d.Field("loop", &Score::loop);
  d.Field("reverb", &Score::reverb);
  d.Field("peak", &Score::peak);
  d.AfterRead([](Score& score) { Check(score); });
}

int Score::total_steps() const {
  int longest = 0;
  for (const Track& track : tracks) longest = std::max(longest, track.list.steps);
  return longest;
}

// Only odd steps are late: with a step of 0.1 and a swing of 0.5, step 3 begins at 0.35 seconds
// and step 4 at 0.4.
double Score::TimeOf(int step_number) const { return (step_number + (step_number % 2 ? swing : 0.0)) * step; }

}  // namespace pack::synth
