/*
 * Drives the game pause from CorvaneSystem and checks its two effects, the time scale and the
 * pitch of the audio sources. The sources are reached through events in the audio layer, to which
 * the sound component listens. A probe on the same events shows the order of steps: the pause is
 * announced before time stops, and the resume after time runs again. The last test covers the
 * start of the systems on its own, without the engine fixture.
 */
#include <gtest/gtest.h>

#include "framework/lifecycle/CorvaneSystem.h"
#include "framework/lifecycle/SoundPauseComponents.h"
#include "platform/core/Engine.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

namespace {

// Samples the time scale at the moment an event is delivered, because the order of announcing and
// switching cannot be seen once the call has returned.
struct SpeedProbe {
  std::vector<float> atPause, atLive;
  void OnPause(int, const EventParams&) { atPause.push_back(kz::Time::timeScale()); }
  void OnLive(int, const EventParams&) { atLive.push_back(kz::Time::timeScale()); }
};

class SoundPauseTest : public kztest::EngineTest {
 protected:
  SoundPauseTest() : kztest::EngineTest("framework/assets") {}
  void SetUp() override {
    kztest::EngineTest::SetUp();
    kz::GameObject* root = kz::GameObject::Create("Sounds");
    a = root->AddComponent<kz::AudioSource>();
    b = kz::GameObject::Create("Other", root)->AddComponent<kz::AudioSource>();
    pause = root->AddComponent<SoundPauseComponents>();
    // The null in the middle checks that an empty slot is passed over and that the source behind
    // it is still handled.
    pause->CAudiosources = {a, nullptr, b};
    GameEventMgr::Instance().Subscribe(TGlobalEvents::PAUSE_GAME, OnEvent(&probe, &SpeedProbe::OnPause),
                                       TEventLayer::AUDIO_EVT);
    GameEventMgr::Instance().Subscribe(TGlobalEvents::LIVE_GAME, OnEvent(&probe, &SpeedProbe::OnLive),
                                       TEventLayer::AUDIO_EVT);
  }
  void TearDown() override {
    // The pause state and the time scale are static, so a test that ends paused would hand a
    // stopped clock to the next one. The probe is still subscribed here and simply records one
    // more value.
    CorvaneSystem::SetGamePauseActive(false);
    // The probe is a member of the fixture, so it has to leave the bus before the fixture is
    // destroyed.
    GameEventMgr::Instance().Unsubscribe(TGlobalEvents::PAUSE_GAME, OnEvent(&probe, &SpeedProbe::OnPause),
                                         TEventLayer::AUDIO_EVT);
    GameEventMgr::Instance().Unsubscribe(TGlobalEvents::LIVE_GAME, OnEvent(&probe, &SpeedProbe::OnLive),
                                         TEventLayer::AUDIO_EVT);
    kztest::EngineTest::TearDown();
  }
  kz::AudioSource* a = nullptr;
  kz::AudioSource* b = nullptr;
  SoundPauseComponents* pause = nullptr;
  SpeedProbe probe;
};

TEST_F(SoundPauseTest, PauseFreezesTheSourcesAndStopsTimeResumeUndoesBoth) {
  // A pitch other than 1 is needed to tell a release to 1 from a restore of the earlier value.
  a->SetPitch(0.7f);
  CorvaneSystem::SetGamePauseActive(true);
  EXPECT_TRUE(CorvaneSystem::IsGamePause());
  EXPECT_EQ(kz::Time::timeScale(), 0.0f);
  EXPECT_EQ(a->pitch(), 0.0f);
  EXPECT_EQ(b->pitch(), 0.0f);
  EXPECT_TRUE(log.Contains("SoundPauseEvents::SEND_GAME_PAUSE"));
  CorvaneSystem::SetGamePauseActive(false);
  EXPECT_FALSE(CorvaneSystem::IsGamePause());
  EXPECT_EQ(kz::Time::timeScale(), 1.0f);
  EXPECT_EQ(a->pitch(), 1.0f);  // released to 1, not to what it had
  EXPECT_EQ(b->pitch(), 1.0f);
  EXPECT_TRUE(log.Contains("SoundPauseEvents::SEND_GAME_LIVE"));
}

TEST_F(SoundPauseTest, TheSoundsHearOfThePauseBeforeTimeStopsAndOfTheResumeAfterItRuns) {
  kz::Time::SetTimeScale(0.5f);
  CorvaneSystem::SetGamePauseActive(true);
  CorvaneSystem::SetGamePauseActive(false);
  // The probe reads 0.5 and not 0 at the pause because the event goes out first. At the resume it
  // reads 0.5 again because the saved speed is put back before the event.
  EXPECT_EQ(probe.atPause, std::vector<float>{0.5f});
  EXPECT_EQ(probe.atLive, std::vector<float>{0.5f});
  EXPECT_EQ(kz::Time::timeScale(), 0.5f);
}

TEST_F(SoundPauseTest, PausingTwiceStillResumesAtTheSpeedBeforeThePause) {
  CorvaneSystem::SetGamePauseActive(true);
  // The second pause finds the time scale at 0. If it saved that as the speed to return to, the
  // resume would leave time stopped.
  CorvaneSystem::SetGamePauseActive(true);
  CorvaneSystem::SetGamePauseActive(false);
  EXPECT_EQ(kz::Time::timeScale(), 1.0f);
}

TEST_F(SoundPauseTest, ADestroyedComponentNoLongerListens) {
  kz::Object::Destroy(pause);
  // The component goes away with the frame. Without the tick it could still be subscribed when the
  // pause is sent.
  kz::Engine::Tick();
  CorvaneSystem::SetGamePauseActive(true);
  EXPECT_EQ(a->pitch(), 1.0f);
  EXPECT_FALSE(log.Contains("SoundPauseEvents::SEND_GAME_PAUSE"));
}

TEST_F(SoundPauseTest, WithoutSourcesOnlyTheLineIsLogged) {
  pause->CAudiosources.clear();
  // The handler is called directly, so neither the bus nor CorvaneSystem takes part. The source
  // keeps pitch 1 because it is no longer in the list.
  pause->SEND_GAME_PAUSE(0, {});
  EXPECT_EQ(a->pitch(), 1.0f);
  EXPECT_TRUE(log.Contains("SoundPauseEvents::SEND_GAME_PAUSE"));
}

TEST(CorvaneSystemTest, InitAllSystemRunsTheInstalledAnalyticsStart) {
  int started = 0;
  CorvaneSystem::SetAnalyticsInit([&] { ++started; });
  CorvaneSystem::InitAllSystem();
  EXPECT_EQ(started, 1);
  // The installed function refers to the local counter, so it has to be removed before the test
  // returns. Starting without one is allowed and is just logged.
  CorvaneSystem::SetAnalyticsInit(nullptr);
  kztest::LogCapture log;
  CorvaneSystem::InitAllSystem();
  EXPECT_TRUE(log.Contains("[CorvaneSystem]no analytics manager to start"));
}

}  // namespace
