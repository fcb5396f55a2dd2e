/*
 * Opens a stage's hints in order and keeps the progress in the save store. Init loads the hint ids
 * and the saved list and sets up the rows. OnClickHint remembers the chosen row and shows the
 * confirmation dialog; OpenHint later relies on that row to reveal the text, uncover the next row
 * and save. OpenHint also needs the ids and list that Init loaded, so Init(int) has to run first.
 */
#include "game/hints/HintDialogController.h"

#include "game/data/DataManager.h"
#include "game/data/LocalizeManager.h"
#include "game/defs/SaveKeyConsts.h"
#include "game/hints/HintConsts.h"
#include "game/hints/HintDialogLayout.h"
#include "game/stage/StageSceneController.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/ui/UI.h"

KZ_REGISTER(HintDialogController, BaseSceneBehaviour, t) {
  using H = HintDialogController;
  t.Field("hintConfirmDialog", &H::hintConfirmDialog);
  t.Field("hintTexts", &H::hintTexts);
  t.Field("hintButtons", &H::hintButtons);
  t.Field("hintParents", &H::hintParents);
  t.Field("badDialog", &H::badDialog);
  t.Field("stageSceneController", &H::stageSceneController);
  t.Field("hintCloseButton", &H::hintCloseButton);
  t.Field("noHintRow", &H::noHintRow);
  t.Field("layout", &H::layout);
  t.Op("Init", static_cast<void (H::*)(int)>(&H::Init));
  t.Op("OnClickHint", &H::OnClickHint);
  t.Op("OpenHint", &H::OpenHint);
  t.Op("OnClickClose", &H::OnClickClose);
}

namespace {
constexpr int kRows = 3;

kz::GameObject* At(const std::vector<kz::Ptr<kz::GameObject>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}
void SetShown(kz::GameObject* g, bool shown) {
  if (g) g->SetActive(shown);
}
}  // namespace

// Reads to the end of the list, so the last entry wins if a stage appears twice.
int HintDialogController::OpenCount(const HintOpenStatusList& list, int stageId) {
  int open = 0;
  for (const auto& entry : list.hintOpenStatusList)
    if (entry.stageId == stageId) open = entry.stageOpenIndex;
  return open;
}

kz::GameObject* HintDialogController::AdPluginObject() const {
  if (!stageSceneController || !stageSceneController->AdstirPlugin) return nullptr;
  return stageSceneController->AdstirPlugin->gameObject();
}

void HintDialogController::Init(int stageId) {
  SetShown(AdPluginObject(), false);
  selectStageId = stageId;
  hintArray = HintConsts::GetStageHint(stageId);
  const std::string saved = DataManager::Instance()->GetData<std::string>(SaveKeyConsts::HintOpen);
  // Empty or malformed text counts as no hints open, and the next OpenHint saves a new list over
  // it.
  hintOpenList = HintOpenStatusList::FromJson(saved).value_or(HintOpenStatusList{});
  const int open = OpenCount(hintOpenList, selectStageId);
  const int count = static_cast<int>(hintArray.size());
  for (int r = 0; r < kRows; ++r) {
    if (r >= count) {
      SetShown(At(hintParents, r), false);
      continue;
    }
    if (kz::GameObject* textObject = At(hintTexts, r))
      if (auto* label = textObject->GetComponent<kz::Text>())
        label->text = LocalizeManager::Instance()->GetLocalizedText(hintArray[r]);
    // With three hints and open = 1, row 0 shows its text, row 1 keeps its button and row 2 is
    // hidden. Rows are only hidden here, so those that should show must already be active.
    if ((r == 1 && open <= 0) || (r == 2 && open < 2)) SetShown(At(hintParents, r), false);
    if (r < open) {
      SetShown(At(hintTexts, r), true);
      SetShown(At(hintButtons, r), false);
    }
  }
  if (noHintRow) {
    noHintRow->SetActive(count == 0);
    if (count == 0)
      if (auto* label = noHintRow->GetComponentInChildren<kz::Text>(true))
        label->text = LocalizeManager::Instance()->GetLocalizedText(HintConsts::NoHintsText);
  }
  // Comes last because Arrange counts the rows that are active at that moment.
  if (layout) layout->Arrange();
}

void HintDialogController::OnClickHint(int hint) {
  if (hintCloseButton) hintCloseButton->interactable = false;
  SetShown(hintConfirmDialog.get(), true);
  hintIndex = hint;
}

void HintDialogController::OpenHint() {
  SetShown(At(hintButtons, hintIndex), false);
  SetShown(At(hintTexts, hintIndex), true);
  if (hintIndex + 1 < static_cast<int>(hintArray.size())) {
    SetShown(At(hintParents, hintIndex + 1), true);
    SetShown(At(hintButtons, hintIndex + 1), true);
  }
  bool found = false;
  for (auto& entry : hintOpenList.hintOpenStatusList)
    if (entry.stageId == selectStageId) {
      // Turns the row index into a count: opening row 1 stores 2. The value is replaced, not
      // raised, so opening an earlier row again would lower it.
      entry.stageOpenIndex = hintIndex + 1;
      found = true;
    }
  if (!found) hintOpenList.hintOpenStatusList.push_back({selectStageId, hintIndex + 1});
  DataManager::Instance()->SaveData<std::string>(SaveKeyConsts::HintOpen, hintOpenList.ToJson());
  if (layout) layout->Arrange();
}

void HintDialogController::OnClickClose() {
  // The plug-in object comes back only if the game-over dialog is up; otherwise closing leaves it
  // hidden.
  if (badDialog && badDialog->activeSelf()) SetShown(AdPluginObject(), true);
  gameObject()->SetActive(false);
}

// Repeats Init's hiding every frame, in case the plug-in object is shown again while the dialog is
// open.
void HintDialogController::UpateView() {
  kz::GameObject* plugin = AdPluginObject();
  if (plugin && plugin->activeSelf()) plugin->SetActive(false);
}
