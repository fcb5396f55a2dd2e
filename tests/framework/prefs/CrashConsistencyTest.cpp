// Killing the game at a random moment while it saves (progress through SaveStore, settings
// through the settings store's file) never leaves a half-written file behind: every file, the
// main one and its previous copy, is either absent or a whole state of some round, progress
// never goes back, and the next start loads what is on disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>

#include "framework/FrameworkTestSupport.h"
#include "framework/prefs/XPlayerPrefs.h"
#include "framework/prefs/XPlayerPrefsSaveModel.h"
#include "platform/storage/SaveStore.h"
#include "support/CrashState.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned kSeed = 20261224;
constexpr int kRounds = 40;
constexpr int kLongestWaitMicros = 20000;

// What one file on disk holds.
struct FileState {
  bool exists = false;
  std::optional<long> round;  // set when the file is a whole state
};

FileState ProgressFile(const std::string& file) {
  FileState s;
  std::error_code ec;
  s.exists = fs::exists(file, ec);
  if (!s.exists) return s;
  nlohmann::json j = nlohmann::json::parse(fwtest::ReadText(file), nullptr, false);
  if (j.is_object() && j.contains("progress") && j["progress"].is_object() &&
      j["progress"].value("type", "") == "string" && j["progress"].contains("value") &&
      j["progress"]["value"].is_string())
    s.round = crashstate::Round(j["progress"]["value"].get<std::string>());
  return s;
}

// Read by the settings store's own loader, from a copy so the real folder stays as it is.
FileState SettingsFile(const std::string& file, const fwtest::ScratchDir& scratch) {
  FileState s;
  std::error_code ec;
  s.exists = fs::exists(file, ec);
  if (!s.exists) return s;
  const std::string copy = scratch.File(XPlayerPrefs::SaveFileName);
  fs::remove(copy + ".damaged", ec);
  fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec);
  XPlayerPrefsSaveModel model;
  model.LoadFromData(scratch.path(), XPlayerPrefs::SaveFileName);
  if (model.IsLoaded() || !model.HasKey("progress")) return s;  // IsLoaded: present but unusable
  auto n = crashstate::Round(model.GetString("progress", ""));
  if (n && model.GetInt("round", -1) == *n) s.round = n;
  return s;
}

// Starts the helper; returns its pid, with its first line ("loaded P S") read. `rounds` >= 0:
// it saves that many rounds and ends by itself.
pid_t StartSaver(const std::string& dir, long& progress, long& settings, long rounds = -1) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    const std::string n = std::to_string(rounds);
    if (rounds >= 0) ::execl(KUZARO_CRASH_SAVER, "crash_saver", dir.c_str(), n.c_str(), static_cast<char*>(nullptr));
    else ::execl(KUZARO_CRASH_SAVER, "crash_saver", dir.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  // Log lines of the loads may come first.
  std::string line;
  progress = settings = -2;
  for (char c; ::read(fds[0], &c, 1) == 1;) {
    if (c != '\n') {
      line += c;
      continue;
    }
    if (std::sscanf(line.c_str(), "loaded %ld %ld", &progress, &settings) == 2) break;
    line.clear();
  }
  ::close(fds[0]);
  return pid;
}

TEST(CrashConsistencyTest, KilledWhileSavingLeavesWholeFilesThatTheNextStartLoads) {
  std::printf("crash consistency: seed %u, %d rounds\n", kSeed, kRounds);
  std::mt19937 rng(kSeed);
  std::uniform_int_distribution<int> wait(0, kLongestWaitMicros);
  fwtest::ScratchDataDir data;
  fwtest::ScratchDir scratch;
  kz::SaveStore::Reload();
  const std::string progressFile = data.File("save.json");
  const std::string settingsFile = data.File(XPlayerPrefs::SaveFileName);

  int kills = 0, damaged = 0, leftOverTemps = 0;
  long lastProgress = -1, lastSettings = -1;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // What the next start must load: the main file, or its copy when the main one is not there.
    const FileState progressMain = ProgressFile(progressFile);
    const FileState settingsMain = SettingsFile(settingsFile, scratch);
    const long expectProgress = progressMain.exists ? progressMain.round.value_or(-3)
                                                    : ProgressFile(progressFile + ".bak").round.value_or(-1);
    const long expectSettings = settingsMain.exists ? settingsMain.round.value_or(-3) : -1;

    long loadedProgress = -2, loadedSettings = -2;
    const pid_t pid = StartSaver(data.path(), loadedProgress, loadedSettings);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(loadedProgress, expectProgress);
    EXPECT_EQ(loadedSettings, expectSettings);

    ::usleep(static_cast<useconds_t>(wait(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the helper ended by itself, status " << status;
    ++kills;

    for (const char* temp : {"save.json.tmp", "save.json.bak.tmp", "xplayerprefs.sav.tmp", "xplayerprefs.sav.bak.tmp"})
      leftOverTemps += fs::exists(data.File(temp));
    const FileState progressNow = ProgressFile(progressFile);
    const FileState progressBak = ProgressFile(progressFile + ".bak");
    const FileState settingsNow = SettingsFile(settingsFile, scratch);
    const FileState settingsBak = SettingsFile(settingsFile + ".bak", scratch);
    for (const auto& [name, s] : {std::pair{"save.json", progressNow}, std::pair{"save.json.bak", progressBak},
                                  std::pair{"xplayerprefs.sav", settingsNow},
                                  std::pair{"xplayerprefs.sav.bak", settingsBak}}) {
      if (s.exists && !s.round) {
        ++damaged;
        ADD_FAILURE() << name << " is not a whole state after the kill";
      }
    }
    // Progress never goes back, and the previous copy is never newer than the file (the same when the kill came between the two).
    if (progressNow.round) {
      EXPECT_GE(*progressNow.round, lastProgress);
      lastProgress = *progressNow.round;
      if (progressBak.round) EXPECT_LE(*progressBak.round, *progressNow.round);
    }
    if (settingsNow.round) {
      EXPECT_GE(*settingsNow.round, lastSettings);
      lastSettings = *settingsNow.round;
      if (settingsBak.round) EXPECT_LE(*settingsBak.round, *settingsNow.round);
    }
  }
  EXPECT_FALSE(fs::exists(data.File("save.json.damaged")));
  EXPECT_FALSE(fs::exists(data.File("xplayerprefs.sav.damaged")));
  std::printf("crash consistency: %d kills, %d damaged files, %d left-over temporary files, last rounds %ld/%ld\n",
              kills, damaged, leftOverTemps, lastProgress, lastSettings);
  EXPECT_EQ(kills, kRounds);
  EXPECT_EQ(damaged, 0);
  // The helper got through saves in the time it was given: the kills hit a running save loop.
  EXPECT_GT(lastProgress, 0);

  // The next start in this process reads the same.
  kz::SaveStore::Reload();
  auto progress = kz::SaveStore::LoadString("progress");
  ASSERT_TRUE(progress.has_value());
  EXPECT_EQ(crashstate::Round(*progress), lastProgress);
  kz::SaveStore::Reload();
  XPlayerPrefsSaveModel settings;
  settings.LoadFromData(data.path(), XPlayerPrefs::SaveFileName);
  EXPECT_FALSE(settings.IsLoaded());
  EXPECT_EQ(settings.GetInt("round", -1), lastSettings);
  EXPECT_EQ(crashstate::Round(settings.GetString("progress", "")), lastSettings);
}

}  // namespace

// Both stores write in the background; a run that ends right after its last saves, without
// waiting for them, still leaves them on disk, and the next start loads them.
TEST(CrashConsistencyTest, SavesStillQueuedWhenTheProcessEndsReachTheDisk) {
  fwtest::ScratchDataDir data;
  fwtest::ScratchDir scratch;
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    long progress = -2, settings = -2;
    const pid_t pid = StartSaver(data.path(), progress, settings, 30);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    // What this run loaded is what the one before it saved last.
    const long expected = run == 0 ? -1 : 30L * run - 1;
    EXPECT_EQ(progress, expected);
    EXPECT_EQ(settings, expected);
    EXPECT_EQ(ProgressFile(data.File("save.json")).round, 30L * (run + 1) - 1);
    EXPECT_EQ(SettingsFile(data.File(XPlayerPrefs::SaveFileName), scratch).round, 30L * (run + 1) - 1);
    for (const char* temp : {"save.json.tmp", "save.json.bak.tmp", "xplayerprefs.sav.tmp", "xplayerprefs.sav.bak.tmp"})
      EXPECT_FALSE(fs::exists(data.File(temp))) << temp;
  }
}
