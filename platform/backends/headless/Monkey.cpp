#include "platform/backends/headless/Monkey.h"

// Index: randomness · what reacts on screen · crash reports · one run · the campaign.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "platform/backends/headless/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/device/Application.h"
#include "platform/device/ScriptHooks.h"
#include "platform/log/Log.h"
#include "platform/log/Trace.h"
#include "platform/storage/SaveStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Finger.h"
#include "platform/ui/UI.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define KUZARO_MONKEY_SANITIZER 1
#endif

namespace kz {
namespace {

// ---- randomness -----------------------------------------------------------------------------

// splitmix64: small, fast and the same on every machine and library (std's distributions are
// not), so a seed means the same run everywhere.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1
  int Below(int n) { return n <= 1 ? 0 : int(Next() % std::uint64_t(n)); }
  // lo .. hi inclusive
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
  bool Chance(double p) { return Unit() < p; }

 private:
  std::uint64_t state_;
};

std::uint64_t RunSeed(std::uint64_t seed, int run) {
  Rng r(seed ^ (0xD1B54A32D192ED03ull * std::uint64_t(run + 1)));
  r.Next();
  return r.Next();
}

// ---- what reacts on screen ------------------------------------------------------------------

struct Spot {
  Vector2 layout;            // where to press, in whole layout points
  GameObject* handler;       // what the press reaches
  bool drop = false;         // it takes drops
  double weight = 1;
};

// How often a press on `g` is chosen, from the operations it calls. Buttons that leave or
// restart the stage, hints and the front door end a run's way into its stage early, so they are
// pressed less; things that offer items more. Runs go deep and still reach every dialog.
double WeightOf(GameObject* g) {
  std::vector<const std::string*> ops;
  for (auto* b : g->GetComponents<Button>())
    for (auto& call : b->onClick.persistent) ops.push_back(&call.op);
  for (auto* t : g->GetComponents<EventTrigger>())
    for (auto& entry : t->triggers)
      for (auto& call : entry.calls) ops.push_back(&call.op);
  struct Rule {
    const char* word;
    double weight;
  };
  static const Rule kRules[] = {{"ItemGet", 2.0}, {"Stage", 0.15}, {"Retry", 0.15}, {"Menu", 0.15},
                                {"Skip", 0.15},   {"Hint", 0.2},   {"Door", 0.3}};
  for (const Rule& r : kRules)
    for (const std::string* op : ops)
      if (op->find(r.word) != std::string::npos) return r.weight;
  return 1.0;
}

template <class H>
bool HasHandler(GameObject* g) {
  for (auto& c : g->components()) {
    if (c->destroyPending() || !c->enabled()) continue;
    if (!dynamic_cast<H*>(c.get())) continue;
    if (auto* b = dynamic_cast<Button*>(c.get()); b && !b->interactable) continue;
    return true;
  }
  return false;
}

template <class H>
GameObject* HandlerAbove(GameObject* g) {
  for (; g; g = g->parent())
    if (g->activeInHierarchy() && HasHandler<H>(g)) return g;
  return nullptr;
}

// The topmost hittable graphic at a screen point, over a draw list taken once (the event
// system's own raycast, without collecting the list again for every point).
GameObject* TopAt(const std::vector<DrawItem>& list, Vector2 screen) {
  if (!ViewportPixels().Contains(screen)) return nullptr;
  Vector2 canvas = ScreenToCanvas(screen);
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!it->hittable || !it->graphic->raycastTarget) continue;
    if (it->local.Contains(it->toCanvas.Inverse().Apply(canvas))) return it->graphic->gameObject();
  }
  return nullptr;
}

Vector2 RoundLayout(Vector2 p) { return {std::round(p.x), std::round(p.y)}; }

bool InsideLayout(Vector2 p) { return p.x >= 0 && p.y >= 0 && p.x < Layout::width() && p.y < Layout::height(); }

Vector2 LayoutToScreen(Vector2 layout) { return CanvasToScreen(LayoutToCanvas(layout)); }

// One point on every graphic that a press there would reach a handler through: a button, an
// event trigger, a drop zone. One spot per handler.
std::vector<Spot> FindSpots(Rng& rng) {
  std::vector<Spot> spots;
  std::set<GameObject*> seen;
  auto list = CollectDrawList();
  for (const DrawItem& item : list) {
    if (!item.hittable || !item.graphic->raycastTarget) continue;
    const Rect& r = item.local;
    float u = float(0.2 + 0.6 * rng.Unit()), v = float(0.2 + 0.6 * rng.Unit());
    Vector2 layout = RoundLayout(CanvasToLayout(item.toCanvas.Apply({r.x + r.width * u, r.y + r.height * v})));
    if (!InsideLayout(layout)) continue;
    GameObject* top = TopAt(list, LayoutToScreen(layout));
    if (!top) continue;
    GameObject* click = HandlerAbove<IPointerClickHandler>(top);
    if (!click) click = HandlerAbove<IPointerDownHandler>(top);
    GameObject* drop = HandlerAbove<IDropHandler>(top);
    GameObject* handler = click ? click : drop;
    if (!handler || !seen.insert(handler).second) continue;
    spots.push_back({layout, handler, drop != nullptr, WeightOf(handler)});
  }
  return spots;
}

std::string Num(float v) {
  std::ostringstream s;
  s << int(std::lround(v));
  return s.str();
}

std::string TwoDigits(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

// ---- crash reports --------------------------------------------------------------------------

// What a fatal signal or a sanitizer's report says about the run it ended. Written before the
// run starts, read only by the handlers, which may use nothing but write(2).
char gCrashNote[1024];
std::size_t gCrashNoteLength = 0;

void SayCrash(const char* what) {
  ssize_t ignored = ::write(2, what, std::strlen(what));
  ignored = ::write(2, gCrashNote, gCrashNoteLength);
  (void)ignored;
}

void OnFatalSignal(int sig) {
  const char* name = sig == SIGSEGV ? "monkey: crash: SIGSEGV" : sig == SIGABRT ? "monkey: crash: SIGABRT"
                     : sig == SIGFPE  ? "monkey: crash: SIGFPE"
                     : sig == SIGBUS  ? "monkey: crash: SIGBUS"
                                      : "monkey: crash: a fatal signal";
  SayCrash(name);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

#ifdef KUZARO_MONKEY_SANITIZER
void OnSanitizerDeath() { SayCrash("monkey: crash: the sanitizer's report above"); }
#endif

void SetCrashNote(const std::string& note) {
  gCrashNoteLength = std::min(note.size(), sizeof gCrashNote);
  std::memcpy(gCrashNote, note.data(), gCrashNoteLength);
}

// Installed for a campaign, the previous handlers put back after it. A sanitizer build reports
// bad memory and arithmetic itself (with the stack), and then calls the death callback; only
// the signals it leaves alone get a handler of ours there. The handler runs on a stack of its
// own, so a run that overflowed its stack is still named.
class CrashHandlers {
 public:
  CrashHandlers() {
    static char altStack[64 * 1024];
    stack_t ss{};
    ss.ss_sp = altStack;
    ss.ss_size = sizeof altStack;
    sigaltstack(&ss, &previousStack_);
    struct sigaction sa{};
    sa.sa_handler = OnFatalSignal;
    sa.sa_flags = SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int sig : kSignals) {
      struct sigaction old{};
      sigaction(sig, &sa, &old);
      previous_.push_back(old);
    }
#ifdef KUZARO_MONKEY_SANITIZER
    __sanitizer_set_death_callback(OnSanitizerDeath);
#endif
  }
  ~CrashHandlers() {
    for (size_t i = 0; i < previous_.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
    sigaltstack(&previousStack_, nullptr);
#ifdef KUZARO_MONKEY_SANITIZER
    __sanitizer_set_death_callback(nullptr);
#endif
  }

 private:
#ifdef KUZARO_MONKEY_SANITIZER
  static constexpr int kSignals[] = {SIGABRT, SIGILL};
#else
  static constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
#endif
  std::vector<struct sigaction> previous_;
  stack_t previousStack_{};
};

// ---- one run --------------------------------------------------------------------------------

enum class FindingKind { None, Crash, Error, Stuck };

// The engine's warnings that mean the content or the code asks for something that is not there:
// an animation event nobody receives, a parameter or controller missing, a configured call to
// a component that is not on its object, a move whose callback has no receiver.
bool IsContentWarning(const std::string& m) {
  static const char* kPrefixes[] = {"Animator.", "AnimationEvent '", "Call ", "Tween: no component", "Tween.",
                                    "DontDestroyOnLoad only works"};
  for (const char* p : kPrefixes)
    if (m.rfind(p, 0) == 0) return true;
  return false;
}

const char* KindName(FindingKind k) {
  switch (k) {
    case FindingKind::Crash: return "crash";
    case FindingKind::Error: return "error";
    case FindingKind::Stuck: return "stuck";
    case FindingKind::None: break;
  }
  return "none";
}

struct RunResult {
  int actions = 0;
  double gameSeconds = 0;
  FindingKind kind = FindingKind::None;
  std::string message;
  std::string script;  // the file written for a finding
};

constexpr double kStuckSeconds = 20;
constexpr double kBlockedAnywaySeconds = 60;

class MonkeyRun {
 public:
  MonkeyRun(const MonkeyOptions& o, int run, int stage)
      : options_(o), run_(run), stage_(stage), rng_(RunSeed(o.seed, run)) {}

  RunResult Play() {
    std::string name = "monkey-s" + std::to_string(options_.seed) + "-r" + std::to_string(run_) + "-stage" +
                       TwoDigits(stage_) + ".txt";
    scriptPath_ = (std::filesystem::path(options_.findingsDir) / name).string();
    replay_ = "kuzaro " + Prefix() + "monkey --seed " + std::to_string(options_.seed) + " --stage " + std::to_string(stage_) +
              " --run " + std::to_string(run_) + " --actions " + std::to_string(options_.actionsPerRun);
    fd_ = ::open(scriptPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    SetCrashNote(" in seed " + std::to_string(options_.seed) + " run " + std::to_string(run_) + " stage " +
                 std::to_string(stage_) + "; its actions so far: " + scriptPath_ + " (again: " + replay_ + ")\n");
    WriteRaw("# Monkey run in progress (" + replay_ + ")\n");

    std::ostringstream messages;
    ScriptOptions so;
    so.messages = &messages;
    so.fontPath = options_.fontPath;
    so.firstScene = options_.firstScene;
    RunResult result;
    int logHook = Debug::AddHook([this](LogLevel level, const std::string& m) {
      if (level != LogLevel::Error && !(level == LogLevel::Warning && IsContentWarning(m))) return;
      std::lock_guard lock(errorsMutex_);
      errors_.push_back(m);
    });
    {
      ScriptSession session(so);
      session_ = &session;
      if (std::string why = session.Begin(); !why.empty()) {
        Find(FindingKind::Crash, "cannot start: " + why);
      } else {
        Trace::SetSink([this](const std::string& kind, const std::string& details) { Observe(kind, details); });
        Drive();
        Trace::SetSink({});
      }
      session_ = nullptr;
    }
    result.gameSeconds = Time::unscaledTime();
    // What the game does as everything is destroyed counts too, and so do the saves still
    // being written behind its back: they must be done before the run's folder goes.
    Engine::Reset();
    SaveStore::Flush();
    if (options_.settle) options_.settle();
    Debug::RemoveHook(logHook);
    if (kind_ == FindingKind::None && !errors_.empty())
      Find(FindingKind::Error, "error line as the run ended: " + errors_.front());
    ::close(fd_);
    fd_ = -1;
    result.actions = actions_;
    result.kind = kind_;
    result.message = message_;
    if (kind_ == FindingKind::None && !options_.keepScripts) {
      std::filesystem::remove(scriptPath_);
    } else {
      WriteFinding();
      if (kind_ != FindingKind::None) result.script = scriptPath_;
    }
    return result;
  }

 private:
  std::string Prefix() const { return options_.playOptions.empty() ? "" : options_.playOptions + " "; }

  void WriteRaw(const std::string& text) {
    if (fd_ < 0) return;
    ssize_t ignored = ::write(fd_, text.data(), text.size());
    (void)ignored;
  }

  // The trace tells whether anything is still moving while the input is blocked.
  void Observe(const std::string& kind, const std::string& details) {
    if (kind == "anim" || kind == "tween" || kind == "scene" || kind == "show" || kind == "hide" ||
        (kind == "sound" && details.find(" play ") != std::string::npos))
      lastActivity_ = Time::unscaledTime();
  }

  void Find(FindingKind kind, const std::string& message) {
    if (kind_ != FindingKind::None) return;
    kind_ = kind;
    message_ = message;
  }

  // Runs one line and looks at the game afterwards. False once the run has a finding.
  bool Do(const std::string& line) {
    lines_.push_back(line);
    WriteRaw(line + "\n");
    ScriptLineResult r = session_->Run(line);
    auto trimmed = [](std::string m) {
      while (!m.empty() && m.back() == '\n') m.pop_back();
      return m;
    };
    switch (r.status) {
      case ScriptLineResult::Status::Held: break;
      case ScriptLineResult::Status::Threw: Find(FindingKind::Crash, trimmed(r.message)); return false;
      case ScriptLineResult::Status::MissingState: Find(FindingKind::Error, trimmed(r.message)); return false;
      case ScriptLineResult::Status::BadLine:
      case ScriptLineResult::Status::Failed: Find(FindingKind::Error, trimmed(r.message)); return false;
    }
    {
      std::lock_guard lock(errorsMutex_);
      if (!errors_.empty()) {
        Find(FindingKind::Error, (IsContentWarning(errors_.front()) ? "content warning: " : "error line: ") +
                                     errors_.front());
        return false;
      }
    }
    return Check();
  }

  // The stuck states, measured in game time from the line that started them.
  bool Check() {
    double now = Time::unscaledTime();
    auto b = ScriptHooks::Blocker();
    blocked_ = b && *b && **b;
    if (blocked_) {
      if (!blockedSince_) blockedSince_ = now;
    } else {
      blockedSince_.reset();
    }
    spots_ = FindSpots(rng_);
    if (spots_.empty()) {
      if (!nothingSince_) nothingSince_ = now;
    } else {
      nothingSince_.reset();
    }
    double quiet = now - lastActivity_;
    if (blockedSince_) {
      double held = now - *blockedSince_;
      if ((held >= kStuckSeconds && quiet >= kStuckSeconds) || held >= kBlockedAnywaySeconds) {
        Find(FindingKind::Stuck, "the input blocker has been on for " + Seconds(held) + " s, nothing moving for " +
                                     Seconds(std::min(quiet, held)) + " s" + Where());
        stuckBlocked_ = true;
        return false;
      }
    } else if (nothingSince_) {
      double held = now - *nothingSince_;
      if (held >= kStuckSeconds && quiet >= kStuckSeconds) {
        Find(FindingKind::Stuck, "nothing on screen has reacted for " + Seconds(held) + " s" + Where());
        return false;
      }
    }
    if (Application::quitRequested()) return false;
    return true;
  }

  static std::string Seconds(double s) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(1) << s;
    return o.str();
  }

  static std::string Where() {
    std::string scenes;
    for (Scene* s : SceneManager::loadedScenes()) scenes += (scenes.empty() ? "" : ", ") + s->name();
    return " (scenes: " + (scenes.empty() ? std::string("none") : scenes) + ")";
  }

  void Drive() {
    std::vector<std::string> prelude =
        options_.prelude ? options_.prelude(stage_) : MonkeyStagePrelude(stage_);
    for (auto& line : prelude)
      if (!Do(line)) return;
    while (actions_ < options_.actionsPerRun) {
      ++actions_;
      if (!Act()) return;
    }
    // Some runs end as the player leaves: the game hears it and saves.
    if (rng_.Chance(0.2)) Do("app quit") && Do(Wait(1, 30));
  }

  std::string Wait(int lo, int hi) { return "frames " + std::to_string(rng_.Between(lo, hi)); }

  std::string RandomPoint() {
    return Num(float(rng_.Below(int(Layout::width())))) + " " + Num(float(rng_.Below(int(Layout::height()))));
  }

  std::string SpotText(const Spot& s) { return Num(s.layout.x) + " " + Num(s.layout.y); }

  const Spot& PickSpot() {
    double total = 0;
    for (auto& s : spots_) total += s.weight;
    double at = rng_.Unit() * total;
    for (auto& s : spots_) {
      if (at < s.weight) return s;
      at -= s.weight;
    }
    return spots_.back();
  }

  // One random action: mostly a press on what reacts; while the input is blocked or nothing
  // reacts, mostly waiting for it to come back.
  bool Act() {
    if (blocked_ || spots_.empty()) {
      int pick = rng_.Below(10);
      if (pick < 7) return Do(Wait(30, 300));
      if (pick < 9) return Do("tap-point " + RandomPoint());
    }
    int pick = rng_.Below(100);
    if (pick < 46 && !spots_.empty()) return Do("tap-point " + SpotText(PickSpot()));
    if (pick < 68) {
      auto inv = ScriptHooks::Inventory();
      std::vector<GameObject*> items;
      if (inv)
        for (auto& [id, g] : *inv)
          if (g && g->activeInHierarchy()) items.push_back(g);
      if (!items.empty()) {
        Vector2 from = RoundLayout(CanvasToLayout(ScreenToCanvas(Finger::CentreOnScreen(items[rng_.Below(int(items.size()))]))));
        std::vector<const Spot*> drops;
        for (auto& s : spots_)
          if (s.drop) drops.push_back(&s);
        std::string to;
        int where = rng_.Below(100);
        if (where < 60 && !drops.empty()) to = SpotText(*drops[rng_.Below(int(drops.size()))]);
        else if (where < 85 && !spots_.empty()) to = SpotText(PickSpot());
        else to = RandomPoint();
        return Do("drag-point " + Num(from.x) + " " + Num(from.y) + " " + to);
      }
      if (!spots_.empty()) return Do("tap-point " + SpotText(PickSpot()));
    }
    if (pick < 72) return Do("tap-point " + RandomPoint());
    if (pick < 74) return Do("drag-point " + RandomPoint() + " " + RandomPoint());
    if (pick < 78) return HeldGesture();
    if (pick < 81) {
      static const char* kKeys[] = {"Left", "Right", "Escape", "Enter", "Space"};
      return Do(std::string("key ") + kKeys[rng_.Below(5)]);
    }
    if (pick < 91) {
      int w = rng_.Below(10);
      return Do(w < 6 ? Wait(5, 60) : w < 9 ? Wait(60, 300) : Wait(300, 720));
    }
    if (pick < 94) return Do("app pause true") && Do(Wait(1, 120)) && Do("app pause false");
    if (pick < 97) return Do("app focus false") && Do(Wait(1, 120)) && Do("app focus true");
    networkOn_ = !networkOn_;
    return Do(networkOn_ ? "network on" : "network off");
  }

  // A finger held down: from an item of the bar or anything that reacts, moved about in a few
  // steps with waits, a key, a lifecycle change or a room's arrow on the way, let go somewhere.
  bool HeldGesture() {
    auto target = [&]() -> Vector2 {
      if (!spots_.empty() && rng_.Chance(0.7)) return PickSpot().layout;
      return {float(rng_.Below(int(Layout::width()))), float(rng_.Below(int(Layout::height())))};
    };
    Vector2 at = target();
    if (auto inv = ScriptHooks::Inventory(); inv && !inv->empty() && rng_.Chance(0.6)) {
      GameObject* g = (*inv)[size_t(rng_.Below(int(inv->size())))].second;
      if (g && g->activeInHierarchy())
        at = RoundLayout(CanvasToLayout(ScreenToCanvas(Finger::CentreOnScreen(g))));
    }
    if (!Do("press-point " + Num(at.x) + " " + Num(at.y))) return false;
    for (int leg = rng_.Between(1, 3); leg > 0; --leg) {
      Vector2 to = target();
      int steps = rng_.Between(2, 8);
      for (int i = 1; i <= steps; ++i) {
        Vector2 p = RoundLayout(at + (to - at) * (float(i) / float(steps)));
        if (!Do("move-point " + Num(p.x) + " " + Num(p.y))) return false;
      }
      at = to;
      int pause = rng_.Below(10);
      bool ok = true;
      if (pause < 4) ok = Do(Wait(1, 90));
      else if (pause < 5) ok = Do("key " + std::string(rng_.Chance(0.5) ? "Left" : "Escape"));
      else if (pause < 6) ok = Do("app pause true") && Do(Wait(1, 30)) && Do("app pause false");
      else if (pause < 7) ok = Do("app focus false") && Do("app focus true");
      if (!ok) return false;
    }
    return Do("release-point " + Num(at.x) + " " + Num(at.y));
  }

  void WriteFinding() {
    std::ofstream f(scriptPath_, std::ios::trunc);
    if (kind_ == FindingKind::None) f << "# Monkey run, nothing found\n";
    else f << "# Monkey finding, " << KindName(kind_) << ": " << message_ << "\n";
    f << "# Found by: " << replay_ << "\n";
    f << "# Replay:   kuzaro " << Prefix() << "script " << std::filesystem::path(scriptPath_).filename().string() << "\n";
    for (auto& l : lines_) f << l << "\n";
    // The last line fails while the fault is there, so the script can join the test suite.
    if (stuckBlocked_) f << "expect blocker off\n";
  }

  const MonkeyOptions& options_;
  int run_, stage_;
  Rng rng_;
  ScriptSession* session_ = nullptr;
  std::string scriptPath_, replay_;
  int fd_ = -1;
  std::vector<std::string> lines_;
  int actions_ = 0;
  FindingKind kind_ = FindingKind::None;
  std::string message_;
  bool stuckBlocked_ = false;
  std::mutex errorsMutex_;
  std::vector<std::string> errors_;
  double lastActivity_ = 0;
  std::optional<double> blockedSince_, nothingSince_;
  bool blocked_ = false;
  std::vector<Spot> spots_;
  bool networkOn_ = true;
};

struct StageTally {
  int runs = 0, actions = 0, crashes = 0, errors = 0, stuck = 0;
  double gameSeconds = 0;
};

// A fresh, empty data folder for each run, removed when the run is over (and settled).
class DataFolder {
 public:
  ~DataFolder() { Remove(); }
  bool Make(std::string& why) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kuzaro-monkey-XXXXXX";
    if (!mkdtemp(pattern.data())) {
      why = "cannot make a data folder in " + pattern;
      return false;
    }
    path_ = pattern;
    Application::SetPersistentDataPath(path_);
    return true;
  }
  void Remove() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    path_.clear();
  }

 private:
  std::string path_;
};

}  // namespace

std::vector<int> MonkeyStages() {
  std::vector<int> out;
  for (int id = 1; id <= 99; ++id) {
    std::string file = Application::assetsPath() + "/Resources/Prefabs/Stages/Stage" + TwoDigits(id) + ".json";
    if (std::filesystem::exists(file)) out.push_back(id);
  }
  return out;
}

std::vector<std::string> MonkeyStagePrelude(int stage) {
  if (stage == kFirstStart) return {};
  std::string row = "Top/Canvas/StageList/#" + std::to_string(stage - 1);
  std::vector<std::string> lines = {"save CheckOpening bool true"};
  if (stage > 1) lines.push_back("save ClearStageId int " + std::to_string(stage - 1));
  lines.push_back("until Top/Canvas/StageList active 4");
  lines.push_back("wait 0.2");
  lines.push_back("tap " + row + "/FirstImage");
  lines.push_back("tap " + row + "/SecondImage");
  lines.push_back("until @Stage" + TwoDigits(stage) + "PrefabController active 2");
  return lines;
}

int RunMonkey(const MonkeyOptions& options) {
  std::ostream& out = options.out ? *options.out : std::cout;
  std::vector<int> stages = options.stages.empty() ? MonkeyStages() : options.stages;
  if (stages.empty()) {
    out << "monkey: no stages to play (no Prefabs/Stages/StageNN in " << Application::assetsPath() << ")\n";
    return 2;
  }
  if (options.runs < 1 || options.actionsPerRun < 0) {
    out << "monkey: nothing to play\n";
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(options.findingsDir, ec);

  CrashHandlers crashHandlers;
  std::map<int, StageTally> tally;
  int findings = 0;
  for (int run = 0; run < options.runs; ++run) {
    if (options.onlyRun && run != *options.onlyRun) continue;
    int stage = stages[size_t(run) % stages.size()];
    std::string why;
    DataFolder folder;
    if (!folder.Make(why)) {
      out << "monkey: " << why << "\n";
      return 1;
    }
    MonkeyRun r(options, run, stage);
    RunResult res = r.Play();
    folder.Remove();
    StageTally& t = tally[stage];
    ++t.runs;
    t.actions += res.actions;
    t.gameSeconds += res.gameSeconds;
    if (res.kind == FindingKind::None) continue;
    ++findings;
    if (res.kind == FindingKind::Crash) ++t.crashes;
    if (res.kind == FindingKind::Error) ++t.errors;
    if (res.kind == FindingKind::Stuck) ++t.stuck;
    out << "finding: seed " << options.seed << " run " << run << " stage " << stage << ": " << KindName(res.kind)
        << ": " << res.message << "\n  script: " << res.script << "\n";
  }

  StageTally all;
  out << "stage   runs  actions  crashes  errors  stuck  game-seconds\n";
  auto row = [&](const std::string& label, const StageTally& t) {
    out << std::left << std::setw(6) << label << std::right << std::setw(6) << t.runs << std::setw(9) << t.actions
        << std::setw(9) << t.crashes << std::setw(8) << t.errors << std::setw(7) << t.stuck << std::setw(14)
        << std::fixed << std::setprecision(0) << t.gameSeconds << "\n";
  };
  for (auto& [stage, t] : tally) {
    row(stage == kFirstStart ? "first" : TwoDigits(stage), t);
    all.runs += t.runs;
    all.actions += t.actions;
    all.crashes += t.crashes;
    all.errors += t.errors;
    all.stuck += t.stuck;
    all.gameSeconds += t.gameSeconds;
  }
  row("all", all);
  out << (findings ? std::to_string(findings) + " finding(s)" : std::string("no findings")) << " (seed "
      << options.seed << ")\n";
  return findings ? 1 : 0;
}

}  // namespace kz
