/*
 * Thin static wrappers that hand a scene name to the scene manager; loading and unloading are
 * asynchronous, so a caller's next line may run before the change is finished.
 */
#include "game/scenes/LoadSceneHelper.h"

#include "platform/core/Scene.h"

void LoadSceneHelper::Load(const std::string& sceneName) {
  kz::SceneManager::LoadSceneAsync(sceneName, kz::LoadSceneMode::Additive);
}

void LoadSceneHelper::LoadSingle(const std::string& sceneName) {
  kz::SceneManager::LoadSceneAsync(sceneName, kz::LoadSceneMode::Single);
}

void LoadSceneHelper::UnLoad(const std::string& sceneName) { kz::SceneManager::UnloadSceneAsync(sceneName); }

bool LoadSceneHelper::IsLoadedScene(const std::string& sceneName) { return kz::SceneManager::IsLoaded(sceneName); }
