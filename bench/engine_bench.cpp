// Engine benchmarks: instantiating a 200-object template, one frame over 2,000 active objects
// (updates, routines, animators, tweens, one pointer event), and loading every content file
// under assets/. The first two run on synthetic content written to a temporary folder.
#include <functional>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/time/Tween.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UI.h"

namespace fs = std::filesystem;
using namespace kz;
using json = nlohmann::json;

namespace {

// ---- components of the synthetic scenes --------------------------------------------------

class BenchBeat : public Component {
 public:
  // beats counts calls of the registered operation, updates counts frames. Neither is read by the
  // benchmarks; they give each call a small piece of real work.
  int beats = 0, updates = 0;
  void Beat() { ++beats; }
  void Update() override { ++updates; }
};
// The operation name is what the event in the Wiggle clip refers to, and the type name is what the
// template's component list uses. Renaming either means changing SyntheticAssets too.
KZ_REGISTER(BenchBeat, Component, t) { t.Op("BenchBeat", &BenchBeat::Beat); }

// Supplies the routine load: each instance has one coroutine that sleeps and wakes for as long as
// it is run.
class BenchWaiter : public Component {
 public:
  int laps = 0;
  // Never finishes by itself. With a wait of 0.05 it resumes only on some frames when frames are
  // shorter than that, so the cost of waiting routines is measured along with that of resuming
  // ones.
  Routine Loop() {
    for (;;) {
      co_await Wait(0.05);
      ++laps;
    }
  }
};
KZ_REGISTER(BenchWaiter, Component, t) {}

// Moves back and forth for ever: every arrival starts the next move.
class BenchShuttle : public Component {
 public:
  bool out = false;
  // Flips the direction first, so the first call heads for x = 40 and the second for x = 0. The
  // tween finds its way back here through the name "Again" in oncomplete, so the registration
  // below must keep that name.
  void Again() {
    out = !out;
    Tween::MoveTo(gameObject(), {{"x", out ? 40.f : 0.f}, {"y", 0.f}, {"z", 0.f}, {"time", 0.5f}, {"isLocal", true},
                                 {"oncomplete", std::string("Again")}});
  }
};
KZ_REGISTER(BenchShuttle, Component, t) { t.Op("Again", &BenchShuttle::Again); }

// ---- synthetic content --------------------------------------------------------------------

void WriteJson(const fs::path& file, const json& j) {
  fs::create_directories(file.parent_path());
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before anything loads it.
  std::ofstream(file) << j.dump(1);
}

// A temporary assets folder with a 200-object template and a looping controller.
const std::string& SyntheticAssets() {
  // Built on the first call and shared by the benchmarks that follow in this process. The process
  // id in the name keeps two runs at the same time from writing into each other's folder.
  static const std::string dir = [] {
    fs::path d = fs::temp_directory_path() / ("kuzaro-bench-" + std::to_string(::getpid()));
    fs::path res = d / "Resources";
    // Both tracks end on the value they start with (0 for pos.x, 1 for alpha), so the looping clip
    // has no jump where it wraps.
    WriteJson(res / "Animations/Bench/Wiggle.json",
              {{"states",
                {{{"name", "Wiggle"},
                  {"clip",
                   {{"length", 1.0},
                    {"loop", true},
                    {"tracks",
                     {{{"property", "pos.x"}, {"keys", {{0, 0}, {0.5, 20}, {1, 0}}}},
                      {{"property", "alpha"}, {"keys", {{0, 1}, {0.5, 0.5}, {1, 1}}}}}},
                    {"events", {{{"time", 0.5}, {"op", "BenchBeat"}}}}}}}}}});
    // 1 root + 19 groups of 9 leaves + 9 leaves on the root = 200 objects.
    auto leaf = [](int i) {
      json comps = {{{"type", "Image"}, {"color", {1, 0.8, 0.6, 1}}}};
      // Every third leaf also gets a text: 3 in each set of 9, and with 20 such sets that makes 60
      // texts in the template.
      if (i % 3 == 0) comps.push_back({{"type", "Text"}, {"text", "label"}, {"fontSize", 24}});
      return json{{"name", "Leaf" + std::to_string(i)},
                  {"rect", {{"pos", {i * 3, i * 2}}, {"size", {40, 40}}}},
                  {"components", comps}};
    };
    json root = {{"name", "Bench200"}, {"components", {{{"type", "CanvasGroup"}}}}, {"children", json::array()}};
    for (int gi = 0; gi < 19; ++gi) {
      json group = {{"name", "Group" + std::to_string(gi)},
                    {"components",
                     {{{"type", "CanvasGroup"}},
                      {{"type", "Animator"}, {"controller", "Animations/Bench/Wiggle"}},
                      {{"type", "BenchBeat"}}}},
                    {"children", json::array()}};
      for (int i = 0; i < 9; ++i) group["children"].push_back(leaf(i));
      root["children"].push_back(group);
    }
    // Numbering from 100 keeps the names of the root's own leaves apart from Leaf0 to Leaf8 inside
    // the groups.
    for (int i = 0; i < 9; ++i) root["children"].push_back(leaf(100 + i));
    WriteJson(res / "Prefabs/Bench200.json", {{"root", root}});
    fs::create_directories(d / "Scenes");
    return d.string();
  }();
  // The folder goes when the run ends.
  static const struct Cleanup {
    // cleanup is constructed after dir, and statics are destroyed in reverse order, so dir is
    // still alive here. Errors are swallowed because a destructor at exit has nobody to report
    // them to.
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  } cleanup;
  return dir;
}

// Each benchmark begins with this, so it does not depend on what an earlier one left behind. The
// echo to stderr is turned off to keep log output out of the timings.
void FreshEngine(const std::string& assets) {
  Debug::SetEchoToStderr(false);
  Application::SetAssetsPath(assets);
  Engine::Reset();
}

GameObject* MakeCanvas() {
  GameObject* c = GameObject::Create("Canvas");
  c->AddComponent<Canvas>();
  c->transform().sizeDelta = {Layout::width(), Layout::height()};
  return c;
}

// ---- benchmarks -----------------------------------------------------------------------------

void BM_InstantiateTemplate200(benchmark::State& state) {
  FreshEngine(SyntheticAssets());
  GameObject* canvas = MakeCanvas();
  auto prefab = Resources::Load<Prefab>("Prefabs/Bench200");
  // One copy is made outside the timed loop to prove that the template loads. Without this check a
  // missing template would be timed as if it were a very fast one.
  GameObject* probe = prefab ? Instantiate(prefab, canvas) : nullptr;
  if (!probe) {
    state.SkipWithError("the synthetic template did not load");
    return;
  }
  Object::Destroy(probe);
  Engine::FlushDestroyed();
  for (auto _ : state) {
    GameObject* g = Instantiate(prefab, canvas);
    benchmark::DoNotOptimize(g);
    // Only Instantiate is timed. The copy is destroyed and flushed with the clock stopped, so the
    // canvas holds at most one copy and later iterations do not slow down.
    state.PauseTiming();
    Object::Destroy(g);
    Engine::FlushDestroyed();
    state.ResumeTiming();
  }
  // Counts objects instead of templates, so the reported rate is objects per second.
  state.SetItemsProcessed(state.iterations() * 200);
  Engine::Reset();
}
BENCHMARK(BM_InstantiateTemplate200)->Unit(benchmark::kMicrosecond);

void BM_Frame2000Objects(benchmark::State& state) {
  FreshEngine(SyntheticAssets());
  GameObject* cam = GameObject::Create("Main Camera");
  cam->AddComponent<Camera>();
  GameObject* canvas = MakeCanvas();
  auto wiggle = Resources::Load<AnimatorController>("Animations/Bench/Wiggle");
  // Starts at 2 for the camera and the canvas; with 40 groups and 40 * 49 = 1960 leaves the total
  // comes to 2002.
  int objects = 2, animators = 0, routines = 0, tweens = 0;
  // 40 groups of 49 leaves (+ the groups and the camera and canvas): 2,002 objects.
  for (int gi = 0; gi < 40; ++gi) {
    GameObject* group = GameObject::Create("Group" + std::to_string(gi), canvas);
    // Lays the groups out in 8 columns and 5 rows: x runs from -250 to 240 and y from -450 to 350.
    group->transform().localPosition = {float(gi % 8) * 70 - 250, float(gi / 8) * 200 - 450, 0};
    ++objects;
    for (int i = 0; i < 49; ++i) {
      GameObject* leaf = GameObject::Create("Leaf" + std::to_string(i), group);
      // A 7 by 7 grid with a step of 9 for leaves 30 wide, so neighbours overlap.
      leaf->transform().localPosition = {float(i % 7) * 9, float(i / 7) * 9, 0};
      leaf->transform().sizeDelta = {30, 30};
      leaf->AddComponent<Image>();
      leaf->AddComponent<BenchBeat>();
      // Numbers the leaves 0 to 1959 across all groups. The remainders tested below never
      // coincide, so no leaf gets two of the extras: 98 animators, 196 routines and 98 tweens.
      int n = gi * 49 + i;
      if (n % 20 == 0) {
        auto* a = leaf->AddComponent<Animator>();
        a->runtimeAnimatorController = wiggle;
        a->Play("Wiggle");
        ++animators;
      }
      if (n % 10 == 1) {
        auto* w = leaf->AddComponent<BenchWaiter>();
        w->StartCoroutine(w->Loop());
        ++routines;
      }
      if (n % 20 == 2) {
        leaf->AddComponent<BenchShuttle>()->Again();
        ++tweens;
      }
      ++objects;
    }
  }
  // Run once before timing so that the work of the first frame is not counted as part of an
  // ordinary one.
  Engine::Tick();  // starts
  Vector2 centre{float(Screen::width()) / 2, float(Screen::height()) / 2};
  const bool pointer = state.range(0) != 0;
  bool down = false;
  for (auto _ : state) {
    // One pointer event per frame: a press, then its release the next frame.
    if (pointer) {
      // The flag flips before it is tested, so the first frame presses, the second releases, and a
      // press is never sent twice in a row.
      if ((down = !down)) EventSystem::PointerDown(centre);
      else EventSystem::PointerUp(centre);
    }
    Engine::Tick();
  }
  state.counters["objects"] = objects;
  state.counters["animators"] = animators;
  state.counters["routines"] = routines;
  state.counters["tweens"] = tweens;
  Engine::Reset();
}
// pointer:0 shows what the one pointer event (a hit test over every graphic) costs.
BENCHMARK(BM_Frame2000Objects)->ArgName("pointer")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Every scene file and every template under the game's assets.
std::vector<std::string> ContentFiles(const fs::path& assets) {
  // The two folders are searched differently: any .json directly in Scenes counts, while Resources
  // is searched in depth and a file counts only if it is an object with a "root" key. That leaves
  // out controllers and other data. A missing folder adds nothing.
  std::vector<std::string> files;
  std::error_code ec;
  if (fs::is_directory(assets / "Scenes", ec))
    for (auto& e : fs::directory_iterator(assets / "Scenes"))
      if (e.path().extension() == ".json") files.push_back(e.path().string());
  if (fs::is_directory(assets / "Resources", ec))
    for (auto& e : fs::recursive_directory_iterator(assets / "Resources")) {
      if (!e.is_regular_file() || e.path().extension() != ".json") continue;
      std::ifstream in(e.path());
      // With exceptions off, unreadable JSON yields a discarded value that is not an object, so
      // such a file is left out of the list and does not show up in the failed count.
      json j = json::parse(in, nullptr, false);
      if (j.is_object() && j.contains("root")) files.push_back(e.path().string());
    }
  // Directory iteration has no defined order; sorting makes each run load the files in the same
  // sequence.
  std::sort(files.begin(), files.end());
  return files;
}

void BM_LoadAllContent(benchmark::State& state) {
  const fs::path assets = KUZARO_SOURCE_ASSETS;
  FreshEngine(assets.string());
  auto files = ContentFiles(assets);
  if (files.empty()) {
    state.SkipWithError("no scene or template files under assets/");
    return;
  }
  // Set back to 0 at the start of each pass, so the "failed" counter is the number of bad files in
  // one pass and not a sum over the iterations.
  int failures = 0;
  bool reported = false;
  for (auto _ : state) {
    Resources::ClearCache();  // every pass reads templates, controllers and sprites afresh
    failures = 0;
    for (auto& f : files) {
      try {
        Content::Validate(f);
      } catch (const ContentError& e) {
        // A bad file is counted and the pass goes on, so one error does not hide the others. The
        // messages are printed in the first pass only.
        ++failures;
        if (!reported) std::cerr << "content error: " << e.what() << "\n";
      }
    }
    reported = true;
  }
  state.counters["files"] = double(files.size());
  state.counters["failed"] = failures;
  state.SetItemsProcessed(state.iterations() * int64_t(files.size()));
  Engine::Reset();
}
BENCHMARK(BM_LoadAllContent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
