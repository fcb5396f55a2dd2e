#pragma once
// The main loop. One Tick is one frame:
//   time advances -> pending scene loads/unloads complete -> work posted from other threads ->
//   input (pointer events) -> Start of new components -> Update -> systems (tweens) ->
//   routines -> animators -> LateUpdate -> drawing -> end-of-frame routines -> destruction.
// The headless front end ticks at a fixed 1/60 s; tests drive it frame by frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kz {

class Component;
class GameObject;
class Routine;

enum class FramePhase { Input, PreUpdate, PostUpdate, Animation, Render };

namespace Engine {
constexpr double kFixedDelta = 1.0 / 60.0;

// Clears every scene, routine and cache and resets time: a fresh start (tests call it in SetUp).
void Reset();
void Tick(double delta = kFixedDelta);
void RunFrames(int frames);
// Advances whole frames until at least `seconds` of unscaled time passed.
void RunSeconds(double seconds);

// A hook run every frame in its phase (tweens, animators, input dispatch, drawing).
int AddSystem(FramePhase phase, std::function<void()> system);
void RemoveSystem(int id);
// Called by Reset (and at exit) so modules can drop their own state.
void AddResetHook(std::function<void()> hook);

// How long a real-time loop may sleep after this frame, in seconds of unscaled time, before
// the next frame has something to do. 0: the next frame is due at once (a routine waiting a
// frame or a condition, a new component, a pending scene load, posted work, a frame asked for
// with RequestFrame, a wake source that says 0). Otherwise the time until the earliest timed
// wait comes due, or infinity when only input can change what is on screen. Routines wait in
// scaled time: with a time scale of 0 their waits never come due.
double IdleSeconds();
// The next frame must run even if nothing else is due: for a component that animates in its
// Update. Call it again every frame it needs one; it lasts for the next frame only.
void RequestFrame();
// Another module's scheduled work (tweens, animators, timers of its own): `source` returns the
// seconds of unscaled time until it needs a frame (0: the next one; infinity: none). Kept for
// the life of the process, like a system.
int AddWakeSource(std::function<double()> source);
void RemoveWakeSource(int id);

// Platform notifications, delivered to every active component.
void SendApplicationPause(bool paused);
void SendApplicationFocus(bool focused);
void SendApplicationQuit();

// Routines (used by Component).
long StartRoutine(Component* owner, Routine routine);
void StopRoutine(Component* owner, long id);
void StopRoutinesOf(Component* owner);
bool IsRoutineRunning(long id);

// Destruction queue (used by Object::Destroy).
void QueueDestroy(GameObject* g);
void QueueDestroy(Component* c);
void FlushDestroyed();

// Components whose Start is due (used by activation).
void QueueStart(Component* c);
}  // namespace Engine

}  // namespace kz
