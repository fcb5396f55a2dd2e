#pragma once
// The sound-effect player: one audio source, one sound at a time. A sound is a category and an
// index into the category's clip table; the clip is "Sounds/SE/" + its name.
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "game/scenes/MonoSingleton.h"
#include "game/sound/AudioStageEnums.h"

namespace kz {
class AudioSource;
}

class AudioManager : public MonoSingleton<AudioManager> {
 public:
  AudioManager();

  // Cuts off what plays and plays the sound `placeIndex` of the category. BGM, an unknown
  // category and an empty clip name silence the source.
  void Play(AudioStageEnums audioStageEnums, int placeIndex);
  template <class E>
    requires std::is_enum_v<E>
  void Play(AudioStageEnums audioStageEnums, E index) {
    Play(audioStageEnums, static_cast<int>(index));
  }
  // Plays the source's current clip again from its start.
  void Play();
  void Stop();
  void Volume(float volume);

  void OnInitialize() override;

  // The clip name of a table entry; "" for an empty entry or one outside the tables.
  std::string ClipName(AudioStageEnums category, int index) const;
  const std::map<AudioStageEnums, std::vector<std::string>>& Tables() const { return tables_; }
  kz::AudioSource* Source() const;

 private:
  std::map<AudioStageEnums, std::vector<std::string>> tables_;
};
