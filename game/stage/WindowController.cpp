/*
 * Slides an object sideways by a relative offset and keeps the result in a flag. A tap picks Open
 * or Close from that flag; both start Move, which gives input back when the slide time is over.
 * OpenBathRoom uses neither the flag nor Move.
 */
#include "game/stage/WindowController.h"

#include "game/scenes/NoTouchColliderManager.h"
#include "game/scenes/TweenHelper.h"
#include "game/sound/AudioManager.h"
#include "platform/core/Registry.h"
#include "platform/ui/UI.h"

namespace {
void Blocker(bool on) {
  if (auto* blocker = NoTouchColliderManager::Instance()) blocker->Show(on);
}
void Sound(AudioCommonEnums which) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(AudioStageEnums::Common, which);
}
}  // namespace

void WindowController::OnClickWindow() {
  if (isWindowOpen) Close();
  else Open();
}

void WindowController::Open() {
  Blocker(true);
  Sound(AudioCommonEnums::WinodwShelfOpen);
  // The offset counts from the current x: with slideWidth 250, a window at 100 goes to -150, and
  // Close brings it back to 100.
  StartCoroutine(Move(static_cast<float>(-slideWidth)));
  isWindowOpen = true;
}

void WindowController::Close() {
  Blocker(true);
  Sound(AudioCommonEnums::WinodwShelfClose);
  StartCoroutine(Move(static_cast<float>(slideWidth)));
  isWindowOpen = false;
}

kz::Routine WindowController::Move(float offset) {
  const kz::Vector3 p = transform().localPosition;
  TweenHelper::MoveTo(gameObject(), {p.x + offset, p.y, 0}, kMoveSeconds, "", nullptr, true, 0);
  // Waits as long as the tween runs, so that no tap starts a new slide from a half-way position.
  co_await kz::Wait(kMoveSeconds);
  Blocker(false);
}

void WindowController::OpenBathRoom() {
  Sound(AudioCommonEnums::WinodwShelfOpen);
  const kz::Vector3 p = transform().localPosition;
  TweenHelper::MoveTo(gameObject(), {p.x - kBathRoomSlide, p.y, 0}, kMoveSeconds, "", nullptr, true, 0);
  // Another call would shift the door 300 further left, so its image stops receiving taps.
  if (auto* image = GetComponent<kz::Image>()) image->raycastTarget = false;
}

KZ_REGISTER(WindowController, BaseSceneBehaviour, t) {
  t.Field("slideWidth", &WindowController::slideWidth);
  t.Field("isWindowOpen", &WindowController::isWindowOpen);
  t.Op("OnClickWindow", &WindowController::OnClickWindow);
  t.Op("Open", &WindowController::Open);
  t.Op("Close", &WindowController::Close);
  t.Op("OpenBathRoom", &WindowController::OpenBathRoom);
}
