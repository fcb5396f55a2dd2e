// The master data: the item and stage catalogues ("ScriptableObjects/MaItems", "MaStages").
// Input: the text of both files (a seed may carry both lists). The boot scene loads them as at
// every start, the stage list opens and runs, and every record is found by its id.
#include "game/data/MasterData.h"
#include "game/defs/SaveKeyConsts.h"
#include "platform/core/Scene.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
constexpr const char* kItems = "Resources/ScriptableObjects/MaItems.json";
constexpr const char* kStages = "Resources/ScriptableObjects/MaStages.json";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (fuzz::Quiet(), true);
  (void)once;
  static const fuzz::Overlay overlay({kItems, kStages}, {"Start", "Ending"});
  const std::string text = fuzz::AsText(data, size);
  overlay.Write(kItems, text);
  overlay.Write(kStages, text);
  fuzz::FreshData();
  kz::Engine::Reset();
  kz::Application::SetSystemLanguage("en");
  kz::SaveStore::Save(SaveKeyConsts::CheckOpening, true);
  kz::SaveStore::Save(SaveKeyConsts::ClearStageId, 20);
  kz::SceneManager::LoadNow("Bootstrap");
  kz::SceneManager::LoadNow("Top");
  kz::Engine::RunFrames(10);
  for (const auto& m : *MaItemModelManager::Instance()->MaItemModels) {
    const MaItemModel* found = MaItemModelManager::Instance()->Find(m.id);
    fuzz::Expect(found && found->id == m.id, "every item is found by its id", std::to_string(m.id));
  }
  for (const auto& m : *MaStageModelManager::Instance()->MaStageModels) {
    const MaStageModel* found = MaStageModelManager::Instance()->Find(m.id);
    fuzz::Expect(found && found->id == m.id, "every stage is found by its id", std::to_string(m.id));
  }
  kz::Engine::Reset();
  return 0;
}
