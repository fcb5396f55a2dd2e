/*
 * Keeps a queue of delayed work for the simulated ad layers and steers them by settings. After
 * stores work with its due time and, on its first call, registers Deliver to run before each
 * frame's update, plus a wake source for a sleeping window. Deliver takes out what is due by
 * unscaled time and runs it in order. The queue and the count of used-up failures share one
 * process-wide state, which Reset clears.
 */
#include "services/ads/plugins/AdSimulation.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/device/Settings.h"
#include "platform/log/Log.h"
#include "platform/log/Trace.h"
#include "platform/time/Time.h"

namespace AdSim {
namespace {

struct Pending {
  double due;
  // Breaks ties between equal due times, so work due at the same moment runs in the order it was
  // queued.
  long sequence;
  std::function<void()> work;
};

struct State {
  std::vector<Pending> queue;
  long nextSequence = 0;
  int failuresUsed = 0;
  // Reset leaves this set, because registering Deliver a second time would add a second system.
  bool systemAdded = false;
};
State& S() {
  static State s;
  return s;
}

double SecondsSetting(const char* name, double fallback) {
  const std::string text = kz::Settings::Get(name);
  if (text.empty()) return fallback;
  try {
    size_t used = 0;
    double v = std::stod(text, &used);
    // The whole text must be a number from 0 up to but not including 3600: "5s" stops after one
    // character and is refused, as is "-1". Text that is no number makes std::stod throw and ends
    // in the same warning.
    if (used == text.size() && v >= 0 && v < 3600) return v;
  } catch (...) {
  }
  kz::Debug::LogWarning(std::string("[AdSim] ") + name + "=" + text + " is not a number of seconds; using " +
                        std::to_string(fallback));
  return fallback;
}

// Delivers what is due; work queued while delivering waits for the next frame.
void Deliver() {
  auto& s = S();
  if (s.queue.empty()) return;
  const double now = kz::Time::unscaledTime();
  std::vector<Pending> due;
  // Moves waiting work to the front and due work to the back, which is then cut off. The queue is
  // settled before any work runs, so work may call After without disturbing the loop below.
  auto it = std::stable_partition(s.queue.begin(), s.queue.end(), [now](const Pending& p) { return p.due > now; });
  std::move(it, s.queue.end(), std::back_inserter(due));
  s.queue.erase(it, s.queue.end());
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  for (auto& p : due) {
    // Caught for each event, so one that throws does not hold back the others due in this frame.
    try {
      p.work();
    } catch (const std::exception& e) {
      kz::Debug::LogError(std::string("[AdSim] an ad event failed: ") + e.what());
    }
  }
}

const bool gResetHook = (kz::Engine::AddResetHook([] { Reset(); }), true);

}  // namespace

Options Current() {
  Options o;
  o.fill = kz::Settings::GetBool("AD_SIM_FILL", true);
  o.failLoads = std::max(0, kz::Settings::GetInt("AD_SIM_FAIL_LOADS", 0));
  o.closeWithoutOpen = kz::Settings::GetBool("AD_SIM_CLOSE_WITHOUT_OPEN", false);
  o.loadSeconds = SecondsSetting("AD_SIM_LOAD_SECONDS", 0.5);
  o.watchSeconds = SecondsSetting("AD_SIM_WATCH_SECONDS", 5);
  o.instSeconds = SecondsSetting("AD_SIM_INST_SECONDS", 3);
  o.autoClose = kz::Settings::GetBool("AD_SIM_AUTO_CLOSE", false);
  return o;
}

bool NextLoadFills() {
  const Options o = Current();
  auto& s = S();
  // With AD_SIM_FAIL_LOADS at 2 and filling on, successive calls give false, false, true. The
  // setting is read each time, so raising it to 3 later brings one more failure.
  if (s.failuresUsed < o.failLoads) {
    ++s.failuresUsed;
    return false;
  }
  return o.fill;
}

void After(double seconds, std::function<void()> work) {
  auto& s = S();
  if (!s.systemAdded) {
    s.systemAdded = true;
    kz::Engine::AddSystem(kz::FramePhase::PreUpdate, Deliver);
    // A window that sleeps while nothing moves wakes for the next ad event.
    kz::Engine::AddWakeSource([] {
      // An empty queue gives infinity, which asks for no wake-up; overdue work gives 0.
      double next = std::numeric_limits<double>::infinity();
      for (const Pending& p : S().queue) next = std::min(next, p.due - kz::Time::unscaledTime());
      return std::max(next, 0.0);
    });
  }
  // A zero delay still waits for the next frame, as a plug-in's message would.
  const double due = kz::Time::unscaledTime() + std::max(seconds, 1e-9);
  s.queue.push_back({due, s.nextSequence++, std::move(work)});
}

int PendingEvents() { return static_cast<int>(S().queue.size()); }

void Trace(const std::string& details) { kz::Trace::Emit("ad", details); }

bool SendMessage(const std::string& objectName, const std::string& operation, const std::string& argument) {
  kz::GameObject* target = kz::Find(objectName);
  if (!target) {
    kz::Debug::LogWarning("SendMessage " + operation + ": no object named " + objectName);
    return false;
  }
  // Receivers are collected before the first call, since an operation may add or destroy
  // components on the object. Each is checked again just before its turn.
  std::vector<kz::Ptr<kz::Component>> receivers;
  for (auto& c : target->components())
    if (c->type() && c->type()->FindOp(operation) && !c->destroyPending()) receivers.emplace_back(c.get());
  if (receivers.empty()) {
    kz::Debug::LogWarning("SendMessage " + operation + " has no receiver on " + objectName);
    return false;
  }
  for (auto& r : receivers)
    if (r) kz::Registry::Call(r.get(), operation, argument);
  return true;
}

void Reset() {
  auto& s = S();
  s.queue.clear();
  s.failuresUsed = 0;
}

}  // namespace AdSim
