/*
 * Checks when the listener saves the settings store in answer to application events. The fixture
 * puts one value in a fresh store and ticks the engine once so that the listener is running; each
 * test then sends pause, focus or quit events and looks for the file on disk. Pausing saves only
 * once focus is lost as well, and quitting saves at once.
 */
#include "framework/prefs/XPlayerPrefsAppListener.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/FrameworkTestSupport.h"
#include "framework/prefs/XPlayerPrefs.h"
#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

namespace {

class XPlayerPrefsAppListenerTest : public kztest::EngineTest {
 protected:
  XPlayerPrefsAppListenerTest() : kztest::EngineTest("framework/assets") {}
  void SetUp() override {
    kztest::EngineTest::SetUp();
    // Drops the store an earlier test may have left in memory, so that k is set in a fresh one.
    XPlayerPrefs::Unload();
    XPlayerPrefs::SetInt("k", 1);
    kz::Engine::Tick();  // the listener starts
  }
  void TearDown() override {
    XPlayerPrefs::Unload();
    kztest::EngineTest::TearDown();
  }
  bool Saved() {
    // Saving finishes in the background, so the check waits first; otherwise a missing file could
    // just mean a write still under way.
    XPlayerPrefsSaveModel::WaitForPendingWrites();
    return std::filesystem::exists(data.File("xplayerprefs.sav"));
  }
  fwtest::ScratchDataDir data;
};

TEST_F(XPlayerPrefsAppListenerTest, GoingToTheBackgroundSaves) {
  kz::Engine::SendApplicationPause(true);
  EXPECT_TRUE(log.Contains("[OnApplicationPause]isPause True isFocus False"));
  // A pause alone is not enough: the listener holds isPause True and saves when the focus event
  // completes the pair.
  EXPECT_FALSE(Saved());
  kz::Engine::SendApplicationFocus(false);
  EXPECT_TRUE(log.Contains("[OnApplicationFocus]isPause True isFocus False"));
  EXPECT_TRUE(Saved());
}

TEST_F(XPlayerPrefsAppListenerTest, FocusChangesWithoutAPauseDoNotSave) {
  kz::Engine::SendApplicationFocus(true);
  EXPECT_TRUE(log.Contains("[OnApplicationFocus]isPause False isFocus True"));
  kz::Engine::SendApplicationFocus(false);
  // The mirror case: focus is gone, but isPause is still False.
  EXPECT_FALSE(Saved());
}

TEST_F(XPlayerPrefsAppListenerTest, QuittingSaves) {
  kz::Engine::SendApplicationQuit();
  ASSERT_TRUE(Saved());
  XPlayerPrefsSaveModel back;
  back.LoadFromData(data.path(), "xplayerprefs.sav");
  EXPECT_EQ(back.GetInt("k", 0), 1);
}

TEST_F(XPlayerPrefsAppListenerTest, TheListenerSurvivesSceneChanges) {
  auto* listener = XPlayerPrefsAppListener::ExistingInstance();
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(listener->gameObject()->scene(), kz::SceneManager::survivorsScene());
}

}  // namespace
