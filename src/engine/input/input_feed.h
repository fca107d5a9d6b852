// How the window and the driver report input. Reports queue up for the coming frames, and none is lost: a press and a
// release that arrive together are seen in two frames, each at its own position.
#pragma once

#include <string>

#include "engine/input/input.h"

namespace engine::InputFeed {

void MovePointer(Vec2 position);
void Press(MouseButton button = MouseButton::Left);
void Release(MouseButton button = MouseButton::Left);
void TurnWheel(float notches);

void BeginTouch(int id, Vec2 position);
void MoveTouch(int id, Vec2 position);
void EndTouch(int id, Vec2 position);
void CancelTouch(int id);

// Pressing a key that is held is a repeat.
void Press(Key key);
void Release(Key key);
void Type(std::string utf8);

// Whether every report has reached a frame.
bool is_drained();

}  // namespace engine::InputFeed
