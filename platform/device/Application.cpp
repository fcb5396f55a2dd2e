/*
 * Holds the facts of the device and the run in one process-wide AppState, with plain setters for
 * whoever starts the program. The two directories are worked out on first read unless set before,
 * while the other values start from fixed defaults. Quit and OpenURL do not act on the system
 * themselves: one raises a flag to be polled, the other calls an installed function.
 */
#include "platform/device/Application.h"

#include <cstdlib>
#include <filesystem>

#include "platform/log/Log.h"
#include "platform/log/Trace.h"

namespace kz {
namespace {
struct AppState {
  std::string dataPath;
  std::string assets;
  std::string language = "en";
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  NetworkReachability reach = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::function<void(const std::string&)> opener;
  bool quit = false;
  int screenW = 640, screenH = 1136;
};
AppState& S() {
  static AppState s;
  return s;
}
// The first variable that is set and not empty wins; an empty one counts as unset. With none of
// them, data goes to a folder relative to the working directory.
std::string DefaultDataPath() {
  if (const char* env = std::getenv("KUZARO_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/kuzaro";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/kuzaro";
  return "./kuzaro-data";
}
}  // namespace

namespace Application {
const std::string& persistentDataPath() {
  auto& s = S();
  // An empty path means not chosen yet, so setting "" brings the default back on the next read.
  if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
  std::error_code ec;
  // Runs on every call, so a directory removed or changed in between is created again. The error
  // code keeps a failure from throwing; the path is returned either way.
  std::filesystem::create_directories(s.dataPath, ec);
  return s.dataPath;
}
void SetPersistentDataPath(const std::string& dir) { S().dataPath = dir; }

const std::string& assetsPath() {
  auto& s = S();
  if (s.assets.empty()) {
    // The environment is read once and the result kept; later changes to the variable have no
    // effect unless the path is set to empty.
    if (const char* env = std::getenv("KUZARO_ASSETS_DIR"); env && *env) s.assets = env;
    else s.assets = KUZARO_SOURCE_ASSETS;
  }
  return s.assets;
}
void SetAssetsPath(const std::string& dir) { S().assets = dir; }

const std::string& systemLanguage() { return S().language; }
void SetSystemLanguage(const std::string& tag) { S().language = tag; }
RuntimePlatform platform() { return S().platform; }
void SetPlatform(RuntimePlatform p) { S().platform = p; }
NetworkReachability internetReachability() { return S().reach; }
void SetInternetReachability(NetworkReachability r) { S().reach = r; }

std::string productName() { return "Kuzaro"; }
std::string version() { return KUZARO_VERSION; }
bool isDebugBuild() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

void OpenURL(const std::string& url) {
  Debug::Log("OpenURL: " + url);
  Trace::Emit("open-url", url);
  // Without an opener the link is only logged and traced, which is how a run without a window
  // behaves.
  if (S().opener) S().opener(url);
}
void SetUrlOpener(std::function<void(const std::string&)> opener) { S().opener = std::move(opener); }

// The flag stays up until ResetQuitRequest, so a second run in the same process must clear it
// first.
void Quit() { S().quit = true; }
bool quitRequested() { return S().quit; }
void ResetQuitRequest() { S().quit = false; }
}  // namespace Application

namespace Screen {
int width() { return S().screenW; }
int height() { return S().screenH; }
void SetSize(int w, int h) {
  S().screenW = w;
  S().screenH = h;
}
}  // namespace Screen
}  // namespace kz
