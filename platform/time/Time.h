#pragma once
// Game time of the current frame. The main loop advances it; a time scale of 0 freezes it.
namespace kz::Time {
double time();            // game seconds since start (scaled)
float deltaTime();        // scaled seconds of this frame
float unscaledDeltaTime();
double unscaledTime();
double realtimeSinceStartup();  // unscaled, the same clock as unscaledTime in this engine
long frameCount();
float timeScale();
void SetTimeScale(float scale);

// Main loop only.
void Advance(double unscaledDelta);
void Reset();
}  // namespace kz::Time
