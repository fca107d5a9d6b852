#include "engine/services/application.h"

#include "engine/scene/frame.h"

namespace engine::Application {
namespace {

struct {
  bool quit_requested = false;
  bool paused = false;
  bool debug = false;
} state;

}  // namespace

void Quit() { state.quit_requested = true; }
bool quit_requested() { return state.quit_requested; }

void SetPaused(bool paused) {
  if (std::exchange(state.paused, paused) != paused) Frame::NotifyPause(paused);
}
bool is_paused() { return state.paused; }

void set_debug(bool debug) { state.debug = debug; }
bool is_debug() { return state.debug; }

}  // namespace engine::Application
