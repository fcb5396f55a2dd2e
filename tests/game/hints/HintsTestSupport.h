#pragma once
// The hint tests' fixture: the game's own boot and stage scenes (stage 1 by default), whose
// start-up component starts the ads as at launch, with the trace recorded and links captured.
#include <functional>
#include <string>
#include <vector>

#include "framework/prefs/XPlayerPrefs.h"
#include "game/data/DataManager.h"
#include "game/defs/SaveKeyConsts.h"
#include "game/hints/HintConfirmDialogController.h"
#include "game/hints/HintDialogController.h"
#include "game/stage/StageSceneController.h"
#include "platform/audio/Audio.h"
#include "platform/core/Scene.h"
#include "platform/device/Settings.h"
#include "platform/log/Trace.h"
#include "platform/storage/SaveStore.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"
#include "services/ads/CorvaneAdMgr.h"
#include "services/ads/plugins/SponsoredAdPanel.h"
#include "game/stage/StageTestSupport.h"

namespace hinttest {

class HintsTest : public stagetest::StageTest {
 protected:
  HintsTest() : StageTest(stagetest::GameAssets()) {}

  void SetUp() override {
    StageTest::SetUp();
    kz::Settings::Clear();
    XPlayerPrefs::Unload();
    kz::Application::SetInternetReachability(kz::NetworkReachability::ReachableViaLocalAreaNetwork);
    StageSceneController::gameOverAdCount = 0;
    kz::SaveStore::Save(SaveKeyConsts::Localize, std::string("English"));
    trace.Clear();
  }
  void TearDown() override {
    StageTest::TearDown();
    XPlayerPrefs::Unload();
    kz::Settings::Clear();
    kz::Application::SetInternetReachability(kz::NetworkReachability::ReachableViaLocalAreaNetwork);
  }

  // The boot and stage scenes with stage `stageId` (settings for the ads must be set before).
  void Start(int stageId = 1) {
    OpenStage(stageId);
    stage = Find("StageSceneController")->GetComponent<StageSceneController>();
    ASSERT_NE(stage, nullptr);
    dialog = stage->hintDialog->GetComponent<HintDialogController>();
    ASSERT_NE(dialog, nullptr);
    confirm = dialog->hintConfirmDialog->GetComponent<HintConfirmDialogController>();
    ASSERT_NE(confirm, nullptr);
    bgm = stage->GetComponent<kz::AudioSource>();
  }
  // A new run on the same data: every scene gone, the save store read again from its file.
  void Restart(int stageId = 1) {
    kz::Engine::Reset();
    kz::SaveStore::Reload();
    XPlayerPrefs::Unload();
    Start(stageId);
  }
  // The dialog as the stage scene shows it, for the stage at `stageIndex` (stage id - 1).
  void OpenDialog(int stageIndex) {
    stage->hintDialog->SetActive(true);
    dialog->Init(stageIndex);
  }

  bool RowShown(int r) const { return dialog->hintParents[r]->activeInHierarchy(); }
  bool TextShown(int r) const { return dialog->hintTexts[r]->activeInHierarchy(); }
  bool ButtonShown(int r) const { return dialog->hintButtons[r]->activeInHierarchy(); }
  std::string RowText(int r) const { return dialog->hintTexts[r]->GetComponent<kz::Text>()->text; }
  static bool Shown(const kz::Ptr<kz::GameObject>& g) { return g && g->activeInHierarchy(); }
  static std::string HintOpen() { return kz::SaveStore::LoadString(SaveKeyConsts::HintOpen).value_or(""); }
  kz::Button* CloseButton() const { return dialog->hintCloseButton.get(); }
  kz::GameObject* PluginObject() const { return stage->AdstirPlugin->gameObject(); }

  int CountTraced(const std::string& prefix, const std::string& kind = "ad") const {
    return static_cast<int>(trace.Starting(kind, prefix).size());
  }
  std::vector<std::string> TracedDetails(const std::string& prefix, const std::string& kind = "ad") const {
    std::vector<std::string> out;
    for (auto& e : trace.Starting(kind, prefix)) out.push_back(e.details);
    return out;
  }
  static bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) {
      if (done()) return true;
      stagetest::Frames(1);
    }
    return done();
  }
  // Waits for the sponsored panel's countdown and taps its close button with a finger.
  static bool CloseSponsoredPanel() {
    if (!RunUntil([] { return SponsoredAdPanel::Current() && SponsoredAdPanel::Current()->canClose(); }, 10))
      return false;
    stagetest::Tap(SponsoredAdPanel::Current()->closeButton->gameObject());
    return true;
  }

  StageSceneController* stage = nullptr;
  HintDialogController* dialog = nullptr;
  HintConfirmDialogController* confirm = nullptr;
  kz::AudioSource* bgm = nullptr;
  stagetest::TraceLog trace;
};

}  // namespace hinttest
