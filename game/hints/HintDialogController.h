#pragma once
// The stage's hint dialog: up to three rows, each with its text (shown once the hint is open)
// and a button that asks for a rewarded video to open it. Hints open in order and stay open
// across runs ("HintOpen"). While the dialog is up the stage's ad plug-in object stays hidden.
#include <string>
#include <vector>

#include "game/data/HintOpenStatus.h"
#include "game/scenes/BaseSceneBehaviour.h"
#include "platform/core/Object.h"

namespace kz {
class Button;
}
class StageSceneController;
class HintDialogLayout;

class HintDialogController : public BaseSceneBehaviour {
 public:
  kz::Ptr<kz::GameObject> hintConfirmDialog;
  std::vector<kz::Ptr<kz::GameObject>> hintTexts;    // rows 0-2; carry a Text
  std::vector<kz::Ptr<kz::GameObject>> hintButtons;  // rows 0-2; call OnClickHint(row)
  std::vector<kz::Ptr<kz::GameObject>> hintParents;  // the rows
  kz::Ptr<kz::GameObject> badDialog;                 // the stage's game-over dialog
  kz::Ptr<StageSceneController> stageSceneController;
  kz::Ptr<kz::Button> hintCloseButton;
  // Layout: the row that says there are no hints (a stage without hints, the practice room),
  // and the panel that fits itself to the rows shown.
  kz::Ptr<kz::GameObject> noHintRow;
  kz::Ptr<HintDialogLayout> layout;

  int hintIndex = 0;
  std::vector<std::string> hintArray;
  int selectStageId = 0;
  HintOpenStatusList hintOpenList;

  // The dialog needs no boot-scene check of its own (the stage scene made it).
  void Init() override {}
  // Called by the stage scene right after showing the dialog, with the zero-based stage index.
  void Init(int stageId);
  void OnClickHint(int hint);
  // The video for row hintIndex was watched: the hint opens and is saved.
  void OpenHint();
  void OnClickClose();

  // How many hints of the stage are open according to the list (0 when it has no entry).
  static int OpenCount(const HintOpenStatusList& list, int stageId);

 protected:
  void UpateView() override;

 private:
  kz::GameObject* AdPluginObject() const;
};
