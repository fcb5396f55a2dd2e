#include "game/sound/AudioHelper.h"

#include "game/sound/AudioManager.h"
#include "platform/core/Registry.h"

// No boot-scene check: a click sound does not need the boot scene.
void AudioHelper::Init() {
  if (isPlayEnable || isDisable) return;
  if (auto* button = GetComponent<kz::Button>()) {
    button->onClick.AddListener(this, &AudioHelper::Play);
  } else if (auto* trigger = GetComponent<kz::EventTrigger>()) {
    kz::EventTriggerEntry entry;
    entry.eventID = kz::EventTriggerType::PointerDown;
    entry.AddListener(this, [](AudioHelper& self, kz::PointerEventData&) { self.Play(); });
    trigger->triggers.push_back(std::move(entry));
    eventEntry = static_cast<int>(trigger->triggers.size()) - 1;
  }
}

void AudioHelper::Play() {
  if (auto* player = AudioManager::Instance()) player->Play(audioStageEnums, audioIndex);
}

void AudioHelper::OnEnable() {
  if (isPlayEnable) Play();
}

// Hiding happens during scene teardown too; only an existing player is asked then.
void AudioHelper::OnDisable() {
  if (isDisable && AudioManager::Exists()) Play();
}

KZ_REGISTER(AudioHelper, BaseSceneBehaviour, t) {
  t.Field("audioStageEnums", &AudioHelper::audioStageEnums);
  t.Field("audioIndex", &AudioHelper::audioIndex);
  t.Field("isPlayEnable", &AudioHelper::isPlayEnable);
  t.Field("isDisable", &AudioHelper::isDisable);
  t.Op("Play", &AudioHelper::Play);
}
