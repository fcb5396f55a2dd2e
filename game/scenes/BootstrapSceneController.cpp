/*
 * Starts the game through a coroutine launched by Init and reloads the stage scene for a retry.
 * Master data and language are set before the start scene is requested, so that scene can rely on
 * both.
 */
#include "game/scenes/BootstrapSceneController.h"

#include "game/data/LocalizeManager.h"
#include "game/data/MasterData.h"
#include "game/defs/SceneConsts.h"
#include "game/scenes/LoadSceneHelper.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

void BootstrapSceneController::Init() {
  kz::Debug::Log("Boot Init");
  StartCoroutine(PreProcessing());
}

kz::Routine BootstrapSceneController::PreProcessing() {
  DataLoader dataLoader;
  dataLoader.LoadMasterData();
  LocalizeManager::Instance()->SetLanguage();
  GotoNextScene();
  // The await is what makes this function a coroutine; the work above is already done.
  co_await kz::NextFrame();
}

void BootstrapSceneController::GotoNextScene() { LoadSceneHelper::Load(SceneConsts::Start); }

void BootstrapSceneController::ReloadStageScene() {
  LoadSceneHelper::UnLoad(SceneConsts::Stage);
  LoadSceneHelper::Load(SceneConsts::Stage);
}

KZ_REGISTER(BootstrapSceneController, BaseSceneBehaviour, t) {
  t.Op("GotoNextScene", &BootstrapSceneController::GotoNextScene);
  t.Op("ReloadStageScene", &BootstrapSceneController::ReloadStageScene);
}
