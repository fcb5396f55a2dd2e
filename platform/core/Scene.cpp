/*
 * Owns the scenes and, through them, their objects. LoadSceneAsync and UnloadSceneAsync only queue
 * a request that ProcessPending carries out later, while LoadNow and UnloadNow act at once; both
 * ways end in DoLoad and DoUnload. The shared state behind S() holds the loaded scenes, the
 * survivors scene for objects that outlast unloading, and a scratch scene used when none is
 * active. The searches at the end walk all of these. Pointers handed out here do not own anything
 * and dangle once their scene is destroyed.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/log/Trace.h"

namespace kz {

// The list is a copy, so a caller may add or remove roots while going through it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

namespace SceneManager {
namespace {
struct PendingOp {
  bool load;
  std::string name;
  LoadSceneMode mode;
};
struct SceneState {
  std::vector<std::unique_ptr<Scene>> loaded;
  std::unique_ptr<Scene> survivors = std::make_unique<Scene>("DontDestroyOnLoad");
  // Objects made while no scene is loaded go to a scratch scene, as the engine must put them somewhere.
  std::unique_ptr<Scene> scratch;
  // Null means that GetActiveScene falls back to the scratch scene.
  Scene* active = nullptr;
  std::deque<PendingOp> pending;
};
// Never destroyed: a program that ends with scenes loaded (std::exit, or main returning before
// Engine::Reset) leaves their objects to the end of the process. Tearing them down among the
// static destructors would run components after the engine's other lists are gone.
SceneState& S() {
  static SceneState* s = new SceneState;
  return *s;
}

// Works in two passes: first it marks every object and collects the components, parents before
// children, then it runs their callbacks. Callbacks can therefore change child lists without
// disturbing the walk, and ForEachObject already skips the marked objects.
void DestroyScene(std::unique_ptr<Scene> scene) {
  // Every component hears OnDisable/OnDestroy before anything of the scene is freed.
  std::vector<Component*> comps;
  std::function<void(GameObject*)> collect = [&](GameObject* o) {
    o->MarkDestroyPending();
    for (auto& c : o->components()) comps.push_back(c.get());
    for (auto& ch : o->children()) collect(ch.get());
  };
  for (auto& r : scene->roots()) collect(r.get());
  for (auto* c : comps) c->RunDestroy();
  scene->mutableRoots().clear();
}

std::string SceneFile(const std::string& name) { return Application::assetsPath() + "/Scenes/" + name + ".json"; }

void DoUnload(const std::string& name) {
  auto& s = S();
  auto it = std::find_if(s.loaded.begin(), s.loaded.end(), [&](auto& sc) { return sc->name() == name; });
  if (it == s.loaded.end()) {
    Debug::LogWarning("Unload: scene \"" + name + "\" is not loaded");
    return;
  }
  Trace::Emit("scene", "unload " + name);
  // The scene leaves the list before its callbacks run, so lookups by name no longer find it, but
  // this pointer keeps it alive until they are done.
  std::unique_ptr<Scene> scene = std::move(*it);
  s.loaded.erase(it);
  // The oldest scene still loaded takes over as the active one.
  if (s.active == scene.get()) s.active = s.loaded.empty() ? nullptr : s.loaded.front().get();
  scene->SetLoaded(false);
  DestroyScene(std::move(scene));
  Trace::Emit("scene", "unloaded " + name);
}

Scene* DoLoad(const std::string& name, LoadSceneMode mode) {
  auto& s = S();
  if (mode == LoadSceneMode::Single) {
    // The names are copied first because DoUnload erases from the list being read. If two scenes
    // share a name, each call removes the first one left.
    std::vector<std::string> names;
    for (auto& sc : s.loaded) names.push_back(sc->name());
    for (auto& n : names) DoUnload(n);
  }
  std::string file = SceneFile(name);
  // Single mode has unloaded the other scenes by this point, so a missing file leaves none loaded.
  if (!std::filesystem::exists(file)) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded: no file " + file);
    return nullptr;
  }
  Trace::Emit("scene", "load " + name);
  auto scene = std::make_unique<Scene>(name);
  Scene* raw = scene.get();
  // Listed and marked as loaded before its content is read, so that code running during creation
  // can already find the scene by name.
  s.loaded.push_back(std::move(scene));
  // An additive load does not take over from a scene that is already active.
  if (!s.active) s.active = raw;
  raw->SetLoaded(true);
  // A content error is logged only: the scene stays in the list with whatever was built, and the
  // caller still gets a non-null pointer.
  try {
    Content::LoadSceneFile(file, *raw);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Scene load failed: ") + e.what());
  }
  Trace::Emit("scene", "loaded " + name);
  return raw;
}
}  // namespace

void LoadSceneAsync(const std::string& name, LoadSceneMode mode) { S().pending.push_back({true, name, mode}); }
// The mode is just a filler here; ProcessPending reads it for loads only.
void UnloadSceneAsync(const std::string& name) { S().pending.push_back({false, name, LoadSceneMode::Additive}); }

std::vector<Scene*> loadedScenes() {
  std::vector<Scene*> out;
  for (auto& sc : S().loaded) out.push_back(sc.get());
  return out;
}

Scene* GetSceneByName(const std::string& name) {
  for (auto& sc : S().loaded)
    if (sc->name() == name) return sc.get();
  return nullptr;
}
bool IsLoaded(const std::string& name) { return GetSceneByName(name) != nullptr; }

Scene* GetActiveScene() {
  auto& s = S();
  if (s.active) return s.active;
  if (!s.scratch) {
    s.scratch = std::make_unique<Scene>("Untitled");
    s.scratch->SetLoaded(true);
  }
  return s.scratch.get();
}
// Stored without a check against the loaded list; null brings the scratch scene back into use.
void SetActiveScene(Scene* scene) { S().active = scene; }

// The order matters to the searches: loaded scenes in load order, then scratch, then survivors,
// and the first match wins.
std::vector<Scene*> allScenes() {
  auto out = loadedScenes();
  auto& s = S();
  if (s.scratch) out.push_back(s.scratch.get());
  out.push_back(s.survivors.get());
  return out;
}
Scene* survivorsScene() { return S().survivors.get(); }

void ProcessPending() {
  auto& s = S();
  // Operations issued while these complete (by creation code) wait for the next frame.
  std::deque<PendingOp> batch;
  batch.swap(s.pending);
  // Runs in the order of the requests, so unloading a scene and then loading it again in one frame
  // gives a fresh copy.
  for (auto& op : batch) {
    if (op.load) DoLoad(op.name, op.mode);
    else DoUnload(op.name);
  }
}
bool HasPending() { return !S().pending.empty(); }

Scene* LoadNow(const std::string& name) { return DoLoad(name, LoadSceneMode::Additive); }
void UnloadNow(const std::string& name) { DoUnload(name); }

void UnloadAll() {
  auto& s = S();
  s.pending.clear();
  // OnDestroy may look objects up or make new ones: every scene pointer stays valid meanwhile.
  s.active = nullptr;
  // The newest scene goes first. Each is taken off the list before its callbacks run, and the loop
  // also catches scenes loaded by those callbacks.
  while (!s.loaded.empty()) {
    auto scene = std::move(s.loaded.back());
    s.loaded.pop_back();
    DestroyScene(std::move(scene));
  }
  // The replacement is in place before the old survivors are destroyed, so survivorsScene() never
  // returns null to their callbacks.
  auto survivors = std::move(s.survivors);
  s.survivors = std::make_unique<Scene>("DontDestroyOnLoad");
  s.survivors->SetLoaded(true);
  DestroyScene(std::move(survivors));
  // Moving scratch into the call empties the member first, so a callback that creates an object
  // gets a new scratch scene, which the next pass destroys. Four passes bound this when callbacks
  // keep creating objects.
  for (int pass = 0; pass < 4 && s.scratch; ++pass) DestroyScene(std::move(s.scratch));
  // Callbacks may have set an active scene again that is gone by now.
  s.active = nullptr;
}
}  // namespace SceneManager

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects: " + object->name());
    return;
  }
  Scene* survivors = SceneManager::survivorsScene();
  if (object->scene() == survivors) return;
  // Ownership passes from the old scene to the survivors' root list. The object itself does not
  // move in memory, so pointers to it stay valid.
  auto mine = object->DetachFromOwner();
  if (!mine) return;
  survivors->mutableRoots().push_back(std::move(mine));
  object->SetSceneRecursive(survivors);
}

// Failure of any standard exception kind ends in a log line and null, so callers must check the
// result.
GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, GameObject* parent) {
  if (!prefab) {
    Debug::LogError("Instantiate: the template is null");
    return nullptr;
  }
  try {
    return Content::InstantiatePrefab(*prefab, parent);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Instantiate failed: ") + e.what());
    return nullptr;
  }
}

// Goes depth first, parents before children, until visit returns false, which ends the whole
// search. An object pending destruction, or an inactive one when those are excluded, is skipped
// with its entire subtree. The live lists are iterated, so visit must not add or remove roots or
// children.
void ForEachObject(const std::function<bool(GameObject*)>& visit, bool includeInactive) {
  std::function<bool(GameObject*)> walk = [&](GameObject* g) {
    if (g->destroyPending()) return true;
    if (!includeInactive && !g->activeInHierarchy()) return true;
    if (!visit(g)) return false;
    for (auto& ch : g->children())
      if (!walk(ch.get())) return false;
    return true;
  };
  for (Scene* sc : SceneManager::allScenes())
    for (auto& r : sc->roots())
      if (!walk(r.get())) return;
}

GameObject* Find(const std::string& nameOrPath) {
  GameObject* found = nullptr;
  auto slash = nameOrPath.find('/');
  if (slash != std::string::npos) {
    // "A/B/C" looks for a root named "A" and then "B/C" below it. Several roots may share the
    // name: if the rest is missing or inactive under one, the next is tried.
    std::string root = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
    for (Scene* sc : SceneManager::allScenes())
      for (auto& r : sc->roots())
        if (r->name() == root && r->activeInHierarchy())
          if (GameObject* g = r->transform().Find(rest); g && g->activeInHierarchy()) return g;
    return nullptr;
  }
  // A plain name matches at any depth, and the first active object in walking order wins.
  ForEachObject(
      [&](GameObject* g) {
        if (g->name() == nameOrPath) {
          found = g;
          return false;
        }
        return true;
      },
      false);
  return found;
}

GameObject* FindWithTag(const std::string& tag) {
  // Gathers every match and returns the first in walking order, so it costs a full walk even when
  // the match comes early.
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  ForEachObject(
      [&](GameObject* g) {
        if (g->tag() == tag) out.push_back(g);
        return true;
      },
      false);
  return out;
}

}  // namespace kz
