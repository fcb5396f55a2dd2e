#pragma once
// Scenes: files under assets/Scenes/<Name>.json, loaded by name, alone or beside the others.
// Loads and unloads are asynchronous: each completes at the start of the next frame, in the
// order they were issued.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

namespace kz {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // Engine internals
  std::vector<std::unique_ptr<GameObject>>& mutableRoots() { return roots_; }
  void SetLoaded(bool l) { loaded_ = l; }

 private:
  std::string name_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

enum class LoadSceneMode { Single, Additive };

namespace SceneManager {
void LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
void UnloadSceneAsync(const std::string& name);
// Loaded scenes in load order (the survivors' scene is not among them).
std::vector<Scene*> loadedScenes();
Scene* GetSceneByName(const std::string& name);  // a loaded scene, or null
bool IsLoaded(const std::string& name);
// The scene that receives objects created without a parent.
Scene* GetActiveScene();
void SetActiveScene(Scene* scene);
// Every scene whose objects live: the loaded ones plus the one of the survivors.
std::vector<Scene*> allScenes();
Scene* survivorsScene();

// Engine internals: completes the pending operations in order.
void ProcessPending();
bool HasPending();
// Loads a scene immediately (tests, the first scene of a run). Throws ContentError.
Scene* LoadNow(const std::string& name);
void UnloadNow(const std::string& name);
void UnloadAll();
}  // namespace SceneManager

// Marks a root object to survive scene unloads (it moves into the survivors' scene).
void DontDestroyOnLoad(GameObject* object);

// Instantiates an object template. With a parent, the instance's root becomes its child keeping
// the template's own local placement. Creation and enable of its active objects run before
// this returns. Returns null (and logs) for a null template or a broken one.
GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, GameObject* parent = nullptr);

// Lookups over every live scene, in hierarchy order.
GameObject* Find(const std::string& nameOrPath);  // active objects only; "a/b/c" paths from a root
GameObject* FindWithTag(const std::string& tag);
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
// Visits objects depth-first in drawing order; `visit` returns false to stop.
void ForEachObject(const std::function<bool(GameObject*)>& visit, bool includeInactive);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  ForEachObject(
      [&](GameObject* g) {
        if (!includeInactive && !g->activeInHierarchy()) return true;
        if (auto* c = g->GetComponent<T>()) {
          found = c;
          return false;
        }
        return true;
      },
      includeInactive);
  return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  ForEachObject(
      [&](GameObject* g) {
        if (!includeInactive && !g->activeInHierarchy()) return true;
        for (auto* c : g->GetComponents<T>()) out.push_back(c);
        return true;
      },
      includeInactive);
  return out;
}

}  // namespace kz
