#include "engine/services/application.h"

#include <csignal>
#include <fstream>
#include <string>

#include "engine/scene/frame.h"

namespace engine::Application {
namespace {

struct {
  bool quit_requested = false;
  bool paused = false;
  bool debug = false;
} state;

// A trap with nobody to catch it would end the program.
bool IsDebuggerAttached() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // "TracerPid:\t0" when nothing traces the program.
    if (line.starts_with("TracerPid:")) return line.find_first_not_of("\t 0", 10) != std::string::npos;
  }
  return false;
}

}  // namespace

void Quit() { state.quit_requested = true; }
bool quit_requested() { return state.quit_requested; }

void SetPaused(bool paused) {
  if (std::exchange(state.paused, paused) != paused) Frame::NotifyPause(paused);
}
bool is_paused() { return state.paused; }

void set_debug(bool debug) { state.debug = debug; }
bool is_debug() { return state.debug; }

void BreakIntoDebugger() {
  if (IsDebuggerAttached()) std::raise(SIGTRAP);
}

}  // namespace engine::Application
