// Helper of the crash-consistency test: in the data directory given as its argument it loads
// the progress (SaveStore) and the settings file as a new run of the game would, reports the
// round counters it found on one line ("loaded PROGRESS SETTINGS", -1 for none), then saves
// both, round after round, until it is killed. With a second argument N it makes N rounds of
// saves without waiting for any write and returns from main: what the background writers still
// hold then must reach the disk as the process ends.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/prefs/XPlayerPrefs.h"
#include "framework/prefs/XPlayerPrefsSaveModel.h"
#include "platform/device/Application.h"
#include "platform/storage/SaveStore.h"
#include "support/CrashState.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: crash_saver DATA_DIR [ROUNDS]\n");
    return 2;
  }
  const long rounds = argc == 3 ? std::atol(argv[2]) : -1;
  const std::string dir = argv[1];
  kz::Application::SetPersistentDataPath(dir);
  long progress = -1, settings = -1;
  if (auto text = kz::SaveStore::LoadString("progress"))
    if (auto n = crashstate::Round(*text)) progress = *n;
  XPlayerPrefsSaveModel model;
  model.LoadFromData(dir, XPlayerPrefs::SaveFileName);
  if (model.HasKey("progress")) {
    if (auto n = crashstate::Round(model.GetString("progress", ""));
        n && model.GetInt("round", -1) == *n)
      settings = *n;
  }
  std::printf("loaded %ld %ld\n", progress, settings);
  std::fflush(stdout);
  // The test stops reading here: log lines from now on go nowhere (stderr stays).
  if (int null = ::open("/dev/null", O_WRONLY); null >= 0) ::dup2(null, STDOUT_FILENO);
  const long first = std::max(progress, settings) + 1;
  for (long n = first; rounds < 0 || n < first + rounds; ++n) {
    kz::SaveStore::Save("progress", crashstate::Text(n));
    model.SetInt("round", static_cast<int>(n));
    model.SetString("progress", crashstate::Text(n));
    model.Save(dir, XPlayerPrefs::SaveFileName, {});
    if (rounds < 0) XPlayerPrefsSaveModel::WaitForPendingWrites();
  }
  return 0;
}
