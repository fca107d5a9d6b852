/*
 * Sorts SDL events by type and translates each into InputFeed calls. Positions are turned from
 * SDL's top left origin to the game's bottom left one, by Window::ToScreen for the mouse and by
 * FeedFinger for touches. Keys are matched by name against the engine's reflected Key enum.
 * Nothing is stored between events.
 */
#include "desktop/window/input_events.h"

#include <SDL.h>

#include "desktop/window/window.h"
#include "engine/input/input_feed.h"

namespace desktop {
namespace {

using namespace engine;

// Our keys have SDL's names, but for Enter.
Key KeyOf(SDL_Keycode code) {
  // SDL calls these two "Return" and "Keypad Enter", so the search by name would not find Enter.
  if (code == SDLK_RETURN || code == SDLK_KP_ENTER) return Key::Enter;
  // SDL may reuse this string's buffer at its next call, so the view must not be kept beyond this
  // function.
  const std::string_view name = SDL_GetKeyName(code);
  for (const EnumTable::Entry& entry : EnumTableOf<Key>().entries()) {
    if (entry.name == name) return Key{entry.value};
  }
  return Key::None;
}

void FeedKey(const SDL_KeyboardEvent& event) {
  const Key key = KeyOf(event.keysym.sym);
  if (key == Key::None) return;
  event.state == SDL_PRESSED ? InputFeed::Press(key) : InputFeed::Release(key);
}

void FeedButton(const SDL_MouseButtonEvent& event, const Window& window) {
  // SDL numbers left, middle and right 1 to 3; the extra side buttons come after and are dropped.
  if (event.button > SDL_BUTTON_RIGHT) return;
  const MouseButton button = event.button == SDL_BUTTON_LEFT    ? MouseButton::Left
                             : event.button == SDL_BUTTON_RIGHT ? MouseButton::Right
                                                                : MouseButton::Middle;
  // The pointer moves first, so that the press or release happens where the event did.
  InputFeed::MovePointer(window.ToScreen({event.x, event.y}));
  event.state == SDL_PRESSED ? InputFeed::Press(button) : InputFeed::Release(button);
}

void FeedFinger(const SDL_TouchFingerEvent& event, const Window& window) {
  if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;  // A touchpad already moves the mouse.
  const auto feed = event.type == SDL_FINGERDOWN ? InputFeed::BeginTouch
                    : event.type == SDL_FINGERUP ? InputFeed::EndTouch
                                                 : InputFeed::MoveTouch;
  // SDL gives a finger's place as fractions of the window. In 1920x1080 pixels, (0.25, 0.25) from
  // the top left becomes (480, 810) from the bottom left.
  feed(static_cast<int>(event.fingerId), Vec2(event.x, 1 - event.y) * Vec2(window.pixel_size()));
}

}  // namespace

void FeedInput(const SDL_Event& event, const Window& window) {
  switch (event.type) {
    case SDL_MOUSEMOTION: return InputFeed::MovePointer(window.ToScreen({event.motion.x, event.motion.y}));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return FeedButton(event.button, window);
    case SDL_MOUSEWHEEL: return InputFeed::TurnWheel(event.wheel.preciseY);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return FeedFinger(event.tfinger, window);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return FeedKey(event.key);
    // Text comes apart from the key events, so one keystroke can give both a Press and a Type.
    case SDL_TEXTINPUT: return InputFeed::Type(event.text.text);
  }
}

}  // namespace desktop
