// Hands SDL's mouse, touch, key and text events to the engine.
#pragma once

union SDL_Event;

namespace desktop {

class Window;

// Events of other kinds are ignored.
void FeedInput(const SDL_Event& event, const Window& window);

}  // namespace desktop
