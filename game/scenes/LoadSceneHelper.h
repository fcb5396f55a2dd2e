#pragma once
// Every scene change of the game goes through here, by scene name (SceneConsts).
#include <string>

class LoadSceneHelper {
 public:
  // Starts loading the scene beside the loaded ones; returns at once.
  static void Load(const std::string& sceneName);
  // Starts loading the scene in place of all loaded scenes.
  static void LoadSingle(const std::string& sceneName);
  // Starts unloading the scene; returns at once.
  static void UnLoad(const std::string& sceneName);
  static bool IsLoadedScene(const std::string& sceneName);
};
