#pragma once
// Sound through SDL2_mixer: every voice its own mixer channel, WAV and OGG clips (decoded once
// and kept), volume, pause for pitch 0, looping. A long clip (music) is streamed from its file
// on the mixer's one music stream instead of being decoded whole; a second long clip while the
// stream is taken is decoded as a sound effect.
//
// The device may be opened on a thread of its own (OpenInBackground): opening can take 100 ms
// when the sound system probes for hardware, and the first frame must not wait for it. Until
// it is open, voices are kept as requests and start when it is; when it cannot be opened they
// go to a silent stand-in that counts clip time as the null backend does.
//
// SDL_mixer itself (libSDL2_mixer-2.0.so.0 unless a test names another) is loaded when a device
// is first opened; a library that cannot be loaded fails the opening like a missing device.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"

namespace kz::sdl {

class MixerAudioBackend : public AudioBackend {
 public:
  static constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

  // Opens at once. Null (with *error) when there is no audio device; the caller falls back to silence.
  static std::shared_ptr<MixerAudioBackend> Open(std::string* error, const std::string& library = kLibrary);
  // Returns at once; the device opens on another thread. `settled` runs on the main thread (by
  // MainThread::Post) when the outcome is known, with the error ("" when open).
  static std::shared_ptr<MixerAudioBackend> OpenInBackground(std::function<void(const std::string& error)> settled,
                                                             const std::string& library = kLibrary);
  ~MixerAudioBackend() override;

  int Play(const AudioClip& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetPaused(int voice, bool paused) override;
  bool IsPlaying(int voice) override;
  void Tick(float unscaledDelta) override;
  bool IsPaused(int voice);
  // Whether the voice plays on the music stream (streamed from its file).
  bool IsStreamed(int voice);
  // Opened (true), failed (false) or still opening: waits for the opening thread.
  bool WaitUntilSettled();
  // The formats the mixer can decode here ("WAVE", "OGG", ...).
  // None when the library cannot be loaded.
  static std::vector<std::string> Decoders(const std::string& library = kLibrary);
  // Clips from this size on are streamed.
  static constexpr long kStreamFromBytes = 192 * 1024;

  // The whole application in the background: everything holds, and on return only what the
  // game itself had not paused goes on.
  void SetSuspended(bool suspended);
  // Closes the device and waits for it (~50 ms): for tests and tools that open it again.
  void Close();
  // At the end of the process: silences everything and stops feeding the device, without
  // waiting for it to drain. Nothing may play afterwards; the process's end closes the device.
  // SDL_Quit must not be called after this (it would wait for the device after all).
  void Abandon();

 private:
  MixerAudioBackend();
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace kz::sdl
