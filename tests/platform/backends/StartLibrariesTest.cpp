// What a start loads: libcurl, libcrypto and SDL_mixer are opened when first needed, so neither
// `kuzaro --version` nor a one-frame script loads libcurl or SDL_mixer (the game hashes its device
// id in the first frame, which opens libcrypto then; a headless run has no sound device). The
// dynamic loader's own report (LD_DEBUG=libs) is read.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/KuzaroBinary.h"

namespace {

// The libraries of `names` that the run's loader report shows being initialised.
std::vector<std::string> Loaded(const kztest::RunResult& run, const std::vector<std::string>& names) {
  std::vector<std::string> found;
  for (const std::string& name : names) {
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
      const auto at = line.find("calling init: ");
      if (at != std::string::npos && line.size() > name.size() && line.ends_with("/" + name)) {
        found.push_back(name);
        break;
      }
    }
  }
  return found;
}

TEST(StartLibraries, VersionAndAOneFrameScriptLeaveTheNetworkAndSoundLibrariesUnloaded) {
  kztest::TempDir dir("kuzaro-start-libs");
  const std::string env = "env -u KUZARO_DATA_DIR -u KUZARO_ASSETS_DIR LD_DEBUG=libs XDG_DATA_HOME=" +
                          kztest::Quote((dir.path() / "xdg-data").string()) +
                          " XDG_CONFIG_HOME=" + kztest::Quote((dir.path() / "xdg-config").string());
  const std::string script = (dir.path() / "one.txt").string();
  std::ofstream(script) << "frames 1\n";

  const kztest::RunResult version = kztest::RunKuzaro("--version", env);
  ASSERT_EQ(version.code, 0) << version.output;
  // The report is there at all: the C++ runtime is always loaded.
  ASSERT_EQ(Loaded(version, {"libstdc++.so.6"}), std::vector<std::string>{"libstdc++.so.6"}) << version.output;
  EXPECT_EQ(Loaded(version, {"libcurl.so.4", "libcrypto.so.3", "libssl.so.3", "libSDL2_mixer-2.0.so.0"}),
            std::vector<std::string>{});

  const kztest::RunResult frame = kztest::RunKuzaro("script " + kztest::Quote(script), env);
  ASSERT_EQ(frame.code, 0) << frame.output;
  EXPECT_EQ(Loaded(frame, {"libcurl.so.4", "libssl.so.3", "libSDL2_mixer-2.0.so.0", "libfluidsynth.so.3"}),
            std::vector<std::string>{});
}

}  // namespace
