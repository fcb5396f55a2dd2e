// The opened-hint list saved under "HintOpen". Input: the saved text. The stage scene's hint
// dialog reads it as the menu opens it, the next hint of the stage is opened as after a watched
// video, and the list saved then must keep every entry of the other stages that was readable
// and count the new hint.
#include <algorithm>
#include <string>

#include "game/data/DataManager.h"
#include "game/data/HintOpenStatus.h"
#include "game/defs/SaveKeyConsts.h"
#include "game/hints/HintDialogController.h"
#include "game/stage/StageSceneController.h"
#include "platform/core/Scene.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
constexpr int kStageId = 3;  // a stage with three hints
constexpr int kStageIndex = kStageId - 1;

StageSceneController* OpenStage() {
  static const fuzz::Overlay overlay({}, {"Start", "Top", "Ending"});
  fuzz::FreshData();
  kz::Engine::Reset();
  kz::Application::SetSystemLanguage("en");
  kz::SaveStore::Save(SaveKeyConsts::StageId, kStageId);
  kz::SaveStore::Save(SaveKeyConsts::CheckOpening, true);
  kz::SceneManager::LoadNow("Bootstrap");
  kz::SceneManager::LoadNow("Stage");
  kz::Engine::RunFrames(2);
  auto* stage = kz::FindObjectOfType<StageSceneController>();
  fuzz::Expect(stage != nullptr, "the stage scene opens");
  return stage;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (fuzz::Quiet(), true);
  (void)once;
  // One stage scene for the run: opening it costs far more than a round with its dialog.
  static StageSceneController* stage = OpenStage();
  DataManager::Instance()->SaveData<std::string>(SaveKeyConsts::HintOpen, fuzz::AsText(data, size));
  // What the save file holds (text that is not UTF-8 cannot be stored as it is).
  const std::string text = DataManager::Instance()->GetData<std::string>(SaveKeyConsts::HintOpen);
  const HintOpenStatusList before = HintOpenStatusList::FromJson(text).value_or(HintOpenStatusList{});
  stage->OnClickHintDialog();
  auto* dialog = kz::FindObjectOfType<HintDialogController>(true);
  fuzz::Expect(dialog != nullptr, "the stage has its hint dialog");
  fuzz::Expect(dialog->hintOpenList.hintOpenStatusList == before.hintOpenStatusList, "the dialog reads the saved list");
  const int open = HintDialogController::OpenCount(before, kStageIndex);
  const int count = static_cast<int>(dialog->hintArray.size());
  if (open >= 0 && open < count) {
    dialog->OnClickHint(open);
    dialog->OpenHint();
    const std::string saved = DataManager::Instance()->GetData<std::string>(SaveKeyConsts::HintOpen);
    auto after = HintOpenStatusList::FromJson(saved);
    fuzz::Expect(after.has_value(), "the saved list reads back", saved);
    fuzz::Expect(HintDialogController::OpenCount(*after, kStageIndex) == open + 1, "the opened hint is counted", saved);
    for (const auto& entry : before.hintOpenStatusList)
      if (entry.stageId != kStageIndex)
        fuzz::Expect(std::count(after->hintOpenStatusList.begin(), after->hintOpenStatusList.end(), entry) ==
                         std::count(before.hintOpenStatusList.begin(), before.hintOpenStatusList.end(), entry),
                     "another stage's hints stay open", saved);
  }
  dialog->OnClickClose();
  kz::Engine::Tick();
  return 0;
}
