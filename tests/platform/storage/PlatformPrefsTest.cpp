// The platform preference store (platform/storage/PlatformPrefs.h) that keeps "player-uuid".
#include "platform/storage/PlatformPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/FrameworkTestSupport.h"
#include "support/EngineFixture.h"

namespace {

// The store keeps its values in static state that outlives a test, so the fixture reloads it on
// both sides of each one. The members are built before SetUp and destroyed after TearDown, so both
// reloads run while the scratch directory object exists.
class PlatformPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { kz::PlatformPrefs::Reload(); }
  void TearDown() override { kz::PlatformPrefs::Reload(); }
  std::string Main() const { return data.File("platformprefs.json"); }
  fwtest::ScratchDataDir data;
  kztest::LogCapture log;
};

TEST_F(PlatformPrefsTest, ValuesSurviveARestartOnlyWhenSaved) {
  kz::PlatformPrefs::SetString("player-uuid", "player0123");
  kz::PlatformPrefs::SetInt("n", 4);
  kz::PlatformPrefs::SetFloat("f", 0.5f);
  EXPECT_EQ(kz::PlatformPrefs::GetString("player-uuid"), "player0123");
  // Reload stands in for a restart: values set but not saved exist only in memory and are dropped
  // here.
  kz::PlatformPrefs::Reload();
  EXPECT_FALSE(kz::PlatformPrefs::HasKey("player-uuid"));
  kz::PlatformPrefs::SetString("player-uuid", "player0123");
  kz::PlatformPrefs::SetInt("n", 4);
  kz::PlatformPrefs::SetFloat("f", 0.5f);
  // The reads after the next reload mean nothing if this write failed, so the test stops here in
  // that case.
  ASSERT_TRUE(kz::PlatformPrefs::Save());
  kz::PlatformPrefs::Reload();
  EXPECT_EQ(kz::PlatformPrefs::GetString("player-uuid"), "player0123");
  EXPECT_EQ(kz::PlatformPrefs::GetInt("n"), 4);
  EXPECT_EQ(kz::PlatformPrefs::GetFloat("f"), 0.5f);
  EXPECT_EQ(kz::PlatformPrefs::GetInt("player-uuid", -1), -1);  // another kind reads as the default
  EXPECT_EQ(kz::PlatformPrefs::FilePath(), Main());
  EXPECT_FALSE(std::filesystem::exists(Main() + ".tmp"));
}

TEST_F(PlatformPrefsTest, TheSecondSaveKeepsThePreviousGoodFileAsBackup) {
  kz::PlatformPrefs::SetString("k", "one");
  kz::PlatformPrefs::Save();
  // The first save finds no earlier file to keep, so a backup appears only from the second one on.
  EXPECT_FALSE(std::filesystem::exists(Main() + ".bak"));
  kz::PlatformPrefs::SetString("k", "two");
  kz::PlatformPrefs::Save();
  EXPECT_NE(fwtest::ReadText(Main() + ".bak").find("one"), std::string::npos);
  EXPECT_NE(fwtest::ReadText(Main()).find("two"), std::string::npos);
}

TEST_F(PlatformPrefsTest, ADamagedFileIsLoggedAndTheBackupRead) {
  kz::PlatformPrefs::SetString("k", "one");
  kz::PlatformPrefs::Save();
  kz::PlatformPrefs::SetString("k", "two");
  kz::PlatformPrefs::Save();
  fwtest::WriteText(Main(), "{\"k\": \"tw");  // cut short
  kz::PlatformPrefs::Reload();
  // The main file held "two" and the backup "one", so reading "one" shows that the value came from
  // the backup.
  EXPECT_EQ(kz::PlatformPrefs::GetString("k"), "one");
  EXPECT_TRUE(log.Contains("[PlatformPrefs] damaged preference file"));
  // Saving over the damaged file keeps the good backup.
  kz::PlatformPrefs::SetString("k", "three");
  kz::PlatformPrefs::Save();
  // An ordinary save turns the current main file into the backup. Doing that with the cut text
  // would destroy the only good copy, so "one" must still be there.
  EXPECT_NE(fwtest::ReadText(Main() + ".bak").find("one"), std::string::npos);
  kz::PlatformPrefs::Reload();
  EXPECT_EQ(kz::PlatformPrefs::GetString("k"), "three");
}

TEST_F(PlatformPrefsTest, AMissingFileWithABackupReadsTheBackup) {
  kz::PlatformPrefs::SetString("k", "one");
  kz::PlatformPrefs::Save();
  // Saving the same value again is what creates the backup, since the first save leaves none.
  kz::PlatformPrefs::Save();
  std::filesystem::remove(Main());  // as after a crash between the two renames
  kz::PlatformPrefs::Reload();
  EXPECT_EQ(kz::PlatformPrefs::GetString("k"), "one");
}

TEST_F(PlatformPrefsTest, NothingUsableStartsEmpty) {
  // This is valid JSON but not an object of keys, so it is refused for its shape, while the backup
  // text does not parse at all.
  fwtest::WriteText(Main(), "[1, 2]");
  fwtest::WriteText(Main() + ".bak", "nope");
  kz::PlatformPrefs::Reload();
  EXPECT_FALSE(kz::PlatformPrefs::HasKey("k"));
  EXPECT_TRUE(log.Contains("[PlatformPrefs] no usable backup"));
  kz::PlatformPrefs::SetInt("k", 1);
  // Starting empty must leave the store writable, even with two unusable files on disk.
  EXPECT_TRUE(kz::PlatformPrefs::Save());
  kz::PlatformPrefs::DeleteAll();
  EXPECT_FALSE(kz::PlatformPrefs::HasKey("k"));
}

}  // namespace
