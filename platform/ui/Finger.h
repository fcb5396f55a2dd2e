#pragma once
// A finger on the screen, as the script runner and the tests move it. Each press, move and
// release goes through the event system's queue and is followed by one frame (1/60 s), so a tap
// takes two frames and a drag fourteen: press, twelve moves over 0.2 s (a quick finger), release.
// Front ends with a real pointer do not use it; it is for playing the game from code.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace kz::Finger {

constexpr int kDragSteps = 12;
constexpr int kTapFrames = 2;
constexpr int kDragFrames = kDragSteps + 2;

// The centre of the object's rectangle, in screen pixels (where a finger aims at it).
Vector2 CentreOnScreen(GameObject* g);

// Down at `screen`, one frame.
void Press(Vector2 screen);
// From `from` to `to` in `steps` even moves, one frame after each.
void MoveTo(Vector2 from, Vector2 to, int steps = kDragSteps);
// Up at `screen`, one frame.
void Release(Vector2 screen);

// Press and release at one point.
void Tap(Vector2 screen);
void Tap(GameObject* g);
// Press, twelve moves, release.
void Drag(Vector2 from, Vector2 to);
void Drag(GameObject* from, GameObject* to);

}  // namespace kz::Finger
