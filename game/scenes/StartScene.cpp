/*
 * Plays the splash when the scene is initialized; the animation event at its end then either goes
 * on to the top scene or starts the opening. The choice rests on the saved CheckOpening flag,
 * which EndSplash sets when it takes the opening branch. Both the skipped opening and the start
 * button leave through OnClickStartButton.
 */
#include "game/scenes/StartScene.h"

#include "game/data/DataManager.h"
#include "game/defs/SaveKeyConsts.h"
#include "game/defs/SceneConsts.h"
#include "game/scenes/LoadSceneHelper.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

namespace {
void PlayState(kz::GameObject* object, const char* state) {
  auto* animator = object ? object->GetComponent<kz::Animator>() : nullptr;
  if (animator) animator->Play(state);
  else kz::Debug::LogWarning(std::string("No animator to play \"") + state + "\"");
}
}  // namespace

void StartSceneController::Init() {
  BaseSceneBehaviour::Init();
  if (!splashAnimation) {
    kz::Debug::LogWarning("StartSceneController: splashAnimation is not set");
    return;
  }
  splashAnimation->SetActive(true);
  PlayState(splashAnimation.get(), "Splash");
}

void StartSceneController::OnClickStartButton(bool isOnClick) {
  // Load is additive, so this scene has to be unloaded by name; other loaded scenes stay.
  LoadSceneHelper::UnLoad(SceneConsts::Start);
  LoadSceneHelper::Load(SceneConsts::Top);
}

void StartAnimation::EndSplash() {
  if (DataManager::Instance()->GetData<bool>(SaveKeyConsts::CheckOpening)) {
    if (startSceneController) startSceneController->OnClickStartButton(false);
  } else {
    if (opening) {
      opening->SetActive(true);
      PlayState(opening.get(), "Start");
    }
    if (startSceneController)
      if (auto* source = startSceneController->GetComponent<kz::AudioSource>()) source->Play();
    // Saved as the opening begins, not when it ends, so quitting halfway through still counts as
    // having seen it.
    DataManager::Instance()->SaveData<bool>(SaveKeyConsts::CheckOpening, true);
  }
  if (splash) splash->SetActive(false);
}

void StartAnimation::ShowStartButton() {
  if (startButton) startButton->SetActive(true);
}

KZ_REGISTER(StartSceneController, BaseSceneBehaviour, t) {
  t.Field("splashAnimation", &StartSceneController::splashAnimation);
  t.Op("OnClickStartButton", &StartSceneController::OnClickStartButton);
}

// The operation names are those of the clips' events, so the strings and the content have to
// change together.
KZ_REGISTER(StartAnimation, BaseSceneBehaviour, t) {
  t.Field("startButton", &StartAnimation::startButton);
  t.Field("splash", &StartAnimation::splash);
  t.Field("opening", &StartAnimation::opening);
  t.Field("startSceneController", &StartAnimation::startSceneController);
  t.Op("EndSplash", &StartAnimation::EndSplash);
  t.Op("ShowStartButton", &StartAnimation::ShowStartButton);
}
