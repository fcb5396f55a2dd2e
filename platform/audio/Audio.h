#pragma once
// Audio sources over a backend. Each source has its own voice. Pitch 0 holds a playing source
// where it is and pitch 1 lets it go on (the sound pause relies on that). The null backend plays
// nothing, counts clip time in game frames and records what played.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"

namespace kz {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a clip on a new voice; returns its id (0 when it cannot play).
  virtual int Play(const AudioClip& clip, bool loop, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;  // effective volume, 0 when muted
  virtual void SetPaused(int voice, bool paused) = 0;
  virtual bool IsPlaying(int voice) = 0;
  // Called once per frame with the unscaled frame time.
  virtual void Tick(float unscaledDelta) {}
};

// Plays nothing; a voice lasts as long as its clip in game time.
class NullAudioBackend : public AudioBackend {
 public:
  int Play(const AudioClip& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetPaused(int voice, bool paused) override;
  bool IsPlaying(int voice) override;
  void Tick(float unscaledDelta) override;

 private:
  struct Voice {
    int id;
    float remaining;
    bool loop;
    bool paused;
  };
  std::vector<Voice> voices_;
  int next_ = 1;
};

namespace Audio {
void SetBackend(std::shared_ptr<AudioBackend> backend);  // null: the null backend
AudioBackend& backend();
// Everything muted (the window's M key); remembered by the front end.
void SetMasterMute(bool mute);
bool masterMute();
}  // namespace Audio

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  bool isPlaying() const;
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  void SetVolume(float v);
  // The volume the backend uses now (0 when muted).
  float EffectiveVolume() const;
  void ApplyVolume();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Registered fields need a member: the file's "mute" and "pitch".
  bool muteField = false;
  float pitchField = 1;

 private:
  int voice_ = 0;
  bool mute_ = false;
  float pitch_ = 1;
};

}  // namespace kz
