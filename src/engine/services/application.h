// The running program as the game sees it. The main loop owns the state; the game asks it to quit.
#pragma once

namespace engine::Application {

// The main loop ends after this frame.
void Quit();
bool quit_requested();

// For the main loop: tells the components of a change.
void SetPaused(bool paused);
bool is_paused();

// A run with the developer's tools (`--debug`).
void set_debug(bool debug);
bool is_debug();

// Stops in the debugger that is attached to the program; without one, nothing happens.
void BreakIntoDebugger();

}  // namespace engine::Application
