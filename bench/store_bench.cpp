// Saves as the caller pays for them: one progress save (kz::SaveStore::Save) and one
// settings-store save (XPlayerPrefs::Save), each on a store as the game fills it and on one of
// 10,000 keys, in a temporary data folder. Besides the mean, every save is timed on its own
// and the median and the longest go into the counters, as a slow save is a hitch in a frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/prefs/XPlayerPrefs.h"
#include "platform/core/Engine.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/storage/SaveStore.h"

namespace fs = std::filesystem;

namespace {

struct TempData {
  fs::path dir;
  explicit TempData(const std::string& name) {
    dir = fs::temp_directory_path() / ("kuzaro-bench-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    kz::Debug::SetEchoToStderr(false);
    kz::Application::SetPersistentDataPath(dir.string());
    kz::SaveStore::Reload();
  }
  ~TempData() {
    kz::SaveStore::Flush();  // the writer is done with the folder before it goes
    kz::Engine::Reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// Runs `save` once per iteration, timing each call; the median and the longest go into counters.
template <class F>
void TimedSaves(benchmark::State& state, F save) {
  std::vector<double> ms;
  for (auto _ : state) {
    auto t = std::chrono::steady_clock::now();
    save();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
  }
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return;
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["max_ms"] = ms.back();
}

// The six keys of the game's progress, as after a few stages.
void FillProgress() {
  kz::SaveStore::Save("CheckOpening", true);
  kz::SaveStore::Save("Localize", std::string("English"));
  kz::SaveStore::Save("StageId", 7);
  kz::SaveStore::Save("ClearStageId", 6);
  kz::SaveStore::Save("HintOpen", std::string("[1,1,0,2,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]"));
  kz::SaveStore::Save("Stage01From", std::string("StageSelect"));
}

// `extra` more int keys, written as one file and read back, rather than by as many saves.
void FillProgressFile(int extra) {
  if (extra == 0) return;
  std::string text = "{";
  for (int i = 0; i < extra; ++i)
    text += "\"Key" + std::to_string(i) + "\":{\"type\":\"int\",\"value\":" + std::to_string(i) + "},";
  text.pop_back();
  text += "}";
  kz::AtomicFile::Write(kz::SaveStore::FilePath(), text, false);
  kz::SaveStore::Reload();
  if (kz::SaveStore::LoadInt("Key" + std::to_string(extra - 1)) != extra - 1)  // another file format
    for (int i = 0; i < extra; ++i) kz::SaveStore::Save("Key" + std::to_string(i), i);
  FillProgress();
}

void BM_ProgressSave(benchmark::State& state) {
  TempData data("progress");
  FillProgress();
  FillProgressFile(int(state.range(0)));
  int n = 0;
  TimedSaves(state, [&] { kz::SaveStore::Save("ClearStageId", ++n % 20); });
  state.counters["keys"] = double(6 + state.range(0));
}
// extra:0 is the game's own progress; extra:10000 a store of 10,006 keys.
BENCHMARK(BM_ProgressSave)->ArgName("extra")->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_SettingsSave(benchmark::State& state) {
  TempData data("settings");
  XPlayerPrefs::Unload();
  XPlayerPrefs::Init();
  // What the framework keeps: the launch count, the player's id and a few flags.
  XPlayerPrefs::SetInt("app_start_times", 3);
  XPlayerPrefs::SetString("player-uuid", "a3cc629635e46f3c3f4f3c7a2a1c9663");
  XPlayerPrefs::SetBool("rate_done", false);
  XPlayerPrefs::SetFloat("volume", 0.8f);
  for (int i = 0; i < state.range(0); ++i) XPlayerPrefs::SetInt("Key" + std::to_string(i), i);
  int n = 0;
  TimedSaves(state, [&] {
    XPlayerPrefs::SetInt("app_start_times", ++n);
    XPlayerPrefs::Save();
  });
  state.counters["keys"] = double(4 + state.range(0));
  XPlayerPrefs::Unload();
}
BENCHMARK(BM_SettingsSave)->ArgName("extra")->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
