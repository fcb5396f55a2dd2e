#pragma once
// Facts of the device and the run: where data lives, the system language, the platform,
// network reachability, the screen, opening links, quitting. Front ends set them from the
// command line; tests set them directly.
#include <functional>
#include <string>

namespace kz {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

namespace Application {
// The persistent data directory: --data-dir, else $KUZARO_DATA_DIR, else $XDG_DATA_HOME/kuzaro,
// else ~/.local/share/kuzaro. Created on first use.
const std::string& persistentDataPath();
void SetPersistentDataPath(const std::string& dir);

// The assets folder (the one that holds Scenes/ and Resources/).
const std::string& assetsPath();
void SetAssetsPath(const std::string& dir);

// What the device reports, e.g. "ja", "en", "zh-Hans", "zh-Hant" (BCP-47-like tags).
const std::string& systemLanguage();
void SetSystemLanguage(const std::string& tag);

RuntimePlatform platform();
void SetPlatform(RuntimePlatform p);

NetworkReachability internetReachability();
void SetInternetReachability(NetworkReachability r);

std::string productName();
std::string version();
bool isDebugBuild();

// Opening a link is logged and handed to the installed opener (a window run sets one).
void OpenURL(const std::string& url);
void SetUrlOpener(std::function<void(const std::string&)> opener);

// Asks the front end to end the run after this frame.
void Quit();
bool quitRequested();
void ResetQuitRequest();
}  // namespace Application

namespace Screen {
int width();
int height();
void SetSize(int w, int h);
}  // namespace Screen

}  // namespace kz
