/*
 * Keeps the frame clock in plain globals that change together in Advance, so readers agree within
 * a frame. Scaled time adds up each step times the scale of that moment; a later scale change
 * leaves earlier time alone.
 */
#include "platform/time/Time.h"

namespace kz::Time {
namespace {
double gTime = 0, gUnscaled = 0;
float gDelta = 0, gUnscaledDelta = 0, gScale = 1;
long gFrame = 0;
}  // namespace
double time() { return gTime; }
float deltaTime() { return gDelta; }
float unscaledDeltaTime() { return gUnscaledDelta; }
double unscaledTime() { return gUnscaled; }
double realtimeSinceStartup() { return gUnscaled; }
long frameCount() { return gFrame; }
float timeScale() { return gScale; }
// A negative scale becomes 0, so game time cannot run backwards.
void SetTimeScale(float s) { gScale = s < 0 ? 0 : s; }
void Advance(double unscaledDelta) {
  ++gFrame;
  gUnscaledDelta = static_cast<float>(unscaledDelta);
  gUnscaled += unscaledDelta;
  double scaled = unscaledDelta * gScale;
  gDelta = static_cast<float>(scaled);
  gTime += scaled;
}
void Reset() {
  gTime = gUnscaled = 0;
  gDelta = gUnscaledDelta = 0;
  gScale = 1;
  gFrame = 0;
}
}  // namespace kz::Time
