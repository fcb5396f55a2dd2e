#pragma once
// What our desktop ad layers (in place of the AdMob, InMobi and MobGI libraries and the maker's
// native ad SDK) share: the settings that steer them, a clock on which they deliver their
// events on the main loop, the "ad" trace, and the panel they show.
//
// Settings (assets/settings.json, or --set NAME=VALUE for one run):
//   AD_ADAPTER                 "config" (default: the ad configuration asset chooses), "stub",
//                              "cvadsdk", "admob", "inmobi" or "mobgi" (one network for both kinds)
//   AD_SIM_FILL                true (default) | false: whether a load (or a native show) finds an ad
//   AD_SIM_FAIL_LOADS          N (default 0): the first N loads of the run fail, whatever AD_SIM_FILL says
//   AD_SIM_CLOSE_WITHOUT_OPEN  true | false (default): a shown interstitial closes without having
//                              reported that it opened
//   AD_SIM_LOAD_SECONDS        seconds a load takes (default 0.5)
//   AD_SIM_WATCH_SECONDS       a video's countdown before the sponsored panel can be closed (default 5)
//   AD_SIM_INST_SECONDS        the same for an interstitial (default 3)
//   AD_SIM_AUTO_CLOSE          true | false (default): the panel closes itself when the countdown ends
// Nothing here contacts an ad network.
#include <functional>
#include <string>
#include <vector>

namespace AdSim {

struct Options {
  bool fill = true;
  int failLoads = 0;
  bool closeWithoutOpen = false;
  double loadSeconds = 0.5;
  double watchSeconds = 5;
  double instSeconds = 3;
  bool autoClose = false;
};
// Read afresh at every call, so a test or the runner can change them mid-run.
Options Current();

// One load: true when it finds an ad. Each call uses up one of AD_SIM_FAIL_LOADS first.
bool NextLoadFills();
// The failure text of a load that found nothing.
inline constexpr const char* kNoFillMessage = "No fill";

// Runs `work` on the main loop once `seconds` of unscaled time have passed (0: next frame).
// Ad SDKs run beside the game, so their clock ignores the game-time speed.
void After(double seconds, std::function<void()> work);
// Events not yet delivered; dropped by an engine reset.
int PendingEvents();

// "ad" trace line, e.g. "admob inst loaded".
void Trace(const std::string& details);

// What the phone's UnitySendMessage does for a native plug-in: calls `operation` with one string
// on every component of the active object named `objectName` that offers it. False (and a
// warning) when there is no such object.
bool SendMessage(const std::string& objectName, const std::string& operation, const std::string& argument);

// Clears the event queue and the used-up failures (an engine reset does it too).
void Reset();

// A plug-in's event: handlers added with +=, run in the order added. Handlers added or
// removed while it runs take effect from the next Invoke.
template <class... A>
class PluginEvent {
 public:
  using Handler = std::function<void(A...)>;
  PluginEvent& operator+=(Handler h) {
    if (h) handlers_.push_back(std::move(h));
    return *this;
  }
  void Invoke(A... args) const {
    auto copy = handlers_;
    for (auto& h : copy) h(args...);
  }
  void Clear() { handlers_.clear(); }
  size_t size() const { return handlers_.size(); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace AdSim
