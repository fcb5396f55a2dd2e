#pragma once
// The stage list ("Top"): twenty stage buttons, locked or unlocked by progress, the large icon
// of the selected stage, the tutorial button and the menu. A stage starts with two taps: the
// first selects it, the second (on the button or on the large icon) opens it.
#include <memory>
#include <vector>

#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"

namespace kz {
class Image;
class Animator;
}  // namespace kz

class TopSceneController : public BaseSceneBehaviour {
 public:
  kz::Ptr<kz::GameObject> wrapList;
  std::shared_ptr<kz::Prefab> stageNumberTemplate;
  kz::Ptr<kz::Image> StageIconImage;
  kz::Ptr<kz::GameObject> menuDialog;
  std::vector<kz::Ptr<kz::GameObject>> recommendAreas;

  int SelectStageId = 0;  // zero-based index of the selected stage

  void Init() override;
  void OnClickStageSelect(int stageId);  // 1-20
  void OnClickStageImage();
  void DisableSelectIcon();
  void OnClickTutorialButton();
  void OnClickMenuButton();
  void OnClickDialogCloseButton();
  void OnClickPraivacyLink();
  void OnClickTermLink();
  // The privacy policy (with the terms): the publisher's page when the build names one, else
  // the game's own text in a panel.
  void OpenPrivacyPage();
  void OnClickTwitterButton();

  static constexpr const char* kStageSelectTag = "StageSelectPrefab";
};

class TopStageSelectPrefabController : public BaseSceneBehaviour {
 public:
  kz::Ptr<kz::GameObject> disable;        // locked look, with a child "Text"
  kz::Ptr<kz::GameObject> selectText;     // unlocked look, with a child "Text"
  kz::Ptr<kz::GameObject> selectedImage;  // selected look: an image and an animator with "Show"
  kz::Ptr<kz::GameObject> clearedMark;    // shown over every look once the stage is cleared; may be unset

  int StageId = 0;        // zero-based stage index
  bool IsSelect = false;  // unlocked
  kz::Ptr<::TopSceneController> TopSceneController;
  kz::Ptr<kz::Animator> selectedImageAnimator;

  void InitializePrefab();
  void OnClickFirstSelect();
  void OnClickSecondSelect();
};
