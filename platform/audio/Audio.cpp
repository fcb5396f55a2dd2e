/*
 * Turns each source's clip, volume, mute and pitch into calls on one shared backend. A source
 * holds at most one voice id, with 0 meaning none, and volume or mute changes reach a voice
 * through EffectiveVolume. The first use of the backend also hooks its per-frame tick into the
 * engine.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/log/Trace.h"
#include "platform/time/Time.h"

namespace kz {

KZ_REGISTER(AudioSource, Component, t) {
  t.Field("clip", &AudioSource::clip);
  t.Field("volume", &AudioSource::volume);
  t.Field("loop", &AudioSource::loop);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Field("mute", &AudioSource::muteField);
  t.Field("pitch", &AudioSource::pitchField);
  t.Op("Play", &AudioSource::Play);
  t.Op("Stop", &AudioSource::Stop);
}

int NullAudioBackend::Play(const AudioClip& clip, bool loop, float) {
  // A clip without a positive length lasts 0.5 s, so with ticks of 0.25 s it is gone after the
  // second. Ids start at 1 because sources read 0 as no voice.
  voices_.push_back({next_, clip.length > 0 ? clip.length : 0.5f, loop, false});
  return next_++;
}
void NullAudioBackend::Stop(int voice) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; }),
                voices_.end());
}
void NullAudioBackend::SetVolume(int, float) {}
void NullAudioBackend::SetPaused(int voice, bool paused) {
  for (auto& v : voices_)
    if (v.id == voice) v.paused = paused;
}
bool NullAudioBackend::IsPlaying(int voice) {
  for (auto& v : voices_)
    if (v.id == voice) return true;
  return false;
}
void NullAudioBackend::Tick(float dt) {
  // Looping voices never lose time, so they last until Stop; paused ones keep what remains.
  for (auto& v : voices_)
    if (!v.paused && !v.loop) v.remaining -= dt;
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.remaining <= 0; }),
                voices_.end());
}

namespace Audio {
namespace {
std::shared_ptr<AudioBackend>& Backend() {
  static std::shared_ptr<AudioBackend> b;
  return b;
}
bool gMasterMute = false;
int gSystem = 0;
void EnsureTick() {
  if (gSystem) return;
  // The lambda asks for the backend on each tick, so one set later is ticked without registering
  // again.
  gSystem = Engine::AddSystem(FramePhase::Render, [] { backend().Tick(Time::unscaledDeltaTime()); });
}
}  // namespace
void SetBackend(std::shared_ptr<AudioBackend> b) { Backend() = std::move(b); }
AudioBackend& backend() {
  if (!Backend()) Backend() = std::make_shared<NullAudioBackend>();
  EnsureTick();
  return *Backend();
}
void SetMasterMute(bool mute) {
  gMasterMute = mute;
  for (auto* s : FindObjectsOfType<AudioSource>(true)) s->ApplyVolume();
}
bool masterMute() { return gMasterMute; }
}  // namespace Audio

namespace {
std::string FormatPitch(float p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", p);
  return buf;
}
}  // namespace

void AudioSource::Awake() {
  mute_ = muteField;
  pitch_ = pitchField;
}

void AudioSource::OnEnable() {
  // This runs on every enable, so a source that was disabled starts its clip again from a new
  // voice.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Play() {
  // The old voice ends before the clip check, so playing with no clip leaves the source silent.
  if (voice_) Audio::backend().Stop(voice_);
  voice_ = 0;
  if (!clip) {
    Trace::Emit("sound", gameObject()->Path() + " silence");
    return;
  }
  Trace::Emit("sound", gameObject()->Path() + " play " + clip->path);
  voice_ = Audio::backend().Play(*clip, loop, EffectiveVolume());
  // Only zero matters here: a pitch of 2 plays like 1, while 0 holds the new voice until SetPitch
  // gives another value.
  if (voice_ && pitch_ == 0) Audio::backend().SetPaused(voice_, true);
}

void AudioSource::Stop() {
  // Makes a second Stop, as from OnDisable and then OnDestroy, do nothing and trace nothing.
  if (!voice_) return;
  Audio::backend().Stop(voice_);
  voice_ = 0;
  if (gameObject()) Trace::Emit("sound", gameObject()->Path() + " stop");
}

// The id stays set after a clip runs out, so the backend has to be asked.
bool AudioSource::isPlaying() const { return voice_ && Audio::backend().IsPlaying(voice_); }

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  muteField = mute;
  Trace::Emit("sound", gameObject()->Path() + " mute " + (mute ? "true" : "false"));
  ApplyVolume();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  pitchField = pitch;
  Trace::Emit("sound", gameObject()->Path() + " pitch " + FormatPitch(pitch));
  if (voice_) Audio::backend().SetPaused(voice_, pitch == 0);
}

void AudioSource::SetVolume(float v) {
  volume = v;
  ApplyVolume();
}

// Muting leaves the volume field alone, so unmuting brings back the old level.
float AudioSource::EffectiveVolume() const { return (mute_ || Audio::masterMute()) ? 0.f : volume; }

void AudioSource::ApplyVolume() {
  if (voice_) Audio::backend().SetVolume(voice_, EffectiveVolume());
}

}  // namespace kz
