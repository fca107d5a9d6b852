// What a world must hold before the game is built from it: the server's, before it takes the place of the running game,
// and the one saved on the device, before the start loads it. A server can be wrong, and a save can be older than the
// content or edited by hand: what the game can do without is left out, and a world that cannot be played is refused
// before anything of the game is touched.
#pragma once

#include <string>
#include <string_view>

namespace mochi {
class ExtensibleConfigs;
struct DataGame;
}  // namespace mochi

namespace mochi::WorldCheck {

// Gives why the world cannot be played here (no player, no room that a config knows, a cat of an unknown breed) and
// leaves it as it came; or leaves out of it, with a log line, the rooms and dresses that no config knows, placed decor
// that repeats another's id and the daily quest whose tasks count events that the game does not know, moves the
// player into a room that is there, and gives "". `source` names the world in the
// log lines: "The server's world", "The saved game".
std::string Refusal(DataGame& game, const ExtensibleConfigs& configs, std::string_view source);

}  // namespace mochi::WorldCheck
