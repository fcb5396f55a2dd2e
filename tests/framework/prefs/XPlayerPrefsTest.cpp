// The store as the game uses it: one file per process, case-insensitive keys, background saves.
#include "framework/prefs/XPlayerPrefs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/FrameworkTestSupport.h"
#include "framework/prefs/XPlayerPrefsAppListener.h"
#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

namespace {

// Drives the static preference store through its public calls and compares the outcome with the
// bytes on disk, with separately built save models and with a Python tool for the same format. The
// usual path is to set values, call Save, which queues a background write, and call
// WaitForPendingWrites before looking at the file. Restart drops what is in memory, so the next
// access loads from disk. The store is static and outlives a test, so the fixture unloads it
// before and after each one. Captured log lines show whether a write completed or failed.
class XPlayerPrefsTest : public kztest::EngineTest {
 protected:
  XPlayerPrefsTest() : kztest::EngineTest("framework/assets") {}
  void SetUp() override {
    kztest::EngineTest::SetUp();
    // Drops what an earlier test left in memory, so the first access in the test body loads from
    // this test's own directory.
    XPlayerPrefs::Unload();
  }
  void TearDown() override {
    XPlayerPrefs::Unload();
    kztest::EngineTest::TearDown();
  }
  // What the next run of the program sees.
  void Restart() {
    // With the store unloaded and the engine reset, a value read afterwards can only come from the
    // file. Some tests call this straight after Save without waiting, so the reload has to see a
    // write that was still queued.
    XPlayerPrefs::Unload();
    kz::Engine::Reset();
  }
  std::string SavePath() const { return data.File("xplayerprefs.sav"); }
  // Compares whole lines, not parts of them; each match adds 1, and no match gives 0.
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : log.Lines()) n += l == line;
    return n;
  }
  fwtest::ScratchDataDir data;
};

TEST_F(XPlayerPrefsTest, PathsAndInitOnce) {
  EXPECT_EQ(XPlayerPrefs::GetSaveDirectory(), data.path());
  EXPECT_EQ(XPlayerPrefs::GetSavePath(), SavePath());
  // Asking for the paths must not load the store by itself.
  EXPECT_FALSE(XPlayerPrefs::IsLoaded());
  XPlayerPrefs::SetInt("a", 1);
  XPlayerPrefs::Save();
  Restart();
  EXPECT_EQ(XPlayerPrefs::GetInt("a"), 1);  // the first use loads
  EXPECT_TRUE(XPlayerPrefs::IsLoaded());
  // Puts 99 in the file behind the store's back. If Init read the file again, the last check would
  // see 99 in place of 1.
  XPlayerPrefsSaveModel other;
  other.SetInt("a", 99);
  fwtest::WriteBytes(SavePath(), other.FileImage());
  XPlayerPrefs::Init();  // already loaded: the file is not read again
  EXPECT_EQ(XPlayerPrefs::GetInt("a"), 1);
}

TEST_F(XPlayerPrefsTest, FirstUseCreatesTheAppListener) {
  EXPECT_EQ(XPlayerPrefsAppListener::ExistingInstance(), nullptr);
  // Even a lookup that finds nothing counts as first use and brings the listener into being.
  XPlayerPrefs::HasKey("x");
  ASSERT_NE(XPlayerPrefsAppListener::ExistingInstance(), nullptr);
  EXPECT_EQ(XPlayerPrefsAppListener::ExistingInstance()->gameObject()->name(), "[Singleton]XPlayerPrefsAppListener");
}

TEST_F(XPlayerPrefsTest, KeysIgnoreLetterCase) {
  XPlayerPrefs::SetInt("AppStart_Times", 3);
  EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES"), 3);
  // The default of -1 differs from the stored 3, so a missed lookup could not pass for a hit.
  EXPECT_EQ(XPlayerPrefs::GetInt("appstart_times", -1), 3);
  EXPECT_TRUE(XPlayerPrefs::HasKey("aPpStArT_tImEs"));
  // Ä and ä are two bytes each in UTF-8, so folding only the ASCII letters would miss this key.
  XPlayerPrefs::SetString("Ärger", "v");
  EXPECT_EQ(XPlayerPrefs::GetString("äRGER"), "v");
}

TEST_F(XPlayerPrefsTest, KindsAreKeptApartUnderOneKey) {
  // Each kind has a pool of its own, so three values live under one key and none overwrites
  // another. A single DeleteKey must then clear the key from all of the pools used here, again
  // without regard to case.
  XPlayerPrefs::SetInt("k", 5);
  XPlayerPrefs::SetString("K", "five");
  XPlayerPrefs::SetVector2("k", {1, 2});
  EXPECT_EQ(XPlayerPrefs::GetInt("k"), 5);
  EXPECT_EQ(XPlayerPrefs::GetString("k"), "five");
  // The int 5 under the same key must not be converted to a float; with nothing in the float pool
  // the default comes back.
  EXPECT_EQ(XPlayerPrefs::GetFloat("k", 0.5f), 0.5f);
  XPlayerPrefs::DeleteKey("K");
  EXPECT_FALSE(XPlayerPrefs::HasKey("k"));
  EXPECT_EQ(XPlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(XPlayerPrefs::GetString("k", "none"), "none");
  EXPECT_EQ(XPlayerPrefs::GetVector2("k"), kz::Vector2(0, 0));
}

TEST_F(XPlayerPrefsTest, DefaultsAndTheVector3PoolWithoutADefault) {
  EXPECT_EQ(XPlayerPrefs::GetInt("none"), 0);
  EXPECT_EQ(XPlayerPrefs::GetFloat("none"), 0.0f);
  EXPECT_EQ(XPlayerPrefs::GetString("none"), "");
  XPlayerPrefs::SetVector2("v", {4, 5});  // another pool: not a 3-component value
  EXPECT_EQ(XPlayerPrefs::GetVector3("v"), kz::Vector3(0, 0, 0));
  EXPECT_EQ(XPlayerPrefs::GetVector3("v", {1, 1, 1}), kz::Vector3(1, 1, 1));
  EXPECT_TRUE(XPlayerPrefs::TrySetVector3("v", {7, 8, 9}));
  EXPECT_EQ(XPlayerPrefs::GetVector3("v"), kz::Vector3(7, 8, 9));
  EXPECT_TRUE(XPlayerPrefs::Model().GetBool("nothing", true));
  EXPECT_TRUE(XPlayerPrefs::TrySetBool("b", true));
  // The default is the opposite of the stored value, so a lookup that missed "b" because of its
  // case would return false and fail.
  EXPECT_TRUE(XPlayerPrefs::Model().GetBool("B", false));
}

TEST_F(XPlayerPrefsTest, EveryKindSurvivesARestart) {
  XPlayerPrefs::SetInt("i", -12);
  // 0.25 and 1.5 have exact binary forms, so plain equality is a fair test after the trip through
  // the file.
  XPlayerPrefs::SetFloat("f", 0.25f);
  XPlayerPrefs::SetBool("b", true);
  XPlayerPrefs::SetString("s", "text");
  XPlayerPrefs::SetVector2("v2", {1, 2});
  XPlayerPrefs::SetVector3("v3", {1.5f, -2, 3});
  XPlayerPrefs::Save();
  Restart();
  EXPECT_EQ(XPlayerPrefs::GetInt("i"), -12);
  EXPECT_EQ(XPlayerPrefs::GetFloat("f"), 0.25f);
  EXPECT_TRUE(XPlayerPrefs::Model().GetBool("b", false));
  EXPECT_EQ(XPlayerPrefs::GetString("s"), "text");
  EXPECT_EQ(XPlayerPrefs::GetVector2("v2"), kz::Vector2(1, 2));
  EXPECT_EQ(XPlayerPrefs::GetVector3("v3"), kz::Vector3(1.5f, -2, 3));
}

TEST_F(XPlayerPrefsTest, SaveWritesInTheBackgroundAndLogsCompletion) {
  XPlayerPrefs::SetInt("APPSTART_TIMES", 1);
  XPlayerPrefs::Save();
  // Save returns before the file is written. Without this wait the log count and the bytes below
  // would depend on timing.
  XPlayerPrefsSaveModel::WaitForPendingWrites();
  EXPECT_EQ(Count("XPlayerPref Data saved."), 1);
  // A second model given the same single value yields the full expected image, so the file is
  // compared byte for byte.
  XPlayerPrefsSaveModel expected;
  expected.SetInt("APPSTART_TIMES", 1);
  EXPECT_EQ(fwtest::ReadBytes(SavePath()), expected.FileImage());
  // The model keeps directory and file name apart: savePath() is the directory alone.
  EXPECT_EQ(XPlayerPrefs::Model().savePath(), data.path());
  EXPECT_EQ(XPlayerPrefs::Model().saveName(), "xplayerprefs.sav");
  // The write goes through a file with the suffix .tmp, which must be gone once the save is
  // complete.
  EXPECT_FALSE(std::filesystem::exists(SavePath() + ".tmp"));
}

TEST_F(XPlayerPrefsTest, SavesLandInTheOrderTheyWereMadeAndSnapshotTheCallersState) {
  // The value changes again while earlier writes may still be queued, so each save needs its own
  // copy of the state. Writes out of order could leave 19 in the file, and a write that read the
  // live store could leave 999.
  for (int i = 1; i <= 20; ++i) {
    XPlayerPrefs::SetInt("n", i);
    XPlayerPrefs::Save();
  }
  XPlayerPrefs::SetInt("n", 999);  // after the last save: not in the file
  XPlayerPrefsSaveModel::WaitForPendingWrites();
  // Twenty saves give twenty completion lines, so queued saves are not merged into one.
  EXPECT_EQ(Count("XPlayerPref Data saved."), 20);
  XPlayerPrefsSaveModel onDisk;
  onDisk.LoadFromData(data.path(), "xplayerprefs.sav");
  EXPECT_EQ(onDisk.GetInt("n", 0), 20);
}

TEST_F(XPlayerPrefsTest, DeleteAllWritesAnEmptyStoreAtOnce) {
  XPlayerPrefs::SetInt("k", 1);
  XPlayerPrefs::Save();
  // No Save follows: DeleteAll writes by itself, and its empty image must land after the queued
  // one that still holds k.
  XPlayerPrefs::DeleteAll();
  XPlayerPrefsSaveModel::WaitForPendingWrites();
  EXPECT_EQ(fwtest::ReadBytes(SavePath()), XPlayerPrefsSaveModel().FileImage());
  // The comparison above would still pass if both sides changed together; the fixed byte count
  // pins the empty image on its own.
  EXPECT_EQ(fwtest::ReadBytes(SavePath()).size(), 123u);
}

TEST_F(XPlayerPrefsTest, IsLoadedIsWrittenTrueOnlyAfterFindingAnUnusableFile) {
  // Only puts a good file in place for the restart to find.
  XPlayerPrefs::Save();
  XPlayerPrefsSaveModel::WaitForPendingWrites();
  Restart();
  XPlayerPrefs::Save();  // a good file was found
  XPlayerPrefsSaveModel::WaitForPendingWrites();
  EXPECT_NE(fwtest::ReadText(SavePath()).find(R"("IsLoaded":false)"), std::string::npos);

  // This text is no valid save image. Loading must survive it, and the next save then records the
  // find by writing true.
  fwtest::WriteText(SavePath(), "garbage that is long enough");
  Restart();
  XPlayerPrefs::Save();
  XPlayerPrefsSaveModel::WaitForPendingWrites();
  EXPECT_NE(fwtest::ReadText(SavePath()).find(R"("IsLoaded":true)"), std::string::npos);
}

TEST_F(XPlayerPrefsTest, AFailedWriteKeepsTheOldFileAndSkipsTheCompletion) {
  XPlayerPrefs::SetInt("k", 1);
  XPlayerPrefs::Save();
  XPlayerPrefsSaveModel::WaitForPendingWrites();
  const auto good = fwtest::ReadBytes(SavePath());
  // Removes the completion line of the first save, so the zero counted below speaks only of the
  // failing one.
  log.Clear();
  // The temporary file cannot be made: the write fails as a full disk would.
  std::filesystem::create_directory(SavePath() + ".tmp");
  XPlayerPrefs::SetInt("k", 2);
  XPlayerPrefs::Save();
  XPlayerPrefsSaveModel::WaitForPendingWrites();
  EXPECT_EQ(Count("XPlayerPref Data saved."), 0);
  bool logged = false;
  // rfind with position 0 can match only at the start of the line, which makes it a prefix test;
  // the error text that follows is left open.
  for (const auto& l : log.Lines()) logged |= l.rfind("[XPlayerPrefs]Save failed: ", 0) == 0;
  EXPECT_TRUE(logged);
  EXPECT_EQ(fwtest::ReadBytes(SavePath()), good);
}

TEST_F(XPlayerPrefsTest, ASaveDirectoryThatCannotBeMadeIsLogged) {
  const std::string blocked = data.File("blocked");
  fwtest::WriteText(blocked, "a file where the directory should be");
  XPlayerPrefsSaveModel model;
  bool completed = false;
  // "blocked" is a regular file, so no directory can be made beneath it. The callback writes to a
  // local variable by reference, so the wait below must come before that variable is read or goes
  // out of scope.
  model.Save(blocked + "/sub", "xplayerprefs.sav", [&] { completed = true; });
  XPlayerPrefsSaveModel::WaitForPendingWrites();
  EXPECT_FALSE(completed);
  EXPECT_TRUE(log.Contains("[XPlayerPrefs]Save failed: "));
}

TEST_F(XPlayerPrefsTest, TheSaveDirectoryIsCreatedWhenMissing) {
  XPlayerPrefsSaveModel model;
  model.SetInt("k", 3);
  bool completed = false;
  // Two levels are missing here, "new" and "dir" inside it, and both have to be created.
  model.Save(data.File("new/dir"), "xplayerprefs.sav", [&] { completed = true; });
  XPlayerPrefsSaveModel::WaitForPendingWrites();
  EXPECT_TRUE(completed);
  XPlayerPrefsSaveModel back;
  back.LoadFromData(data.File("new/dir"), "xplayerprefs.sav");
  EXPECT_EQ(back.GetInt("k", 0), 3);
}

// ---- an independent implementation ----------------------------------------------------------
std::string Tool() { return std::string(KUZARO_TEST_FIXTURES) + "/framework/prefs/xplayerprefs_tool.py"; }

bool HavePython() { return std::system("python3 -c pass >/dev/null 2>&1") == 0; }

// Returns what the command prints to standard output. `status` gets the wait status from pclose,
// which is 0 only if the command exited with 0, or -1 if the pipe could not be opened.
std::string RunCommand(const std::string& command, int& status) {
  std::string out;
  // The deleter closes the pipe if appending to `out` throws.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) {
    status = -1;
    return out;
  }
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe.get())) out.append(buf, n);
  // release() gives up ownership first, so the deleter does not close the same pipe a second time.
  status = ::pclose(pipe.release());
  return out;
}

TEST_F(XPlayerPrefsTest, ReadsAFileWrittenByAnIndependentImplementation) {
  if (!HavePython()) GTEST_SKIP() << "python3 is not available";
  int status = 0;
  RunCommand("python3 '" + Tool() + "' write '" + SavePath() + "'", status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(XPlayerPrefs::GetInt("appstart_times"), 5);
  EXPECT_EQ(XPlayerPrefs::GetInt("NEGATIVE"), INT32_MIN);
  EXPECT_EQ(XPlayerPrefs::GetString("名前"), "Kuzaro \"q\"\né");
  EXPECT_EQ(XPlayerPrefs::GetFloat("speed"), 0.1f);
  // NaN is not equal to itself, so an equality check could never pass here.
  EXPECT_TRUE(std::isnan(XPlayerPrefs::GetFloat("NotANumber")));
  EXPECT_EQ(XPlayerPrefs::GetFloat("up"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(XPlayerPrefs::GetFloat("down"), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(XPlayerPrefs::Model().GetBool("sound", false));
  EXPECT_EQ(XPlayerPrefs::GetVector2("pos"), kz::Vector2(1.5f, -2));
  EXPECT_EQ(XPlayerPrefs::GetVector3("p3"), kz::Vector3(1, -2.5f, 3.25f));
  EXPECT_FALSE(XPlayerPrefs::Model().IsLoaded());  // a good file, whatever it said of itself
  // The lookup by "p3" succeeded although the member's own name reads "P3": matching ignores case,
  // but the name keeps it.
  EXPECT_EQ(XPlayerPrefs::Model().vector3Pool().Members()[0].name, "P3");
}

TEST_F(XPlayerPrefsTest, WritesAFileThatAnIndependentImplementationReads) {
  if (!HavePython()) GTEST_SKIP() << "python3 is not available";
  XPlayerPrefs::SetString("Name", "é \"quoted\"\n");
  XPlayerPrefs::SetFloat("Speed", 0.1f);
  // One third has no exact float form. The expected text 0.33333334 has just enough digits to read
  // back as the same float.
  XPlayerPrefs::SetFloat("Third", 1.0f / 3.0f);
  // JSON has no number for NaN, so the value is expected as the string "NaN".
  XPlayerPrefs::SetFloat("Nan", std::numeric_limits<float>::quiet_NaN());
  XPlayerPrefs::SetInt("Times", 7);
  XPlayerPrefs::SetBool("On", false);
  XPlayerPrefs::SetVector2("V2", {1, 2});
  XPlayerPrefs::SetVector3("V3", {0.5f, 1e20f, -3});
  XPlayerPrefs::Save();
  XPlayerPrefsSaveModel::WaitForPendingWrites();
  int status = 0;
  const std::string out = RunCommand("python3 '" + Tool() + "' check '" + SavePath() + "'", status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(out,
            R"({"IsLoaded": false, "boolPool": {"On": {"Key": "On", "Value": false}}, )"
            R"("floatPool": {"Nan": {"Key": "Nan", "Value": "NaN"}, "Speed": {"Key": "Speed", "Value": 0.1}, )"
            R"("Third": {"Key": "Third", "Value": 0.33333334}}, "intPool": {"Times": {"Key": "Times", "Value": 7}}, )"
            R"("strPool": {"Name": {"Key": "Name", "Value": "\u00e9 \"quoted\"\n"}}, )"
            R"("vector2Pool": {"V2": {"Key": "V2", "ValueX": 1.0, "ValueY": 2.0}}, )"
            R"("vector3Pool": {"V3": {"Key": "V3", "ValueX": 0.5, "ValueY": 1e+20, "ValueZ": -3.0}}})"
            "\n");
}

}  // namespace
