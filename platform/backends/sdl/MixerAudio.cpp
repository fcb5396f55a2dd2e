#include "platform/backends/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/core/MainThread.h"
#include "platform/core/SharedLibrary.h"
#include "platform/log/Log.h"

namespace kz::sdl {

namespace {
// SDL_mixer is opened with the sound device, not at start (see platform/core/SharedLibrary.h): a
// headless run never loads it or the dozen decoders it brings. Its functions are looked up in the
// process's global scope, so a wrapper preloaded around them (bench/probe) still sees the calls.
struct Mixer {
  decltype(&::Mix_AllocateChannels) AllocateChannels;
  decltype(&::Mix_CloseAudio) CloseAudio;
  decltype(&::Mix_FreeChunk) FreeChunk;
  decltype(&::Mix_FreeMusic) FreeMusic;
  decltype(&::Mix_GetChunkDecoder) GetChunkDecoder;
  decltype(&::Mix_GetNumChunkDecoders) GetNumChunkDecoders;
  decltype(&::Mix_HaltChannel) HaltChannel;
  decltype(&::Mix_HaltMusic) HaltMusic;
  decltype(&::Mix_Init) Init;
  decltype(&::Mix_LoadMUS) LoadMUS;
  decltype(&::Mix_LoadWAV) LoadWAV;
  decltype(&::Mix_OpenAudio) OpenAudio;
  decltype(&::Mix_Pause) Pause;
  decltype(&::Mix_PauseMusic) PauseMusic;
  decltype(&::Mix_Paused) Paused;
  decltype(&::Mix_PausedMusic) PausedMusic;
  decltype(&::Mix_PlayChannel) PlayChannel;
  decltype(&::Mix_PlayMusic) PlayMusic;
  decltype(&::Mix_Playing) Playing;
  decltype(&::Mix_PlayingMusic) PlayingMusic;
  decltype(&::Mix_Quit) Quit;
  decltype(&::Mix_Resume) Resume;
  decltype(&::Mix_ResumeMusic) ResumeMusic;
  decltype(&::Mix_Volume) Volume;
  decltype(&::Mix_VolumeMusic) VolumeMusic;
};

bool BindMixer(SharedLibrary& lib, Mixer& m) {
  return lib.Bind(m.AllocateChannels, "Mix_AllocateChannels") &&
         lib.Bind(m.CloseAudio, "Mix_CloseAudio") &&
         lib.Bind(m.FreeChunk, "Mix_FreeChunk") &&
         lib.Bind(m.FreeMusic, "Mix_FreeMusic") &&
         lib.Bind(m.GetChunkDecoder, "Mix_GetChunkDecoder") &&
         lib.Bind(m.GetNumChunkDecoders, "Mix_GetNumChunkDecoders") &&
         lib.Bind(m.HaltChannel, "Mix_HaltChannel") &&
         lib.Bind(m.HaltMusic, "Mix_HaltMusic") &&
         lib.Bind(m.Init, "Mix_Init") &&
         lib.Bind(m.LoadMUS, "Mix_LoadMUS") &&
         lib.Bind(m.LoadWAV, "Mix_LoadWAV") &&
         lib.Bind(m.OpenAudio, "Mix_OpenAudio") &&
         lib.Bind(m.Pause, "Mix_Pause") &&
         lib.Bind(m.PauseMusic, "Mix_PauseMusic") &&
         lib.Bind(m.Paused, "Mix_Paused") &&
         lib.Bind(m.PausedMusic, "Mix_PausedMusic") &&
         lib.Bind(m.PlayChannel, "Mix_PlayChannel") &&
         lib.Bind(m.PlayMusic, "Mix_PlayMusic") &&
         lib.Bind(m.Playing, "Mix_Playing") &&
         lib.Bind(m.PlayingMusic, "Mix_PlayingMusic") &&
         lib.Bind(m.Quit, "Mix_Quit") &&
         lib.Bind(m.Resume, "Mix_Resume") &&
         lib.Bind(m.ResumeMusic, "Mix_ResumeMusic") &&
         lib.Bind(m.Volume, "Mix_Volume") &&
         lib.Bind(m.VolumeMusic, "Mix_VolumeMusic");
}

std::atomic<const Mixer*> gMixer{nullptr};

// The loaded table, or null (with *error) when the library cannot be loaded.
const Mixer* LoadMixer(const std::string& library, std::string* error) {
  std::string why;
  const Mixer* m = LoadLibraryOnce<Mixer>(library, BindMixer, "", &why, SharedLibrary::Scope::Global);
  if (!m) {
    if (error) *error = "Cannot load " + library + ": " + why;
    return nullptr;
  }
  gMixer.store(m);
  return m;
}

// Only called once a device is open, so the library is loaded.
const Mixer& Mix() { return *gMixer.load(); }

int MixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

// Opens the device; "" when it is open, else why not.
std::string OpenDevice(const std::string& library) {
  std::string why;
  if (!LoadMixer(library, &why)) return why;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  Mix().Init(MIX_INIT_OGG);
  if (Mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::string error = Mix_GetError();
    Mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return error.empty() ? "the sound device cannot be opened" : error;
  }
  Mix().AllocateChannels(32);
  return "";
}
}  // namespace

struct MixerAudioBackend::Impl {
  enum State { Opening, Open, Failed, Closed };
  // Written by the opening thread once, read by the main thread; the rest is the main thread's.
  std::atomic<int> state{Opening};
  std::string error;  // set before `state` leaves Opening
  std::thread opener;
  bool settled = false;  // the main thread has taken the outcome in

  struct Voice {
    enum class Where { Pending, Channel, Music, Silent } where = Where::Pending;
    AudioClip clip;
    bool loop = false;
    float volume = 1;
    bool paused = false;  // by the game (pitch 0)
    int channel = -1;
    int silentId = 0;
  };
  bool suspended = false;
  int nextVoice = 1;
  std::map<int, Voice> voices;
  std::vector<int> owner;  // voice playing on each channel (0: none)
  int musicVoice = 0;      // voice on the music stream (0: none)
  std::map<std::string, Mix_Chunk*> chunks;
  std::map<std::string, Mix_Music*> music;
  std::set<std::string> failed;
  NullAudioBackend silent;  // when there is no device

  // Takes in the opening thread's outcome: starts what was asked for meanwhile.
  void Settle() {
    if (settled || state.load() == Opening) return;
    if (opener.joinable()) opener.join();
    settled = true;
    if (state.load() == Open) owner.assign(32, 0);
    std::vector<int> ids;
    for (auto& [id, v] : voices)
      if (v.where == Voice::Where::Pending) ids.push_back(id);
    for (int id : ids)
      if (!Start(id, voices[id])) voices.erase(id);
  }

  bool Ready() {
    if (!settled && state.load() != Opening) Settle();
    return settled;
  }

  static bool Streamable(const AudioClip& clip) {
    std::error_code ec;
    auto size = std::filesystem::file_size(clip.file, ec);
    return !ec && size >= static_cast<std::uintmax_t>(kStreamFromBytes);
  }

  Mix_Chunk* Chunk(const AudioClip& clip) {
    if (auto it = chunks.find(clip.file); it != chunks.end()) return it->second;
    if (failed.count(clip.file)) return nullptr;
    Mix_Chunk* c = Mix().LoadWAV(clip.file.c_str());
    if (!c) {
      failed.insert(clip.file);
      Debug::LogError("Cannot play " + clip.file + ": " + Mix_GetError());
      return nullptr;
    }
    chunks[clip.file] = c;
    return c;
  }

  Mix_Music* Music(const AudioClip& clip) {
    if (auto it = music.find(clip.file); it != music.end()) return it->second;
    Mix_Music* m = Mix().LoadMUS(clip.file.c_str());
    if (m) music[clip.file] = m;
    return m;  // null: played as a decoded clip instead
  }

  bool MusicFree() {
    if (!musicVoice) return true;
    if (Mix().PlayingMusic() || Mix().PausedMusic()) return false;
    voices.erase(musicVoice);
    musicVoice = 0;
    return true;
  }

  // Starts a voice on the open device (or the silent stand-in). False when it cannot play.
  bool Start(int id, Voice& v) {
    if (state.load() != Open) {
      v.where = Voice::Where::Silent;
      v.silentId = silent.Play(v.clip, v.loop, v.volume);
      if (v.paused) silent.SetPaused(v.silentId, true);
      return v.silentId != 0;
    }
    if (Streamable(v.clip) && MusicFree()) {
      if (Mix_Music* m = Music(v.clip); m && Mix().PlayMusic(m, v.loop ? -1 : 1) == 0) {
        v.where = Voice::Where::Music;
        musicVoice = id;
        Mix().VolumeMusic(MixVolume(v.volume));
        if (v.paused || suspended) Mix().PauseMusic();
        return true;
      }
    }
    Mix_Chunk* chunk = Chunk(v.clip);
    if (!chunk) return false;
    // A free channel, or more channels: a source never takes another's channel. A channel is
    // taken while its voice plays or is held; one just started may not report playing until the
    // device has mixed it, so ownership counts too.
    int ch = -1;
    for (int i = 0; i < int(owner.size()); ++i)
      if (owner[i] == 0 || (!Mix().Playing(i) && !Mix().Paused(i))) {
        ch = i;
        break;
      }
    if (ch < 0) {
      ch = int(owner.size());
      Mix().AllocateChannels(int(owner.size()) * 2);
      owner.resize(owner.size() * 2, 0);
    }
    if (owner[ch]) voices.erase(owner[ch]);  // that voice has ended
    owner[ch] = 0;
    Mix().Volume(ch, MixVolume(v.volume));
    if (Mix().PlayChannel(ch, chunk, v.loop ? -1 : 0) < 0) {
      Debug::LogError("Cannot play " + v.clip.file + ": " + Mix_GetError());
      return false;
    }
    v.where = Voice::Where::Channel;
    v.channel = ch;
    owner[ch] = id;
    if (v.paused || suspended) Mix().Pause(ch);
    return true;
  }

  Voice* Find(int id) {
    auto it = voices.find(id);
    if (it == voices.end()) return nullptr;
    Voice& v = it->second;
    // A voice whose channel went to another has ended.
    if (v.where == Voice::Where::Channel && (v.channel >= int(owner.size()) || owner[v.channel] != id)) {
      voices.erase(it);
      return nullptr;
    }
    if (v.where == Voice::Where::Music && musicVoice != id) {
      voices.erase(it);
      return nullptr;
    }
    return &v;
  }

  void Hold(Voice& v, bool hold) {
    if (v.where == Voice::Where::Channel) {
      if (hold) Mix().Pause(v.channel);
      else Mix().Resume(v.channel);
    } else if (v.where == Voice::Where::Music) {
      if (hold) Mix().PauseMusic();
      else Mix().ResumeMusic();
    } else if (v.where == Voice::Where::Silent) {
      silent.SetPaused(v.silentId, hold);
    }
  }

  void Release() {
    Mix().HaltChannel(-1);
    Mix().HaltMusic();
    for (auto& [f, c] : chunks) Mix().FreeChunk(c);
    for (auto& [f, m] : music) Mix().FreeMusic(m);
    chunks.clear();
    music.clear();
  }
};

MixerAudioBackend::MixerAudioBackend() : impl_(std::make_shared<Impl>()) {}

std::shared_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* error, const std::string& library) {
  std::string why = OpenDevice(library);
  if (!why.empty()) {
    if (error) *error = why;
    return nullptr;
  }
  std::shared_ptr<MixerAudioBackend> b(new MixerAudioBackend());
  b->impl_->state = Impl::Open;
  b->impl_->Settle();
  return b;
}

std::shared_ptr<MixerAudioBackend> MixerAudioBackend::OpenInBackground(
    std::function<void(const std::string& error)> settled, const std::string& library) {
  std::shared_ptr<MixerAudioBackend> b(new MixerAudioBackend());
  std::weak_ptr<Impl> weak = b->impl_;
  Impl* impl = b->impl_.get();  // outlived by the thread: the backend joins it before it goes
  impl->opener = std::thread([impl, weak, library, settled = std::move(settled)] {
    impl->error = OpenDevice(library);
    impl->state = impl->error.empty() ? Impl::Open : Impl::Failed;
    MainThread::Post([weak, settled] {
      auto i = weak.lock();
      if (!i) return;
      i->Settle();
      if (settled) settled(i->state.load() == Impl::Failed ? i->error : "");
    });
    SDL_TLSCleanup();  // SDL keeps this thread's last error in storage of its own
  });
  return b;
}

MixerAudioBackend::~MixerAudioBackend() { Close(); }

bool MixerAudioBackend::WaitUntilSettled() {
  auto& s = *impl_;
  if (s.opener.joinable()) s.opener.join();
  s.Settle();
  return s.state.load() == Impl::Open;
}

void MixerAudioBackend::Close() {
  auto& s = *impl_;
  if (s.opener.joinable()) s.opener.join();
  if (s.state.load() == Impl::Open) {
    s.Release();
    Mix().CloseAudio();
    Mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.state = Impl::Closed;
  s.settled = true;
  s.voices.clear();
  s.musicVoice = 0;
}

void MixerAudioBackend::Abandon() {
  auto& s = *impl_;
  if (s.opener.joinable()) s.opener.join();
  if (s.state.load() == Impl::Open) {
    Mix().HaltChannel(-1);
    Mix().HaltMusic();
    // Pausing takes the device's lock, so a mix in progress ends first and none follows: the
    // device only plays silence until the process is gone. SDL_mixer does not say which device
    // it opened; the open ones are the ones not stopped.
    for (SDL_AudioDeviceID id = 1; id < 64; ++id)
      if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) SDL_PauseAudioDevice(id, 1);
  }
  s.state = Impl::Closed;
  s.settled = true;
  s.voices.clear();
  s.musicVoice = 0;
}

int MixerAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
  auto& s = *impl_;
  if (s.state.load() == Impl::Closed) return 0;
  // Settled first: settling starts the voices waiting for the device, and this one must not be
  // among them as well as started here.
  const bool ready = s.Ready();
  const int id = s.nextVoice++;
  Impl::Voice& v = s.voices[id];
  v.clip = clip;
  v.loop = loop;
  v.volume = volume;
  if (!ready) return id;  // starts when the device is open
  if (!s.Start(id, v)) {
    s.voices.erase(id);
    return 0;
  }
  return id;
}

void MixerAudioBackend::Stop(int voice) {
  auto& s = *impl_;
  Impl::Voice* v = s.Find(voice);
  if (!v) return;
  if (v->where == Impl::Voice::Where::Channel) {
    Mix().HaltChannel(v->channel);
    s.owner[v->channel] = 0;
  } else if (v->where == Impl::Voice::Where::Music) {
    Mix().HaltMusic();
    s.musicVoice = 0;
  } else if (v->where == Impl::Voice::Where::Silent) {
    s.silent.Stop(v->silentId);
  }
  s.voices.erase(voice);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
  auto& s = *impl_;
  Impl::Voice* v = s.Find(voice);
  if (!v) return;
  v->volume = volume;
  if (v->where == Impl::Voice::Where::Channel) Mix().Volume(v->channel, MixVolume(volume));
  else if (v->where == Impl::Voice::Where::Music) Mix().VolumeMusic(MixVolume(volume));
}

void MixerAudioBackend::SetPaused(int voice, bool paused) {
  auto& s = *impl_;
  Impl::Voice* v = s.Find(voice);
  if (!v) return;
  v->paused = paused;
  if (paused) s.Hold(*v, true);
  else if (!s.suspended) s.Hold(*v, false);
}

bool MixerAudioBackend::IsPlaying(int voice) {
  auto& s = *impl_;
  Impl::Voice* v = s.Find(voice);
  if (!v) return false;
  switch (v->where) {
    case Impl::Voice::Where::Pending: return true;
    case Impl::Voice::Where::Channel: return Mix().Playing(v->channel) != 0;
    case Impl::Voice::Where::Music: return Mix().PlayingMusic() != 0;
    case Impl::Voice::Where::Silent: return s.silent.IsPlaying(v->silentId);
  }
  return false;
}

bool MixerAudioBackend::IsPaused(int voice) {
  // Our own record: SDL_mixer 2.6 stores the pause as the tick count, which reads as "not paused"
  // when it happens in the first millisecond of the process.
  Impl::Voice* v = impl_->Find(voice);
  return v && (v->paused || impl_->suspended);
}

bool MixerAudioBackend::IsStreamed(int voice) {
  Impl::Voice* v = impl_->Find(voice);
  return v && v->where == Impl::Voice::Where::Music;
}

void MixerAudioBackend::Tick(float unscaledDelta) {
  auto& s = *impl_;
  s.Ready();
  if (s.state.load() == Impl::Failed) s.silent.Tick(unscaledDelta);
}

std::vector<std::string> MixerAudioBackend::Decoders(const std::string& library) {
  std::vector<std::string> out;
  if (!LoadMixer(library, nullptr)) return out;
  for (int i = 0; i < Mix().GetNumChunkDecoders(); ++i) out.push_back(Mix().GetChunkDecoder(i));
  return out;
}

void MixerAudioBackend::SetSuspended(bool suspended) {
  auto& s = *impl_;
  if (s.suspended == suspended) return;
  s.suspended = suspended;
  if (!s.Ready()) return;  // the voices start held or not when the device is open
  for (auto& [id, v] : s.voices) {
    if (v.where == Impl::Voice::Where::Silent) continue;  // nothing sounds; game time counts it
    if (suspended) s.Hold(v, true);
    else if (!v.paused) s.Hold(v, false);
  }
}

}  // namespace kz::sdl
