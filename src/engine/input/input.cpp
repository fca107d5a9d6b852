/*
 * Turns queued reports into one steady picture of the devices for each frame. The `InputFeed`
 * functions only append closures to a queue. `Sample` first clears what belonged to the last
 * frame, then runs reports from the front until one returns false. That one stays at the front and
 * holds back all behind it, which keeps their order. The `Input` functions read the resulting
 * state.
 */
#include "engine/input/input.h"

#include <deque>
#include <functional>
#include <map>

#include "engine/base/immortal.h"
#include "engine/input/input_feed.h"
#include "engine/scene/frame.h"

namespace engine {
namespace {

// A button or key that changes at most once in a frame. When a press and a release arrive
// together, the release finds `changed` set and waits, so both can be seen.
struct Switch {
  bool held = false;
  bool changed = false;

  // False when it has already changed in this frame, and so must wait for the next.
  bool Set(bool down) {
    // A report that changes nothing is used up at once, even after a change in this frame, so it
    // never blocks the queue.
    if (held == down) return true;
    if (changed) return false;
    held = down;
    changed = true;
    return true;
  }
};

// Applies itself to the frame being sampled, or returns false to wait for the next.
using Report = std::function<bool()>;

struct Devices {
  std::deque<Report> reports;
  Vec2 pointer{0, 0};
  float wheel = 0;
  std::map<MouseButton, Switch> buttons;
  std::map<Key, Switch> keys;
  std::vector<Touch> touches;
  // The touch that drives the pointer and the left button. When it ends, fingers still down don't
  // take over: a new one is chosen only when a touch starts with none listed.
  std::optional<int> leading_touch;
  std::vector<Keystroke> keystrokes;
};

Devices& devices() { return Immortal<Devices>(); }
Switch& left_button() { return devices().buttons[MouseButton::Left]; }
void Queue(Report report) { devices().reports.push_back(std::move(report)); }

void ForgetLastFrame() {
  Devices& all = devices();
  all.wheel = 0;
  all.keystrokes.clear();
  for (auto& [button, state] : all.buttons) state.changed = false;
  for (auto& [key, state] : all.keys) state.changed = false;
  // Touches that ended were kept for the whole of their last frame, and go only now.
  std::erase_if(all.touches, std::mem_fn(&Touch::is_over));
  // Leaving out `delta` resets it to zero, so this frame's moves add up from there.
  for (Touch& touch : all.touches) touch = {touch.id, TouchPhase::Stationary, touch.position};
}

void Sample() {
  ForgetLastFrame();
  std::deque<Report>& reports = devices().reports;
  while (!reports.empty() && reports.front()()) reports.pop_front();
}

const FrameSystem kSampling(Stage::Input, Sample);

Touch* FindTouch(int id) {
  const auto found = std::ranges::find(devices().touches, id, &Touch::id);
  return found == devices().touches.end() ? nullptr : &*found;
}

bool StartTouch(int id, Vec2 position) {
  Devices& all = devices();
  // An id used again waits until its ended touch has been cleared away. A second start for a live
  // touch is dropped.
  if (const Touch* same = FindTouch(id)) return !same->is_over();
  if (all.touches.empty()) {
    // This comes before any other change, so a start that has to wait leaves nothing half done.
    if (!left_button().Set(true)) return false;
    all.leading_touch = id;
    all.pointer = position;
  }
  all.touches.push_back({id, TouchPhase::Began, position});
  return true;
}

bool ChangeTouch(int id, TouchPhase phase, std::optional<Vec2> position) {
  Touch* touch = FindTouch(id);
  if (!touch || touch->is_over()) return true;
  // A new touch shows as `Began` for a full frame, so its first move or end waits.
  if (touch->phase == TouchPhase::Began) return false;

  // A cancelled touch stays where it was. Moves in one frame add up: from 10 to 14 and then to 20
  // gives a delta of 10.
  const Vec2 to = position.value_or(touch->position);
  *touch = {id, phase, to, touch->delta + to - touch->position};
  if (devices().leading_touch != id) return true;
  devices().pointer = to;
  if (touch->is_over()) {
    left_button().Set(false);
    devices().leading_touch.reset();
  }
  return true;
}

}  // namespace

namespace Input {

Vec2 pointer_position() { return devices().pointer; }
bool IsHeld(MouseButton button) { return devices().buttons[button].held; }
// With one change a frame at most, the present state tells which way it went.
bool WentDown(MouseButton button) { return devices().buttons[button].changed && IsHeld(button); }
bool WentUp(MouseButton button) { return devices().buttons[button].changed && !IsHeld(button); }
float wheel() { return devices().wheel; }
std::span<const Touch> touches() { return devices().touches; }
bool IsHeld(Key key) { return devices().keys[key].held; }
bool WentDown(Key key) { return devices().keys[key].changed && IsHeld(key); }
bool WentUp(Key key) { return devices().keys[key].changed && !IsHeld(key); }
std::span<const Keystroke> keystrokes() { return devices().keystrokes; }

}  // namespace Input

namespace InputFeed {

void MovePointer(Vec2 position) {
  Queue([position] {
    // A move after a press or release waits, so that the button's change is seen at its own
    // position.
    if (left_button().changed) return false;
    devices().pointer = position;
    return true;
  });
}

void Press(MouseButton button) {
  Queue([button] { return devices().buttons[button].Set(true); });
}

void Release(MouseButton button) {
  Queue([button] { return devices().buttons[button].Set(false); });
}

void TurnWheel(float notches) {
  Queue([notches] {
    devices().wheel += notches * Input::kWheelNotch;
    return true;
  });
}

void BeginTouch(int id, Vec2 position) {
  Queue([=] { return StartTouch(id, position); });
}

void MoveTouch(int id, Vec2 position) {
  Queue([=] { return ChangeTouch(id, TouchPhase::Moved, position); });
}

void EndTouch(int id, Vec2 position) {
  Queue([=] { return ChangeTouch(id, TouchPhase::Ended, position); });
}

void CancelTouch(int id) {
  Queue([=] { return ChangeTouch(id, TouchPhase::Canceled, std::nullopt); });
}

void Press(Key key) {
  Queue([key] {
    // A held key passes `Set` unchanged, so a repeat adds a keystroke but no second "went down". A
    // press that must wait adds none until it is applied.
    if (!devices().keys[key].Set(true)) return false;
    devices().keystrokes.push_back({.key = key});
    return true;
  });
}

void Release(Key key) {
  Queue([key] { return devices().keys[key].Set(false); });
}

void Type(std::string utf8) {
  Queue([text = std::move(utf8)] {
    devices().keystrokes.push_back({.text = text});
    return true;
  });
}

bool is_drained() { return devices().reports.empty(); }

}  // namespace InputFeed
}  // namespace engine
