/*
 * Plays a finger from code by queueing a pointer event and then ticking the engine, so a press,
 * move or release has been handled when its call returns.
 */
#include "platform/ui/Finger.h"

#include "platform/core/Engine.h"
#include "platform/ui/UI.h"

namespace kz::Finger {
namespace {
void Frame() { Engine::Tick(Engine::kFixedDelta); }
}  // namespace

Vector2 CentreOnScreen(GameObject* g) {
  Rect r = g->transform().rect();
  Vector2 canvas = g->transform().localToWorld().Apply({r.x + r.width / 2, r.y + r.height / 2});
  return CanvasToScreen(canvas);
}

void Press(Vector2 screen) {
  EventSystem::PointerDown(screen);
  Frame();
}

void MoveTo(Vector2 from, Vector2 to, int steps) {
  // Counts from 1 because the press already covered the start: 12 steps from x 0 to 120 give 10,
  // 20 and so on, ending on 120.
  for (int i = 1; i <= steps; ++i) {
    EventSystem::PointerMove(from + (to - from) * (float(i) / float(steps)));
    Frame();
  }
}

void Release(Vector2 screen) {
  EventSystem::PointerUp(screen);
  Frame();
}

void Tap(Vector2 screen) {
  Press(screen);
  Release(screen);
}

void Tap(GameObject* g) { Tap(CentreOnScreen(g)); }

void Drag(Vector2 from, Vector2 to) {
  Press(from);
  MoveTo(from, to, kDragSteps);
  Release(to);
}

void Drag(GameObject* from, GameObject* to) { Drag(CentreOnScreen(from), CentreOnScreen(to)); }

}  // namespace kz::Finger
