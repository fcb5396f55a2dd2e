/*
 * Runs the frame loop over one shared EngineState: routines, systems, wake sources and the queues
 * for Start and destruction. Tick works through these in a fixed order, and code called from it
 * may add to them while it runs, so the loops here walk copies, swapped-out batches or indexes.
 * Destruction is deferred: queued objects wait for FlushDestroyed at the end of Tick, and stopped
 * routines wait until CompactRoutines finds routineDepth at zero. IdleSeconds reads the same state
 * between ticks to tell a caller how long it may sleep.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "platform/core/Component.h"
#include "platform/core/MainThread.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace kz {

// Sorts by dynamic type, then hands over to the typed overload below, which does the queueing.
// Null, or an Object that is neither a GameObject nor a Component, falls through both casts and is
// ignored.
void Object::Destroy(Object* object) {
  if (auto* g = dynamic_cast<GameObject*>(object)) Destroy(g);
  else if (auto* c = dynamic_cast<Component*>(object)) Destroy(c);
}
void Object::Destroy(GameObject* object) {
  if (object) Engine::QueueDestroy(object);
}
void Object::Destroy(Component* component) {
  if (component) Engine::QueueDestroy(component);
}

namespace Engine {
namespace {

// Held by unique_ptr, so a RoutineEntry* stays good when the vector grows or is reordered. owner
// reads empty once the component is gone; ownerRaw keeps the address so that StopRoutine can still
// match entries by it, and is only compared, not followed.
struct RoutineEntry {
  long id = 0;
  Ptr<Component> owner;
  Component* ownerRaw = nullptr;
  Routine routine;
  // Set to ask for removal. The entry stays in the list, skipped by StepRoutines, until
  // CompactRoutines may destroy it.
  bool stopped = false;
};

struct SystemEntry {
  int id;
  FramePhase phase;
  std::function<void()> fn;
};

struct EngineState {
  std::vector<std::unique_ptr<RoutineEntry>> routines;
  long nextRoutineId = 1;
  // Above zero while a routine is being begun, stepped or destroyed. CompactRoutines does nothing
  // then, so each increment needs its decrement or stopped routines would pile up.
  int routineDepth = 0;
  std::vector<SystemEntry> systems;
  int nextSystemId = 1;
  std::vector<std::function<void()>> resetHooks;
  std::vector<Ptr<GameObject>> destroyObjects;
  std::vector<Ptr<Component>> destroyComponents;
  std::vector<Ptr<Component>> startQueue;
  std::vector<std::pair<int, std::function<double()>>> wakeSources;
  int nextWakeSourceId = 1;
  long frameRequestedFor = -1;  // the frame RequestFrame asked for
};
// Built on first use, so a static initialiser in another source file can register a system or hook
// before main starts.
EngineState& S() {
  static EngineState s;
  return s;
}

// The end-of-frame queues are worked until empty: a destruction may queue another, a Start
// may create objects that need theirs, a dying routine's guard may stop others. Only a chain
// that never ends hits this bound; what is left then is logged and kept for the next frame.
constexpr int kRunawayPasses = 1000;

void LogRunaway(const char* what, size_t left) {
  Debug::LogError(std::string("Engine: ") + what + " still queue more after " + std::to_string(kRunawayPasses) +
                  " passes in one frame; " + std::to_string(left) + " left for the next frame");
}

// Frames of stopped or finished routines are destroyed here, never while one is running.
void CompactRoutines() {
  auto& s = S();
  if (s.routineDepth > 0) return;
  // Destroying a frame may run guards that stop or start other routines: loop until settled.
  // A guard that stops routines while the frames are being destroyed must not re-enter here.
  ++s.routineDepth;
  int pass = 0;
  for (;; ++pass) {
    // The stable partition keeps live routines in the order they were started, which is the order
    // they are stepped in. With A, B (stopped) and C, the list becomes A, C and then B, and only B
    // is cut off.
    auto it = std::stable_partition(s.routines.begin(), s.routines.end(),
                                    [](const std::unique_ptr<RoutineEntry>& e) { return !e->stopped; });
    if (it == s.routines.end()) break;
    if (pass == kRunawayPasses) {
      LogRunaway("stopped routines", static_cast<size_t>(s.routines.end() - it));
      break;
    }
    // Move the dead entries out and shorten the list before destroying anything: a guard run by
    // dead.clear() may call StartRoutine, which appends to s.routines.
    std::vector<std::unique_ptr<RoutineEntry>> dead;
    for (auto d = it; d != s.routines.end(); ++d) dead.push_back(std::move(*d));
    s.routines.erase(it, s.routines.end());
    dead.clear();
  }
  --s.routineDepth;
}

void StepRoutines(bool endOfFrame) {
  auto& s = S();
  ++s.routineDepth;
  // Walk by index and read the size each time, because a step may start a routine and reallocate
  // the vector. One started during this pass is appended and reached by it too.
  for (size_t i = 0; i < s.routines.size(); ++i) {
    RoutineEntry* e = s.routines[i].get();
    if (e->stopped) continue;
    // The owner was destroyed without its routines being stopped, so the routine must not resume
    // into it.
    if (!e->owner) {
      e->stopped = true;
      continue;
    }
    // A routine that throws is logged and stopped by itself; the others still get their step, and
    // routineDepth is still brought back down below.
    try {
      if (e->routine.Step(endOfFrame)) e->stopped = true;
    } catch (const std::exception& ex) {
      Debug::LogError(std::string("Routine failed: ") + ex.what());
      e->stopped = true;
    } catch (...) {
      Debug::LogError("Routine failed with an exception of unknown type");
      e->stopped = true;
    }
  }
  --s.routineDepth;
  CompactRoutines();
}

void RunSystems(FramePhase phase) {
  auto& s = S();
  // Copy the functions first, since a system may call AddSystem or RemoveSystem while it runs. The
  // change takes effect from the next RunSystems call: a system removed halfway through the phase
  // still runs this once.
  std::vector<std::function<void()>> fns;
  for (auto& e : s.systems)
    if (e.phase == phase) fns.push_back(e.fn);
  for (auto& f : fns) f();
}

// An inactive object ends the walk for its whole subtree. Components whose Start has not run are
// left out, so they get no Update before it.
void CollectBehaviours(GameObject* g, std::vector<Component*>& out) {
  if (!g->activeInHierarchy()) return;
  for (auto& c : g->components())
    if (c->enabled() && c->started()) out.push_back(c.get());
  for (auto& ch : g->children()) CollectBehaviours(ch.get(), out);
}

std::vector<Component*> Behaviours() {
  std::vector<Component*> out;
  for (Scene* sc : SceneManager::allScenes())
    for (auto& r : sc->roots()) CollectBehaviours(r.get(), out);
  return out;
}

void RunStarts() {
  auto& s = S();
  for (int pass = 0; !s.startQueue.empty(); ++pass) {
    if (pass == kRunawayPasses) return LogRunaway("Start calls", s.startQueue.size());
    std::vector<Ptr<Component>> batch;
    // Starts run from the swapped-out batch, so a component queued by one of them lands in the
    // emptied startQueue and is taken by the next pass. The handles skip components destroyed in
    // the meantime.
    batch.swap(s.startQueue);
    for (auto& c : batch)
      if (c) c->RunStart();
  }
}

// Gathers the components of the whole subtree, parents before children, before running any
// RunDestroy, so a callback that changes the tree does not disturb the walk.
void DestroySubtree(GameObject* g) {
  g->MarkDestroyPending();
  std::vector<Component*> comps;
  std::function<void(GameObject*)> collect = [&](GameObject* o) {
    for (auto& c : o->components()) comps.push_back(c.get());
    for (auto& ch : o->children()) collect(ch.get());
  };
  collect(g);
  for (auto* c : comps) c->RunDestroy();
}

}  // namespace

// Registered systems, wake sources and the hooks themselves survive. Hooks run first, while scenes
// and routines still exist. Routines are marked stopped before compaction so that their frames are
// destroyed through the usual path, and the queues are cleared after that because dying scenes and
// guards may have added to them.
void Reset() {
  auto& s = S();
  for (auto& h : s.resetHooks) h();
  SceneManager::UnloadAll();
  for (auto& e : s.routines) e->stopped = true;
  CompactRoutines();
  s.routines.clear();
  s.destroyObjects.clear();
  s.destroyComponents.clear();
  s.startQueue.clear();
  s.frameRequestedFor = -1;
  Resources::ClearCache();
  Time::Reset();
  // Work already posted is run here rather than dropped, after the rest has been reset.
  MainThread::Drain();
}

void Tick(double delta) {
  Time::Advance(delta);
  SceneManager::ProcessPending();
  MainThread::Drain();
  RunSystems(FramePhase::Input);
  RunStarts();
  // The list is fixed before the first Update, so check again before each call: an earlier Update
  // may have disabled a later component.
  for (Component* c : Behaviours())
    if (c->isActiveAndEnabled()) c->Update();
  // Components queued during Update get their Start in this frame, in time for LateUpdate.
  RunStarts();
  RunSystems(FramePhase::PreUpdate);
  StepRoutines(false);
  RunSystems(FramePhase::PostUpdate);
  RunSystems(FramePhase::Animation);
  for (Component* c : Behaviours())
    if (c->isActiveAndEnabled()) c->LateUpdate();
  RunSystems(FramePhase::Render);
  StepRoutines(true);
  FlushDestroyed();
}

void RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Tick();
}

void RunSeconds(double seconds) {
  // Rounds up to whole frames. The small subtraction keeps exact multiples from gaining one: 0.5 s
  // is 30 frames (29.999999 cut to 29, plus 1), while 0.51 s is 30.6 and gives 31.
  int frames = static_cast<int>(seconds * 60.0 - 1e-6) + 1;
  if (seconds <= 0) frames = 0;
  RunFrames(frames);
}

int AddSystem(FramePhase phase, std::function<void()> system) {
  auto& s = S();
  int id = s.nextSystemId++;
  s.systems.push_back({id, phase, std::move(system)});
  return id;
}
void RemoveSystem(int id) {
  auto& v = S().systems;
  v.erase(std::remove_if(v.begin(), v.end(), [id](const SystemEntry& e) { return e.id == id; }), v.end());
}
void AddResetHook(std::function<void()> hook) { S().resetHooks.push_back(std::move(hook)); }

// Stores a frame number instead of a flag, so the request expires by itself: asked during frame 10
// it stores 11, and IdleSeconds stops honouring it once the count reaches 11.
void RequestFrame() { S().frameRequestedFor = Time::frameCount() + 1; }

int AddWakeSource(std::function<double()> source) {
  auto& s = S();
  int id = s.nextWakeSourceId++;
  s.wakeSources.emplace_back(id, std::move(source));
  return id;
}
void RemoveWakeSource(int id) {
  auto& v = S().wakeSources;
  v.erase(std::remove_if(v.begin(), v.end(), [id](const auto& e) { return e.first == id; }), v.end());
}

// Any queued work answers 0 straight away; otherwise the result is the smallest wait among live
// routines and wake sources, starting from infinity.
double IdleSeconds() {
  auto& s = S();
  if (s.frameRequestedFor > Time::frameCount() || !s.startQueue.empty() || !s.destroyObjects.empty() ||
      !s.destroyComponents.empty() || SceneManager::HasPending() || MainThread::HasPending())
    return 0;
  double idle = std::numeric_limits<double>::infinity();
  const float scale = Time::timeScale();
  for (auto& e : s.routines) {
    if (e->stopped || !e->owner) continue;
    const double game = e->routine.SecondsUntilDue();
    if (game <= 0) return 0;
    // Converts scaled to unscaled time: 2 s of game time at scale 0.5 is 4 s of real waiting. At
    // scale 0 the wait is left out, which also avoids dividing by zero.
    if (scale > 0) idle = std::min(idle, game / scale);
  }
  // Called from a copy, so a source may add or remove wake sources.
  std::vector<std::function<double()>> sources;
  for (auto& [id, fn] : s.wakeSources) sources.push_back(fn);
  for (auto& fn : sources) {
    const double w = fn();
    if (!(w > 0)) return 0;  // NaN counts as due
    idle = std::min(idle, w);
  }
  return idle;
}

namespace {
// Collects handles first and calls afterwards, so a handler may change the tree or destroy
// components. Unlike CollectBehaviours it does not ask for started(), and a component disabled by
// an earlier handler is still called.
template <class F>
void ForEachActiveComponent(F f) {
  std::vector<Ptr<Component>> all;
  for (Scene* sc : SceneManager::allScenes())
    for (auto& r : sc->roots()) {
      std::function<void(GameObject*)> walk = [&](GameObject* g) {
        if (!g->activeInHierarchy()) return;
        for (auto& c : g->components())
          if (c->enabled()) all.emplace_back(c.get());
        for (auto& ch : g->children()) walk(ch.get());
      };
      walk(r.get());
    }
  for (auto& c : all)
    if (c) f(c.get());
}
}  // namespace

void SendApplicationPause(bool paused) {
  ForEachActiveComponent([&](Component* c) { c->OnApplicationPause(paused); });
}
void SendApplicationFocus(bool focused) {
  ForEachActiveComponent([&](Component* c) { c->OnApplicationFocus(focused); });
}
void SendApplicationQuit() {
  ForEachActiveComponent([&](Component* c) { c->OnApplicationQuit(); });
}

// Runs the routine's first part at once, inside this call. The result is 0 for an invalid routine;
// real ids begin at 1. An id is returned even if the routine has already finished or failed, and
// IsRoutineRunning then says false.
long StartRoutine(Component* owner, Routine routine) {
  auto& s = S();
  if (!routine.valid()) return 0;
  auto e = std::make_unique<RoutineEntry>();
  e->id = s.nextRoutineId++;
  e->owner = owner;
  e->ownerRaw = owner;
  e->routine = std::move(routine);
  RoutineEntry* raw = e.get();
  s.routines.push_back(std::move(e));
  // Begin may stop this very routine or start others; the raised depth keeps its entry from being
  // destroyed under it.
  ++s.routineDepth;
  try {
    if (raw->routine.Begin()) raw->stopped = true;
  } catch (const std::exception& ex) {
    Debug::LogError(std::string("Routine failed: ") + ex.what());
    raw->stopped = true;
  } catch (...) {
    Debug::LogError("Routine failed with an exception of unknown type");
    raw->stopped = true;
  }
  --s.routineDepth;
  // Read the id before compacting, which may free the entry raw points to.
  long id = raw->id;
  CompactRoutines();
  return id;
}

// Only marks the entry, so a routine may stop itself: its frame goes once the outermost step has
// returned. An id that belongs to another owner is ignored.
void StopRoutine(Component* owner, long id) {
  for (auto& e : S().routines)
    if (e->id == id && e->ownerRaw == owner) e->stopped = true;
  CompactRoutines();
}

void StopRoutinesOf(Component* owner) {
  for (auto& e : S().routines)
    if (e->ownerRaw == owner) e->stopped = true;
  CompactRoutines();
}

bool IsRoutineRunning(long id) {
  for (auto& e : S().routines)
    if (e->id == id) return !e->stopped;
  return false;
}

void QueueDestroy(GameObject* g) { S().destroyObjects.emplace_back(g); }
void QueueDestroy(Component* c) { S().destroyComponents.emplace_back(c); }
void QueueStart(Component* c) { S().startQueue.emplace_back(c); }

void FlushDestroyed() {
  auto& s = S();
  for (int pass = 0; !s.destroyObjects.empty() || !s.destroyComponents.empty(); ++pass) {
    if (pass == kRunawayPasses)
      return LogRunaway("destructions", s.destroyObjects.size() + s.destroyComponents.size());
    std::vector<Ptr<Component>> comps;
    comps.swap(s.destroyComponents);
    for (auto& c : comps) {
      // The same component may be queued twice; the second handle finds it pending or gone and is
      // skipped, so RunDestroy is called once from here.
      if (!c || c->destroyPending()) continue;
      c->MarkDestroyPending();
      c->RunDestroy();
    }
    std::vector<Ptr<GameObject>> objs;
    objs.swap(s.destroyObjects);
    for (auto& g : objs)
      if (g && !g->destroyPending()) DestroySubtree(g.get());
    // Routines that belonged to the dying must be gone before their owners are.
    CompactRoutines();
    for (auto& c : comps)
      if (c) c->gameObject()->RemoveDeadComponents();
    // Check each handle again: if a parent and its child were both queued, freeing the parent also
    // frees the child it owns, and the child's handle then reads empty.
    for (auto& g : objs)
      if (g) {
        auto owned = g->DetachFromOwner();
        owned.reset();
      }
  }
}

}  // namespace Engine
}  // namespace kz
