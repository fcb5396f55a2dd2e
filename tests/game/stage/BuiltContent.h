#pragma once
// Every object template of the game and every scene, built asleep under one inactive holder, for
// the checks that read what the content configures (AnimationContractTest, ContentRulesTest).
// Nothing wakes: only the configuration counts. Stages added under Prefabs/Stages are picked up
// by themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/stage/StageTestSupport.h"
#include "platform/core/Content.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"

namespace builtcontent {

struct Built {
  std::string file;  // "Prefabs/Stages/Stage01" or "Scenes/Stage"
  kz::GameObject* root = nullptr;
};

inline std::vector<std::filesystem::path> JsonFilesUnder(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::exists(dir)) return files;
  for (auto& e : std::filesystem::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// One template, built asleep under `holder`; an empty root when it does not build.
inline Built BuildTemplate(const std::string& path, kz::GameObject* holder) {
  kz::GameObject* g = kz::Instantiate(kz::Resources::Load<kz::Prefab>(path), holder);
  EXPECT_NE(g, nullptr) << path << " does not build";
  return {path, g};
}

// Templates first (in path order), then the scenes, each scene as one template whose root
// ("Scene") holds the scene's root objects, so its references resolve as in the scene.
inline std::vector<Built> BuildAll(kz::GameObject* holder) {
  namespace fs = std::filesystem;
  std::vector<Built> out;
  const fs::path res = fs::path(stagetest::GameAssets()) / "Resources";
  for (auto& f : JsonFilesUnder(res / "Prefabs")) {
    Built b = BuildTemplate(fs::relative(f, res).replace_extension("").string(), holder);
    if (b.root) out.push_back(b);
  }
  // The game's own scenes (the test assets stand empty ones in for Start, Top and Ending).
  for (auto& f : JsonFilesUnder(fs::path(shelltest::GameAssets()) / "Scenes")) {
    std::ifstream in(f);
    auto scene = std::make_shared<kz::Prefab>();
    scene->path = "Scenes/" + f.stem().string();
    scene->file = f.string();
    scene->root = {{"name", "Scene"}, {"children", nlohmann::json::parse(in)["objects"]}};
    kz::GameObject* g = kz::Content::InstantiatePrefab(*scene, holder);
    EXPECT_NE(g, nullptr) << scene->path << " does not build";
    if (g) out.push_back({scene->path, g});
  }
  return out;
}

inline void Walk(kz::GameObject* g, const std::function<void(kz::GameObject*)>& visit) {
  visit(g);
  for (auto& c : g->children()) Walk(c.get(), visit);
}

// "Prefabs/Stages/Stage05: Stage05/Room1/Bathtub" — the file, then the object's path in it
// (a scene's objects from their root object's name).
inline std::string Where(const Built& b, const kz::GameObject* g) {
  std::string path = g->HierarchyPath();
  std::string prefix = b.root->HierarchyPath() + "/";
  if (b.file.rfind("Scenes/", 0) == 0) {
    if (path.rfind(prefix, 0) == 0) path = path.substr(prefix.size());
  } else if (b.root->parent()) {
    std::string holder = b.root->parent()->HierarchyPath() + "/";
    if (path.rfind(holder, 0) == 0) path = path.substr(holder.size());
  }
  return b.file + ": " + path;
}

// A test fixture with the game's assets (or others) and a sleeping holder.
class BuiltContentTest : public stagetest::StageTest {
 protected:
  explicit BuiltContentTest(std::string assets = stagetest::GameAssets()) : StageTest(std::move(assets)) {}
  void SetUp() override {
    StageTest::SetUp();
    holder_ = kz::GameObject::Create("Holder");
    holder_->SetActive(false);
  }
  std::vector<Built> BuiltAll() { return BuildAll(holder_); }
  kz::GameObject* holder_ = nullptr;
};

}  // namespace builtcontent
