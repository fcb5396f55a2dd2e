/*
 * Turns requests to play clips into SDL_mixer channels and gives callers voice numbers, which are
 * not used again, in place of channel numbers, which are. Play finds or adds a channel, records
 * the new voice as its owner and returns it; the other calls look the voice up again, so a late
 * call for a voice whose channel has a new owner does nothing. Pauses by the game and by the whole
 * application are recorded separately. Open must come first and Close ends all sound.
 */
#include "platform/backends/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "platform/log/Log.h"

namespace kz::sdl {

// `owner` and `gamePaused` are indexed by channel and have the same length as the mixer's channel
// count; change that count through Grow only.
struct MixerAudioBackend::Impl {
  bool open = false;
  bool suspended = false;
  // Starts at 1 because 0 means "no voice", both in `owner` and as Play's result on failure.
  int nextVoice = 1;
  std::map<std::string, Mix_Chunk*> chunks;
  // Files that would not load: reported once, then refused without another try.
  std::set<std::string> failed;
  std::vector<int> owner;        // voice playing on each channel (0: none)
  std::vector<bool> gamePaused;  // paused by the game (pitch 0), per channel
  std::map<int, int> channelOf;  // voice -> channel

  // Stale entries are dropped here: if voice 3 ended on channel 0 and Play gave that channel to
  // voice 9, `owner[0]` is 9, so voice 3 is erased and yields -1.
  int ChannelOf(int voice) {
    auto it = channelOf.find(voice);
    if (it == channelOf.end()) return -1;
    int ch = it->second;
    if (ch >= int(owner.size()) || owner[ch] != voice) {
      channelOf.erase(it);
      return -1;
    }
    return ch;
  }

  void Grow(int channels) {
    Mix_AllocateChannels(channels);
    owner.resize(channels, 0);
    gamePaused.resize(channels, false);
  }

  Mix_Chunk* Chunk(const AudioClip& clip) {
    if (auto it = chunks.find(clip.file); it != chunks.end()) return it->second;
    if (failed.count(clip.file)) return nullptr;
    Mix_Chunk* c = Mix_LoadWAV(clip.file.c_str());
    if (!c) {
      failed.insert(clip.file);
      Debug::LogError("Cannot play " + clip.file + ": " + Mix_GetError());
      return nullptr;
    }
    chunks[clip.file] = c;
    return c;
  }
};

std::shared_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (error) *error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::shared_ptr<MixerAudioBackend> b(new MixerAudioBackend());
  b->impl_ = std::make_unique<Impl>();
  b->impl_->open = true;
  b->impl_->Grow(32);
  return b;
}

MixerAudioBackend::~MixerAudioBackend() { Close(); }

void MixerAudioBackend::Close() {
  if (!impl_ || !impl_->open) return;
  // Channels stop before their chunks are freed, and chunks go before the device closes. The
  // destructor calls this again after an explicit Close, and `open` makes that second call return.
  Mix_HaltChannel(-1);
  for (auto& [f, c] : impl_->chunks) Mix_FreeChunk(c);
  impl_->chunks.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  impl_->open = false;
}

int MixerAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
  auto& s = *impl_;
  if (!s.open) return 0;
  Mix_Chunk* chunk = s.Chunk(clip);
  if (!chunk) return 0;
  // A free channel, or more channels: a source never takes another's channel.
  int ch = -1;
  // A channel is taken while its voice plays or is held; one just started may not report playing
  // until the device has mixed it, so ownership counts too.
  for (int i = 0; i < int(s.owner.size()); ++i)
    if (s.owner[i] == 0 || (!Mix_Playing(i) && !Mix_Paused(i))) {
      ch = i;
      break;
    }
  if (ch < 0) {
    ch = int(s.owner.size());
    s.Grow(int(s.owner.size()) * 2);
  }
  // Volume is cut to 0..1 and scaled to the mixer's 0..128, so 0.5 becomes 64.
  Mix_Volume(ch, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
    Debug::LogError("Cannot play " + clip.file + ": " + Mix_GetError());
    return 0;
  }
  int voice = s.nextVoice++;
  s.owner[ch] = voice;
  s.gamePaused[ch] = false;
  s.channelOf[voice] = ch;
  // A voice started in the background is held at once; SetSuspended(false) lets it go.
  if (s.suspended) Mix_Pause(ch);
  return voice;
}

void MixerAudioBackend::Stop(int voice) {
  int ch = impl_->ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  impl_->owner[ch] = 0;
  impl_->gamePaused[ch] = false;
  impl_->channelOf.erase(voice);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
  int ch = impl_->ChannelOf(voice);
  if (ch >= 0) Mix_Volume(ch, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::SetPaused(int voice, bool paused) {
  int ch = impl_->ChannelOf(voice);
  if (ch < 0) return;
  // Recorded even while suspended, so the return to the foreground knows which channels to leave
  // paused.
  impl_->gamePaused[ch] = paused;
  if (paused) Mix_Pause(ch);
  else if (!impl_->suspended) Mix_Resume(ch);
}

// A paused voice still counts as playing, since Mix_Playing ignores pauses.
bool MixerAudioBackend::IsPlaying(int voice) {
  int ch = impl_->ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch);
}

bool MixerAudioBackend::IsPaused(int voice) {
  int ch = impl_->ChannelOf(voice);
  // Our own record: SDL_mixer 2.6 stores the pause as the tick count, which reads as "not paused"
  // when it happens in the first millisecond of the process.
  return ch >= 0 && (impl_->gamePaused[ch] || impl_->suspended);
}

std::vector<std::string> MixerAudioBackend::Decoders() {
  std::vector<std::string> out;
  for (int i = 0; i < Mix_GetNumChunkDecoders(); ++i) out.push_back(Mix_GetChunkDecoder(i));
  return out;
}

void MixerAudioBackend::SetSuspended(bool suspended) {
  auto& s = *impl_;
  if (!s.open || s.suspended == suspended) return;
  s.suspended = suspended;
  for (int ch = 0; ch < int(s.owner.size()); ++ch) {
    if (!s.owner[ch]) continue;
    if (suspended) Mix_Pause(ch);
    else if (!s.gamePaused[ch]) Mix_Resume(ch);
  }
}

}  // namespace kz::sdl
