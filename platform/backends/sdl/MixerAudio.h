#pragma once
// Sound through SDL2_mixer: every voice its own mixer channel, WAV and OGG clips (decoded once
// and kept), volume, pause for pitch 0, looping.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"

namespace kz::sdl {

class MixerAudioBackend : public AudioBackend {
 public:
  // Null (with *error) when there is no audio device; the caller falls back to silence.
  static std::shared_ptr<MixerAudioBackend> Open(std::string* error);
  ~MixerAudioBackend() override;

  int Play(const AudioClip& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetPaused(int voice, bool paused) override;
  bool IsPlaying(int voice) override;
  bool IsPaused(int voice);
  // The formats the mixer can decode here ("WAVE", "OGG", ...).
  static std::vector<std::string> Decoders();

  // The whole application in the background: everything holds, and on return only what the
  // game itself had not paused goes on.
  void SetSuspended(bool suspended);
  // Closes the device (slow, ~50 ms: call it after the window is gone).
  void Close();

 private:
  MixerAudioBackend() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kz::sdl
