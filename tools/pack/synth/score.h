// A sound as its source describes it: tracks of notes on one grid of steps.
#pragma once

#include <string_view>
#include <vector>

#include "pack/synth/instrument.h"

namespace engine {
template <class T>
class Description;
}

namespace pack::synth {

using engine::Description;

struct Note {
  int start = 0;  // In steps, as is the length.
  int length = 1;
  int pitch = 60;  // Semitones; 60 is the middle C.
  int end_pitch = 60;
  float strength = 1;
  int place_in_chord = 0;
};

// Words with blanks between them, a step each: "C4" "F#4" "Bb4", the chord "C4+E4", the slide "C4>G4", with "!" after
// it for louder or "?" for softer; "-" holds the last word, "." rests. "|" ends a bar, and all bars are equally long.
struct NoteList {
  static NoteList Parse(std::string_view text);

  std::vector<Note> notes;
  int steps = 0;
};

struct Track {
  static void Describe(Description<Track>& d);

  Instrument instrument = Instrument::Marimba;
  NoteList list;
  float volume = 1;
  float pan = 0;  // From -1 on the left to 1.
  int transpose = 0;
  float strum = 0;  // Seconds between the notes of a chord.
};

// It is its own first track, so that a simple sound is one line.
struct Score : Track {
  static void Describe(Description<Score>& d);

  int total_steps() const;
  // When a step begins, in seconds.
  double TimeOf(int step_number) const;

  std::vector<Track> tracks;
  float step = 0.08f;  // In seconds.
  float swing = 0;     // The share of a step by which every second one is late.
  bool loop = false;   // Shorter tracks repeat, and what rings past the end is heard at the beginning.
  float reverb = 0.1f;
  float peak = 0.4f;  // The level of the loudest sample.
};

}  // namespace pack::synth
