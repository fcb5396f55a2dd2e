/*
 * Plays the ending and leads back to the stage list. EndingSceneController starts the animation in
 * Init and handles the buttons; EndingAnimation waits for the event at the animation's end and
 * then reveals the end button and completion text, so the player gets the way out only after the
 * ending has run.
 */
#include "game/scenes/EndingScene.h"

#include "game/defs/SceneConsts.h"
#include "game/scenes/LoadSceneHelper.h"
#include "game/scenes/TwitterController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

void EndingSceneController::Init() {
  // Keeps the base check that loads the boot scene if it is missing.
  BaseSceneBehaviour::Init();
  kz::Debug::Log("Home Scene Ending");
  if (!endingAnimation) {
    kz::Debug::LogWarning("EndingSceneController: endingAnimation is not set");
    return;
  }
  // The object starts out inactive, so it is switched on before its animator is told to play.
  endingAnimation->SetActive(true);
  if (auto* animator = endingAnimation->GetComponent<kz::Animator>()) animator->Play("Ending");
  else kz::Debug::LogWarning("EndingSceneController: no animator on " + endingAnimation->Path());
}

void EndingSceneController::OnClickEndButton() {
  LoadSceneHelper::UnLoad(SceneConsts::Ending);
  LoadSceneHelper::Load(SceneConsts::Top);
}

void EndingSceneController::OnClickTweet() { TwitterController::OpenLink(); }

void EndingAnimation::ShowEndButton() {
  // Each reference is tested by itself, so an unset one does not hold back the other.
  if (endButton) endButton->SetActive(true);
  if (completeText) completeText->SetActive(true);
}

KZ_REGISTER(EndingSceneController, BaseSceneBehaviour, t) {
  t.Field("endingAnimation", &EndingSceneController::endingAnimation);
  t.Op("OnClickEndButton", &EndingSceneController::OnClickEndButton);
  t.Op("OnClickTweet", &EndingSceneController::OnClickTweet);
}

KZ_REGISTER(EndingAnimation, BaseSceneBehaviour, t) {
  t.Field("endButton", &EndingAnimation::endButton);
  t.Field("completeText", &EndingAnimation::completeText);
  t.Op("ShowEndButton", &EndingAnimation::ShowEndButton);
}
