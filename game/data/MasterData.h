#pragma once
// The read-only catalogue of items and stages, two data assets loaded once at boot.
//   "ScriptableObjects/MaItems":  {"maItemModels": [{"id": 26, "name_jp": "...", "name_en": "..."}, ...]}
//   "ScriptableObjects/MaStages": {"maStageModels": [{"id": 1, "name_jp": "...", ... "hint3_en": "..."}, ...]}
#include <memory>
#include <string>
#include <vector>

#include "game/scenes/MonoSingleton.h"
#include "platform/core/Resources.h"

struct MaItemModel {
  int id = 0;
  std::string name_jp;
  std::string name_en;
};

struct MaStageModel {
  int id = 0;
  std::string name_jp;
  std::string description_jp;
  std::string hint1_jp;
  std::string hint2_jp;
  std::string hint3_jp;
  std::string name_en;
  std::string description_en;
  std::string hint1_en;
  std::string hint2_en;
  std::string hint3_en;
};

// Plain wrappers of the lists, for a serialised form; the game itself does not use them.
struct MaItemModels {
  std::vector<MaItemModel> maItemModels;
};
struct MaStageModels {
  std::vector<MaStageModel> maStageModels;
};

// The data assets. Each starts with an empty list.
struct MaItemAsset {
  std::string path;
  std::vector<MaItemModel> maItemModels;
};
struct MaStageAsset {
  std::string path;
  std::vector<MaStageModel> maStageModels;
};

namespace kz {
// A missing asset loads as null; a malformed one is logged and loads as null too.
template <>
struct ResourceTraits<MaItemAsset> {
  static std::shared_ptr<MaItemAsset> Load(const std::string& path);
};
template <>
struct ResourceTraits<MaStageAsset> {
  static std::shared_ptr<MaStageAsset> Load(const std::string& path);
};
}  // namespace kz

using MaItemModelList = std::shared_ptr<std::vector<MaItemModel>>;
using MaStageModelList = std::shared_ptr<std::vector<MaStageModel>>;

class MaItemModelManager : public MonoSingleton<MaItemModelManager> {
 public:
  // Shared with the loaded asset, not copied.
  MaItemModelList MaItemModels = std::make_shared<std::vector<MaItemModel>>();
  // The first record in list order with this id, or null.
  const MaItemModel* Find(int id) const;
};

class MaStageModelManager : public MonoSingleton<MaStageModelManager> {
 public:
  MaStageModelList MaStageModels = std::make_shared<std::vector<MaStageModel>>();
  const MaStageModel* Find(int id) const;
};

class DataLoader {
 public:
  // Loads both catalogues into their managers; a missing asset leaves that list as it was.
  void LoadMasterData();
  // User data is read key by key from the save store (DataManager); nothing to do here.
  void LoadUserData() {}
};
