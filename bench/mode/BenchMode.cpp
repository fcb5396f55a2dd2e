#include "bench/mode/BenchMode.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/common/ProcStatus.h"
#include "platform/audio/Audio.h"
#include "platform/backends/sdl/MixerAudio.h"
#include "platform/backends/sdl/Renderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/log/Trace.h"
#include "platform/time/Time.h"
#include "platform/ui/Finger.h"

namespace kz::bench {
namespace {

using json = nlohmann::json;

int64_t Ns(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// One frame as the clock saw it: from the end of the previous frame's present (or the start of
// the run) to the end of this one's, so the script's own work between frames is in it too, as a
// window's event handling is in a real frame.
struct Frame {
  double wallMs = 0, cpuMs = 0, presentMs = 0;
  std::string section;              // the last `mark` before it ("" before the first)
  std::vector<std::string> loaded;  // scenes whose load ran in this frame
};

// Plays every clip on the sound device and also on the null backend, which alone answers
// whether a clip still plays: clip lengths stay counted in game frames, so the script keeps its
// timing while the device does the real decoding and mixing.
class TeeAudio : public AudioBackend {
 public:
  explicit TeeAudio(std::shared_ptr<sdl::MixerAudioBackend> mixer) : mixer_(std::move(mixer)) {}
  int Play(const AudioClip& clip, bool loop, float volume) override {
    int id = null_.Play(clip, loop, volume);
    if (id && mixer_) voices_[id] = mixer_->Play(clip, loop, volume);
    return id;
  }
  void Stop(int voice) override {
    null_.Stop(voice);
    if (int v = Mixed(voice)) mixer_->Stop(v);
    voices_.erase(voice);
  }
  void SetVolume(int voice, float volume) override {
    null_.SetVolume(voice, volume);
    if (int v = Mixed(voice)) mixer_->SetVolume(v, volume);
  }
  void SetPaused(int voice, bool paused) override {
    null_.SetPaused(voice, paused);
    if (int v = Mixed(voice)) mixer_->SetPaused(v, paused);
  }
  bool IsPlaying(int voice) override { return null_.IsPlaying(voice); }
  void Tick(float unscaledDelta) override { null_.Tick(unscaledDelta); }

 private:
  int Mixed(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second;
  }
  NullAudioBackend null_;
  std::shared_ptr<sdl::MixerAudioBackend> mixer_;
  std::map<int, int> voices_;
};

json Stats(std::vector<double> v) {
  if (v.empty()) return json{{"n", 0}};
  std::sort(v.begin(), v.end());
  auto at = [&](double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))]; };
  return json{{"n", v.size()}, {"median", at(0.5)}, {"p95", at(0.95)}, {"max", v.back()}};
}

// Frames after a scene's load that still count to its change: pictures that are prepared a
// frame or a few later show there.
constexpr size_t kChangeFrames = 30;

json Summary(const std::vector<Frame>& frames) {
  json sections = json::array();
  std::vector<std::string> order;
  std::map<std::string, std::pair<std::vector<double>, std::vector<double>>> bySection;
  for (auto& f : frames) {
    if (f.section.empty() || f.section == "end") continue;
    if (!bySection.count(f.section)) order.push_back(f.section);
    bySection[f.section].first.push_back(f.cpuMs);
    bySection[f.section].second.push_back(f.wallMs);
  }
  for (auto& name : order)
    sections.push_back({{"name", name}, {"cpu_ms", Stats(bySection[name].first)}, {"wall_ms", Stats(bySection[name].second)}});

  json changes = json::array();
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].loaded.empty()) continue;
    size_t end = std::min(frames.size(), i + 1 + kChangeFrames);
    for (size_t j = i + 1; j < end; ++j)
      if (!frames[j].loaded.empty()) end = j;
    size_t worst = i;
    for (size_t j = i; j < end; ++j)
      if (frames[j].wallMs > frames[worst].wallMs) worst = j;
    std::string scenes;
    for (auto& s : frames[i].loaded) scenes += (scenes.empty() ? "" : "+") + s;
    changes.push_back({{"scenes", scenes},
                       {"frame", i + 1},
                       {"section", frames[i].section},
                       {"longest_wall_ms", frames[worst].wallMs},
                       {"longest_cpu_ms", frames[worst].cpuMs},
                       {"longest_at", worst - i},
                       {"load_frame_wall_ms", frames[i].wallMs}});
  }
  std::vector<double> cpu, wall;
  for (auto& f : frames) {
    cpu.push_back(f.cpuMs);
    wall.push_back(f.wallMs);
  }
  return json{{"sections", sections}, {"scene_changes", changes}, {"all_frames", {{"cpu_ms", Stats(cpu)}, {"wall_ms", Stats(wall)}}}};
}

class Bench {
 public:
  explicit Bench(const BenchOptions& o) : options_(o) {}

  ~Bench() {
    Trace::SetSink(nullptr);
    if (system_) Engine::RemoveSystem(system_);
    if (audioSystem_) Engine::RemoveSystem(audioSystem_);
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlUp_) SDL_Quit();
  }

  bool Open(const std::string& font, std::string& why) {
    if (!options_.window && !options_.audio) return true;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the game's window: software, not Mesa's GL
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      why = std::string("SDL_Init: ") + SDL_GetError();
      return false;
    }
    sdlUp_ = true;
    if (options_.window) {
      window_ = SDL_CreateWindow("Kuzaro bench", 0, 0, Screen::width(), Screen::height(), 0);
      if (!window_) {
        why = std::string("SDL_CreateWindow: ") + SDL_GetError();
        return false;
      }
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      if (!renderer_) {
        why = std::string("SDL_CreateRenderer: ") + SDL_GetError();
        return false;
      }
      drawer_ = std::make_unique<sdl::Renderer>(renderer_, font);
    }
    if (options_.audio) {
      std::string error;
      mixer_ = sdl::MixerAudioBackend::Open(&error);
      if (!mixer_) Debug::LogWarning("bench: no sound device: " + error);
    }
    return true;
  }

  int Run(const std::string& script, ScriptOptions so) {
    // The runner installs its null sound before the first frame; the first frame puts the tee
    // in its place.
    if (options_.audio && mixer_)
      audioSystem_ = Engine::AddSystem(FramePhase::Input, [this] {
        if (!teeSet_) Audio::SetBackend(std::make_shared<TeeAudio>(mixer_));
        teeSet_ = true;
      });
    system_ = Engine::AddSystem(FramePhase::Render, [this] { EndFrame(); });
    Trace::SetSink([this](const std::string& kind, const std::string& details) {
      std::lock_guard lock(mutex_);
      // "mark where PATH": where a finger would tap the active object PATH (from a scene's
      // root), in screen pixels; a window of the screen's size at the display's corner takes
      // the same pixels, so a desktop tool can click there.
      if (kind == "mark" && details.rfind("where ", 0) == 0) {
        GameObject* g = Find(details.substr(6));
        where_[details.substr(6)] = g ? json::array({Finger::CentreOnScreen(g).x, Finger::CentreOnScreen(g).y}) : json();
      } else if (kind == "mark" && details.rfind("uncapped ", 0) == 0) {
        // A section of frames as fast as they go, every picture drawn: the pictures asked for
        // so far are waited for first, and the wait is in no frame.
        section_ = details.substr(9);
        uncapped_ = true;
        if (drawer_) drawer_->WaitForPictures();
        lastWall_ = Ns(CLOCK_MONOTONIC);
        lastCpu_ = Ns(CLOCK_THREAD_CPUTIME_ID);
      } else if (kind == "mark") {
        section_ = details;
        uncapped_ = false;
      }
      else if (kind == "scene" && details.rfind("load ", 0) == 0) pendingLoads_.push_back(details.substr(5));
    });
    const int64_t began = Ns(CLOCK_MONOTONIC);
    lastWall_ = began;
    nextFrame_ = began;
    lastCpu_ = Ns(CLOCK_THREAD_CPUTIME_ID);
    int rc = RunScript(script, so);
    const double wallS = double(Ns(CLOCK_MONOTONIC) - began) / 1e9;
    Trace::SetSink(nullptr);
    Engine::RemoveSystem(system_);
    system_ = 0;
    if (audioSystem_) Engine::RemoveSystem(audioSystem_);
    audioSystem_ = 0;

    json out = Summary(frames_);
    out["mode"] = options_.window ? "window" : "headless";
    out["audio"] = bool(mixer_);
    out["script"] = script;
    out["exit_code"] = rc;
    out["frames"] = frames_.size();
    out["game_s"] = Time::unscaledTime();
    out["wall_s"] = wallS;
    out["game_per_wall"] = wallS > 0 ? Time::unscaledTime() / wallS : 0.0;
    out["screen"] = {Screen::width(), Screen::height()};
    out["where"] = where_;
    // The scenes go and the sound device closes before the peak is read: that is all of the run.
    Engine::Reset();
    Audio::SetBackend(nullptr);
    if (mixer_) {
      const int64_t t = Ns(CLOCK_MONOTONIC);
      mixer_->Close();
      out["audio_close_ms"] = double(Ns(CLOCK_MONOTONIC) - t) / 1e6;
      mixer_.reset();
    }
    out["vmhwm_kib"] = kzbench::VmHwmKiB();
    std::cout << out.dump() << std::endl;
    return rc;
  }

 private:
  void EndFrame() {
    Frame f;
    if (renderer_) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
      int ow = 0, oh = 0;
      SDL_GetRendererOutputSize(renderer_, &ow, &oh);
      if (ow > 0 && oh > 0) drawer_->DrawScreen(ow, oh);
      const int64_t p = Ns(CLOCK_MONOTONIC);
      SDL_RenderPresent(renderer_);
      f.presentMs = double(Ns(CLOCK_MONOTONIC) - p) / 1e6;
    }
    const int64_t wall = Ns(CLOCK_MONOTONIC), cpu = Ns(CLOCK_THREAD_CPUTIME_ID);
    f.wallMs = double(wall - lastWall_) / 1e6;
    f.cpuMs = double(cpu - lastCpu_) / 1e6;
    lastWall_ = wall;
    lastCpu_ = cpu;
    if (renderer_ && !uncapped_) {
      // As a display shows them: the next frame starts 1/60 s after this one did, so pictures
      // prepared in the background arrive after as many frames as in the game's window. The
      // sleep is in no frame.
      nextFrame_ = std::max(nextFrame_ + kFrameNs, wall - kFrameNs);
      if (nextFrame_ > wall) {
        timespec t{time_t(nextFrame_ / 1000000000), long(nextFrame_ % 1000000000)};
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr);
      }
      lastWall_ = Ns(CLOCK_MONOTONIC);
      lastCpu_ = Ns(CLOCK_THREAD_CPUTIME_ID);
    }
    {
      std::lock_guard lock(mutex_);
      f.section = section_;
      f.loaded.swap(pendingLoads_);
    }
    frames_.push_back(std::move(f));
  }

  BenchOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<sdl::Renderer> drawer_;
  std::shared_ptr<sdl::MixerAudioBackend> mixer_;
  bool sdlUp_ = false, teeSet_ = false;
  int system_ = 0, audioSystem_ = 0;
  static constexpr int64_t kFrameNs = 1000000000 / 60;
  int64_t lastWall_ = 0, lastCpu_ = 0, nextFrame_ = 0;
  bool uncapped_ = false;
  std::vector<Frame> frames_;
  std::mutex mutex_;
  std::string section_;
  std::vector<std::string> pendingLoads_;
  json where_ = json::object();
};

}  // namespace

int RunBench(const std::string& script, const ScriptOptions& scriptOptions, const BenchOptions& options) {
  std::string font = scriptOptions.fontPath.empty() ? sdl::DefaultFontPath() : scriptOptions.fontPath;
  Bench bench(options);
  std::string why;
  if (!bench.Open(font, why)) {
    std::cerr << "kuzaro bench: " << why << "\n";
    return 1;
  }
  return bench.Run(script, scriptOptions);
}

}  // namespace kz::bench
