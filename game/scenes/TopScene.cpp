/*
 * Fills the stage list with one button per entry of StageImageConsts::idNames and turns taps into
 * a saved stage number plus a change of scene. The controller's Init copies the template, sets
 * each copy's index and lock state, then lets the copy set up its looks. A first tap on an
 * unlocked button stores its index in the controller's SelectStageId and resets the other buttons.
 * A second tap, or one on the large icon, goes through OnClickStageSelect to StartStage, where the
 * tutorial button also ends. Buttons and SelectStageId count from zero, while labels and the saved
 * StageId count from one.
 */
#include "game/scenes/TopScene.h"

#include "framework/native/DesktopNoticePanel.h"
#include "game/data/DataManager.h"
#include "game/data/LocalizeManager.h"
#include "game/defs/DirPathConsts.h"
#include "game/defs/GameConsts.h"
#include "game/defs/SaveKeyConsts.h"
#include "game/defs/SceneConsts.h"
#include "game/defs/StageImageConsts.h"
#include "game/scenes/LoadSceneHelper.h"
#include "game/scenes/TwitterController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/ui/UI.h"

namespace {
// Does nothing when the look, its "Text" child or the text component is absent, so a template may
// leave out either look.
void SetLabel(kz::GameObject* look, const std::string& label) {
  if (!look) return;
  if (kz::GameObject* text = look->transform().Find("Text"))
    if (auto* t = text->GetComponent<kz::Text>()) t->text = label;
}

// Takes the one-based stage number. Both values are saved before the load is requested, so they
// are in place whenever the stage scene wakes. A null `from` leaves the stored Stage01From as it
// was. Load adds the stage beside the loaded scenes, which is why Top has to be unloaded
// separately.
void StartStage(int stageId, const char* from) {
  DataManager::Instance()->SaveData<int>(SaveKeyConsts::StageId, stageId);
  if (from) DataManager::Instance()->SaveData<std::string>(SaveKeyConsts::Stage01From, from);
  LoadSceneHelper::Load(SceneConsts::Stage);
  LoadSceneHelper::UnLoad(SceneConsts::Top);
}
}  // namespace

void TopSceneController::Init() {
  BaseSceneBehaviour::Init();
  kz::Debug::Log("Top Scene Start");
  if (stageNumberTemplate && wrapList) {
    for (int i = 0; i < static_cast<int>(StageImageConsts::idNames.size()); ++i) {
      kz::GameObject* button = kz::Instantiate(stageNumberTemplate, wrapList.get());
      auto* prefab = button ? button->GetComponent<TopStageSelectPrefabController>() : nullptr;
      if (!prefab) {
        kz::Debug::LogError("TopSceneController: the stage button template has no TopStageSelectPrefabController");
        // Every copy comes from the same template, so the remaining ones would lack the component
        // too.
        break;
      }
      // These fields must be set before InitializePrefab, which derives the looks, the label and
      // the picture from them.
      prefab->StageId = i;
      prefab->TopSceneController = this;
      // Unlocks every cleared stage and the one after it: with ClearStageId 3, indexes 0 to 3
      // (stages 1 to 4) are open. With 0, only stage 1 is.
      prefab->IsSelect = DataManager::Instance()->GetData<int>(SaveKeyConsts::ClearStageId) >= i;
      prefab->InitializePrefab();
    }
  } else {
    kz::Debug::LogWarning("TopSceneController: wrapList or stageNumberTemplate is not set");
  }
  for (auto& area : recommendAreas)
    if (area) area->SetActive(false);
}

void TopSceneController::OnClickStageSelect(int stageId) {
  // Only stage 1 records where it was opened from; for the others null keeps the earlier entry.
  StartStage(stageId, stageId == 1 ? "StageSelect" : nullptr);
}

// SelectStageId starts at 0, so a tap on the large icon before any selection opens stage 1.
void TopSceneController::OnClickStageImage() { OnClickStageSelect(SelectStageId + 1); }

// Puts every unlocked button back to its unselected look, including the one just tapped. Locked
// buttons are skipped because a tap never changes their look.
void TopSceneController::DisableSelectIcon() {
  for (kz::GameObject* g : kz::FindGameObjectsWithTag(kStageSelectTag)) {
    auto* prefab = g->GetComponent<TopStageSelectPrefabController>();
    if (!prefab || !prefab->IsSelect) continue;
    if (kz::GameObject* second = g->transform().Find("SecondImage")) second->SetActive(false);
    if (kz::GameObject* first = g->transform().Find("FirstImage")) first->SetActive(true);
  }
}

// Opens the same stage 1 as the list does, but records "Method" instead of "StageSelect" as the
// origin.
void TopSceneController::OnClickTutorialButton() { StartStage(1, "Method"); }

void TopSceneController::OnClickMenuButton() {
  if (menuDialog) menuDialog->SetActive(true);
}
void TopSceneController::OnClickDialogCloseButton() {
  if (menuDialog) menuDialog->SetActive(false);
}

// The terms live on the same page as the privacy policy. A build without the publisher's page
// shows the game's own text instead of opening an address that leads nowhere.
void TopSceneController::OnClickPraivacyLink() { OpenPrivacyPage(); }
void TopSceneController::OnClickTermLink() { OpenPrivacyPage(); }

void TopSceneController::OpenPrivacyPage() {
  if (GameConsts::HasPrivacyPage()) {
    kz::Application::OpenURL(GameConsts::PrivacyPolicyUrl());
    return;
  }
  LocalizeManager* texts = LocalizeManager::Instance();
  DesktopNoticePanel::Show(texts->GetLocalizedText("PRIVACY_TITLE"), texts->GetLocalizedText("PRIVACY_TEXT"));
}

void TopSceneController::OnClickTwitterButton() { TwitterController::OpenLink(); }

// Reads StageId and IsSelect as they are now; a later change to either shows only after another
// call.
void TopStageSelectPrefabController::InitializePrefab() {
  if (selectText) selectText->SetActive(IsSelect);
  if (disable) disable->SetActive(!IsSelect);
  // "ClearStageId" is the highest stage cleared, so this stage (index StageId) is cleared when it
  // is at least StageId + 1.
  if (clearedMark)
    clearedMark->SetActive(DataManager::Instance()->GetData<int>(SaveKeyConsts::ClearStageId) > StageId);
  const std::string label = std::to_string(StageId + 1);
  SetLabel(disable.get(), label);
  SetLabel(selectText.get(), label);
  // A locked button does not take taps (and makes no click sound).
  if (kz::GameObject* first = transform().Find("FirstImage"))
    if (auto* button = first->GetComponent<kz::Button>()) button->interactable = IsSelect;
  if (selectedImage) {
    std::string path = DirPathConsts::ResourcesStageSelectButton;
    // Puts the one-based number in place of the three characters "{0}", so index 4 gives "5". The
    // constant must contain that marker: without it find returns npos and replace throws
    // std::out_of_range.
    path.replace(path.find("{0}"), 3, label);
    if (auto* image = selectedImage->GetComponent<kz::Image>()) {
      // When the picture cannot be loaded, the image keeps the sprite it came with.
      if (auto sprite = kz::Resources::Load<kz::Sprite>(path)) image->sprite = sprite;
      else kz::Debug::LogWarning("No stage button picture " + path);
    }
    // Kept for OnClickFirstSelect, which skips the animation when there is no animator.
    selectedImageAnimator = selectedImage->GetComponent<kz::Animator>();
  }
}

void TopStageSelectPrefabController::OnClickFirstSelect() {
  if (!IsSelect) return;
  if (TopSceneController) {
    if (auto* icon = TopSceneController->StageIconImage.get()) {
      // A missing picture leaves the large icon as it was, but the selection below still changes.
      if (auto sprite = kz::Resources::Load<kz::Sprite>(StageImageConsts::GetStageImagePath(StageId))) {
        icon->sprite = sprite;
        icon->SetNativeSize();
      }
    }
    TopSceneController->SelectStageId = StageId;
    // Must come before this button's selected look is switched on, since the reset covers this
    // button as well.
    TopSceneController->DisableSelectIcon();
  }
  if (selectedImage) selectedImage->SetActive(true);
  if (selectedImageAnimator) selectedImageAnimator->Play("Show");
}

void TopStageSelectPrefabController::OnClickSecondSelect() {
  // Converts the index to a stage number: index 4 opens stage 5.
  if (TopSceneController) TopSceneController->OnClickStageSelect(StageId + 1);
}

// The strings are separate from the C++ identifiers, so renaming a member does not rename its
// entry here.
KZ_REGISTER(TopSceneController, BaseSceneBehaviour, t) {
  t.Field("wrapList", &TopSceneController::wrapList);
  t.Field("stageNumberTemplate", &TopSceneController::stageNumberTemplate);
  t.Field("StageIconImage", &TopSceneController::StageIconImage);
  t.Field("menuDialog", &TopSceneController::menuDialog);
  t.Field("recommendAreas", &TopSceneController::recommendAreas);
  t.Field("SelectStageId", &TopSceneController::SelectStageId);
  t.Op("OnClickStageSelect", &TopSceneController::OnClickStageSelect);
  t.Op("OnClickStageImage", &TopSceneController::OnClickStageImage);
  t.Op("DisableSelectIcon", &TopSceneController::DisableSelectIcon);
  t.Op("OnClickTutorialButton", &TopSceneController::OnClickTutorialButton);
  t.Op("OnClickMenuButton", &TopSceneController::OnClickMenuButton);
  t.Op("OnClickDialogCloseButton", &TopSceneController::OnClickDialogCloseButton);
  t.Op("OnClickPraivacyLink", &TopSceneController::OnClickPraivacyLink);
  t.Op("OnClickTermLink", &TopSceneController::OnClickTermLink);
  t.Op("OnClickTwitterButton", &TopSceneController::OnClickTwitterButton);
}

KZ_REGISTER(TopStageSelectPrefabController, BaseSceneBehaviour, t) {
  t.Field("disable", &TopStageSelectPrefabController::disable);
  t.Field("selectText", &TopStageSelectPrefabController::selectText);
  t.Field("selectedImage", &TopStageSelectPrefabController::selectedImage);
  t.Field("clearedMark", &TopStageSelectPrefabController::clearedMark);
  t.Field("StageId", &TopStageSelectPrefabController::StageId);
  t.Field("IsSelect", &TopStageSelectPrefabController::IsSelect);
  t.Op("InitializePrefab", &TopStageSelectPrefabController::InitializePrefab);
  t.Op("OnClickFirstSelect", &TopStageSelectPrefabController::OnClickFirstSelect);
  t.Op("OnClickSecondSelect", &TopStageSelectPrefabController::OnClickSecondSelect);
}
