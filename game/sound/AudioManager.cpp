/*
 * Turns a category and an index into a clip name through tables filled by the constructor, loads
 * that clip and plays it on the audio source of its own object. Becoming the registered singleton
 * adds the source if the object has none; later calls fetch it again and do nothing when it is
 * missing. The source holds one clip, so the latest request replaces the one before, and Play
 * without arguments repeats it.
 */
#include "game/sound/AudioManager.h"

#include "game/defs/ResourcesConsts.h"
#include "platform/audio/Audio.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

// The numbers are positions, not stage numbers: stages 3, 9 and 10 have no entry, so Stage4 is 5
// and Stage11 is 10.
KZ_ENUM(AudioStageEnums, {{"BGM", 0},     {"Common", 1},   {"Start", 2},    {"Stage1", 3},   {"Stage2", 4},
                          {"Stage4", 5},  {"Stage5", 6},   {"Stage6", 7},   {"Stage7", 8},   {"Stage8", 9},
                          {"Stage11", 10}, {"Stage12", 11}, {"Stage13", 12}, {"Stage14", 13}, {"Stage15", 14},
                          {"Stage16", 15}, {"Stage17", 16}, {"Stage18", 17}, {"Stage19", 18}, {"Stage20", 19}});

AudioManager::AudioManager() {
  using C = AudioStageEnums;
  // A sound's index is its position in the list, so removing or reordering entries, even repeated
  // names, shifts the sounds callers get. Here "door_gacha" is index 10. New sounds belong at the
  // end.
  tables_[C::Common] = {"button63",           "button65",  "button26",   "",           "",
                        "sei_ge_todana_op01", "sei_ge_todana_cl01",      "sei_ge_todana_op01",
                        "sei_ge_todana_cl01", "door-cl01", "door_gacha", "enemy-advent1"};
  tables_[C::Start] = {"sei_ge_chaimu08"};
  tables_[C::Stage1] = {"button10"};
  tables_[C::Stage2] = {"sei_ge_zaku01", "hyun1"};
  tables_[C::Stage4] = {"Motion-Eating01-1", "sei_ge_otosu_dosa02", "button10"};
  tables_[C::Stage5] = {"sei_ge_kurakka01", "sei_ge_door_rock01", "sen_mi_b_raifuru"};
  tables_[C::Stage6] = {"magic05", "aura", "ta_ta_howan"};
  tables_[C::Stage7] = {"sen_ka_heirappa04"};
  tables_[C::Stage8] = {"ta_ta_byun01", "sen_ka_heirappa01"};
  tables_[C::Stage11] = {"Motion-Pop09-1", "door-cl01"};
  tables_[C::Stage12] = {"crows1", "wrench", "grill_open"};
  tables_[C::Stage13] = {"Motion-Eating01-1", "Onmtp-Pop02-1", "sei_ge_otosu_dosa02"};
  tables_[C::Stage14] = {"ta_ge_harp01", "ta_ta_doron01"};
  tables_[C::Stage15] = {"sei_ge_door_rock01", "Onmtp-Impact06-1"};
  tables_[C::Stage16] = {"meka_ge_renji_chin01", "burn", "wind_blow", "ta_noise"};
  tables_[C::Stage17] = {"sei_ge_door_rock01", "sen_ge_pokapoka02", "meka_ge_gate02",
                         "swords01",           "swords02",          "swords03"};
  tables_[C::Stage18] = {"magic05", "cat_threat", "magic05"};
  tables_[C::Stage19] = {"sei_ge_door_rock01", "sen_ge_panchi12"};
  tables_[C::Stage20] = {"Knife", "Robot", "sei_ge_door_rock01"};
}

kz::AudioSource* AudioManager::Source() const { return GetComponent<kz::AudioSource>(); }

void AudioManager::OnInitialize() {
  // A source already placed on the object is kept, along with its settings.
  if (!GetComponent<kz::AudioSource>()) gameObject()->AddComponent<kz::AudioSource>();
}

std::string AudioManager::ClipName(AudioStageEnums category, int index) const {
  auto it = tables_.find(category);
  // The negative check matters because the index is signed. Stage1 has one entry, so index 0 gives
  // "button10" and index 1 gives "".
  if (it == tables_.end() || index < 0 || index >= static_cast<int>(it->second.size())) return "";
  return it->second[index];
}

void AudioManager::Play(AudioStageEnums audioStageEnums, int placeIndex) {
  kz::AudioSource* source = Source();
  if (!source) return;
  std::shared_ptr<kz::AudioClip> clip;
  const int category = static_cast<int>(audioStageEnums);
  // Covers Common (1) to Stage20 (19). BGM (0) and values beyond skip the lookup without an error
  // and leave the clip null.
  if (category >= 1 && category <= 19) {
    auto it = tables_.find(audioStageEnums);
    if (it != tables_.end() && (placeIndex < 0 || placeIndex >= static_cast<int>(it->second.size())))
      kz::Debug::LogError("AudioManager: no sound " + std::to_string(placeIndex) + " in category " +
                          std::to_string(category));
    const std::string name = ClipName(audioStageEnums, placeIndex);
    if (!name.empty()) clip = kz::Resources::Load<kz::AudioClip>(ResourcesConsts::AudioSEPath + name);
  }
  // Assigned even when null, so a failed lookup does not play the previous sound again.
  source->clip = clip;
  source->Play();
}

void AudioManager::Play() {
  if (auto* source = Source()) source->Play();
}

void AudioManager::Stop() {
  if (auto* source = Source()) source->Stop();
}

void AudioManager::Volume(float volume) {
  if (auto* source = Source()) source->SetVolume(volume);
}

KZ_REGISTER(AudioManager, kz::Component, t) {
  t.Op("Stop", &AudioManager::Stop);
  t.Op("Volume", &AudioManager::Volume);
}
