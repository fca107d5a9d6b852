// What a world from the server must hold before it may take the place of the running game. A world is the server's
// word, and a server can be wrong: what the game can do without is left out, and a world that it cannot be played
// without is refused before the running game is touched.
#pragma once

#include <string>

namespace mochi {
struct DataGame;
}

namespace mochi::WorldCheck {

// Leaves out of the world, with a log line, the rooms and dresses that no config knows, placed decor that repeats
// another's id, and the daily quest whose tasks count events that the game does not know; and moves the player into a
// room that is there. Gives why what is left cannot
// be played here, or "" when it can.
std::string Refusal(DataGame& game);

}  // namespace mochi::WorldCheck
