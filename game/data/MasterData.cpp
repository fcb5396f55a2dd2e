/*
 * Turns two JSON assets into typed lists of items and stages and finds their records by id. The
 * ResourceTraits loaders plug into kz::Resources::Load and share ReadList, where one bad entry
 * fails the whole asset, so a catalogue is never handed on with entries left out. LoadMasterData
 * gives each list to its manager, and Find searches it there. A pointer from Find points into the
 * list, so it is valid only while that list lives and is not changed.
 */
#include "game/data/MasterData.h"

#include "game/defs/DataAssetPath.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

namespace {
// A missing or non-string member becomes an empty text, so the id is the only member an entry must
// have.
std::string Str(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Reads the id itself and leaves the members that differ between models to `fill`. If the third
// entry is bad, `out` already holds two models when false is returned, so the caller must discard
// it.
template <class Model, class Fill>
bool ReadList(const std::string& path, const nlohmann::json& data, const char* member, std::vector<Model>& out,
              Fill fill) {
  // contains() has to come before data[member]: on a const json, operator[] with an absent key is
  // undefined.
  if (!data.is_object() || !data.contains(member) || !data[member].is_array()) {
    kz::Debug::LogError("Master data " + path + " has no list \"" + member + "\"");
    return false;
  }
  for (auto& e : data[member]) {
    if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer()) {
      kz::Debug::LogError("Master data " + path + ": an entry without an integer id: " + e.dump());
      return false;
    }
    Model m;
    m.id = e["id"].get<int>();
    fill(m, e);
    out.push_back(std::move(m));
  }
  return true;
}
}  // namespace

namespace kz {
std::shared_ptr<MaItemAsset> ResourceTraits<MaItemAsset>::Load(const std::string& path) {
  auto data = Resources::Load<DataAsset>(path);
  if (!data) return nullptr;
  auto asset = std::make_shared<MaItemAsset>();
  asset->path = path;
  bool ok = ReadList(path, data->data, "maItemModels", asset->maItemModels, [](MaItemModel& m, const json& e) {
    m.name_jp = Str(e, "name_jp");
    m.name_en = Str(e, "name_en");
  });
  // Dropping the asset on failure keeps a half-filled list from reaching the managers.
  return ok ? asset : nullptr;
}

std::shared_ptr<MaStageAsset> ResourceTraits<MaStageAsset>::Load(const std::string& path) {
  auto data = Resources::Load<DataAsset>(path);
  if (!data) return nullptr;
  auto asset = std::make_shared<MaStageAsset>();
  asset->path = path;
  bool ok = ReadList(path, data->data, "maStageModels", asset->maStageModels, [](MaStageModel& m, const json& e) {
    m.name_jp = Str(e, "name_jp");
    m.description_jp = Str(e, "description_jp");
    m.hint1_jp = Str(e, "hint1_jp");
    m.hint2_jp = Str(e, "hint2_jp");
    m.hint3_jp = Str(e, "hint3_jp");
    m.name_en = Str(e, "name_en");
    m.description_en = Str(e, "description_en");
    m.hint1_en = Str(e, "hint1_en");
    m.hint2_en = Str(e, "hint2_en");
    m.hint3_en = Str(e, "hint3_en");
  });
  return ok ? asset : nullptr;
}
}  // namespace kz

const MaItemModel* MaItemModelManager::Find(int id) const {
  if (!MaItemModels) return nullptr;
  for (auto& m : *MaItemModels)
    if (m.id == id) return &m;
  return nullptr;
}

// The id is compared and not used as a position, so the data may have gaps and be in any order.
const MaStageModel* MaStageModelManager::Find(int id) const {
  if (!MaStageModels) return nullptr;
  for (auto& m : *MaStageModels)
    if (m.id == id) return &m;
  return nullptr;
}

void DataLoader::LoadMasterData() {
  // The two-argument shared_ptr points at the vector inside the asset but shares ownership of the
  // whole asset, which therefore outlives the local `items`.
  if (auto items = kz::Resources::Load<MaItemAsset>(DataAssetPath::MaItems))
    MaItemModelManager::Instance()->MaItemModels = MaItemModelList(items, &items->maItemModels);
  else kz::Debug::LogError(std::string("Master data ") + DataAssetPath::MaItems + " is missing or unreadable");
  // Independent of the items: if one catalogue fails, the other still loads. The failed one keeps
  // its earlier list, at first an empty one, in which Find returns null.
  if (auto stages = kz::Resources::Load<MaStageAsset>(DataAssetPath::MaStages))
    MaStageModelManager::Instance()->MaStageModels = MaStageModelList(stages, &stages->maStageModels);
  else kz::Debug::LogError(std::string("Master data ") + DataAssetPath::MaStages + " is missing or unreadable");
}

KZ_REGISTER(MaItemModelManager, kz::Component, t) {}
KZ_REGISTER(MaStageModelManager, kz::Component, t) {}
