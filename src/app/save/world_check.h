// The one way in for a world: the server's, before it takes the place of the running game, a lost save's, and the one
// saved on the device, before the start loads it. A server can be wrong or lie, and a save can be older than the
// content or edited by hand. The check judges the world as it came and changes nothing; a world that it lets in then
// has the few repairs that keep it playable, each with a log line, and becomes a CheckedWorld, which only the gate
// makes and which is all that the game is ever built from.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/saved/data_game.h"

namespace mochi {

class ExtensibleConfigs;

// A world as it comes in, with what the gate must know of where it came from.
struct ArrivingWorld {
  DataGame game;
  // Names the world in the log lines: "The server's world", "The saved game".
  std::string_view source;
  // The key of the player whose game is played here, which the world must carry; empty where any player's world may
  // come, as when the player asks for the world of the account that they signed in with.
  std::string own_key;
  // How many of its numbers did not fit their fields as it was read (MsgPackDataReader::misfit_numbers).
  size_t misfit_numbers = 0;
};

class CheckedWorld {
 public:
  // The world as it came, repaired, with the rows that this version does not know still in it.
  const DataGame& game() const { return game_; }
  // What the game shows and plays: the rooms and dresses that this version knows.
  const std::vector<DataLocation>& shown_rooms() const { return shown_rooms_; }
  const std::vector<DataPetDress>& shown_dresses() const { return shown_dresses_; }
  // The others, as they came, which stay unshown and go back to the server with each push.
  const std::vector<DataLocation>& unshown_rooms() const { return unshown_rooms_; }
  const std::vector<DataPetDress>& unshown_dresses() const { return unshown_dresses_; }
  // For a replacement of the running game to name what replaced it.
  std::string_view source() const { return source_; }

 private:
  friend class WorldGate;
  CheckedWorld() = default;

  DataGame game_;
  std::vector<DataLocation> shown_rooms_;
  std::vector<DataPetDress> shown_dresses_;
  std::vector<DataLocation> unshown_rooms_;
  std::vector<DataPetDress> unshown_dresses_;
  std::string source_;
};

class WorldGate {
 public:
  // A world that was let in, or why it was not, for the caller's log line.
  struct Verdict {
    std::optional<CheckedWorld> world;
    std::string refusal;
    // Refused only for what this version does not know (no room that it knows, a cat of a breed that it lacks), which
    // a later version may play; any other refusal is a world that no version can play.
    bool may_suit_a_later_version = false;
  };

  // Gives why the world cannot be played here, or "" when it can: a player key that is not the game's own, or none; no
  // room that the game knows; a world past the introduction with no cat; a cat of a breed that the game does not know
  // (0 included); a number below zero or past its field's range.
  static std::string Judge(const ArrivingWorld& arriving, const ExtensibleConfigs& configs);
  // Judges, then repairs: a chosen room that the world lacks or the game does not know makes the player move into its
  // first known room; placed decor that repeats another's id is left out; a daily quest whose tasks count events that
  // the game does not know is left out, so that a new one is drawn; a player's or a cat's name longer than 255 bytes
  // is cut to it. One log line for each, and one for the rows kept unshown.
  static Verdict Admit(ArrivingWorld arriving, const ExtensibleConfigs& configs);

 private:
  static Verdict Refusal(const ArrivingWorld& arriving, const ExtensibleConfigs& configs);
  static void Repair(CheckedWorld& checked);
};

}  // namespace mochi
