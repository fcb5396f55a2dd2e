// The start-up component: its order, the launch routine with "APPSTART_TIMES", the rating
// prompt on launches 5 to 7, the cap at 100, the refocus note.
#include "services/rating/LentroRec.h"

#include "framework/lifecycle/CVAppState.h"
#include "framework/prefs/XPlayerPrefs.h"
#include "platform/core/Scene.h"
#include "platform/device/Settings.h"
#include "services/ads/GameAdManager.h"
#include "services/analytics/CorvaneTrackerMgr.h"
#include "services/analytics/plugins/TapDB.h"
#include "services/houseads/LentroAdAdc.h"
#include "services/rating/CorvaneAppRate.h"
#include "services/ServicesTestSupport.h"

using namespace svctest;

namespace {

// With a host set and nothing answering there, a launch gets as far as the "houseads panel
// loading" trace, which these tests count. Without a host the panel would not be built and the
// trace could not mark the launch.
class LentroRecTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // A configured house-ads service (nothing answers there): the launch opens its panel.
    kz::Settings::Set(LentroAdAdc::kHostSetting, "http://127.0.0.1:9");
  }
  // The start-up chain runs inside AddComponent: the first test checks its results right after
  // this call, before a frame has run.
  static LentroRec* Launch() {
    kz::GameObject* g = kz::GameObject::Create("LentroRec");
    return g->AddComponent<LentroRec>();
  }
  static int FindObjectsOfTypeCount() { return static_cast<int>(kz::FindObjectsOfType<LentroRec>(true).size()); }
  // Counts whole lines that are equal to the text. log.Contains accepts a part of a line and
  // cannot tell one occurrence from two.
  int Logged(const std::string& text) const {
    int n = 0;
    for (auto& l : log.Lines())
      if (l == text) ++n;
    return n;
  }
};

// Two phases are checked: services that must exist as soon as the component is added, and the
// launch routine two seconds later, which counts the launch and opens the panel.
TEST_F(LentroRecTest, FirstLaunchWithANetworkCountsOneAndOpensThePanelAfterTwoSeconds) {
  LentroRec* rec = Launch();
  EXPECT_EQ(LentroRec::Instance(), rec);
  EXPECT_EQ(rec->gameObject()->scene(), kz::SceneManager::survivorsScene());
  // The start-up order: analytics, settings store, rating hook, lifecycle watcher, ad facade.
  ASSERT_NE(CorvaneTrackerMgr::ExistingInstance(), nullptr);
  EXPECT_TRUE(CorvaneTrackerMgr::ExistingInstance()->isInit);
  EXPECT_FALSE(TapDB::Calls().empty());
  EXPECT_TRUE(XPlayerPrefs::IsLoaded());
  EXPECT_NE(CorvaneAppRate::ExistingInstance(), nullptr);
  ASSERT_NE(CVAppState::ExistingInstance(), nullptr);
  EXPECT_EQ(CVAppState::ExistingInstance()->FocusedNames(), (std::vector<std::string>{"LentroRec->OnGameRefocused"}));
  ASSERT_NE(GameAdManager::ExistingInstance(), nullptr);
  EXPECT_TRUE(GameAdManager::ExistingInstance()->isInit);

  // Nothing at 1.9 seconds and one panel by 2.1, which puts the opening between the two; the trace
  // time then narrows it to 0.025 seconds around 2.
  kz::Engine::RunSeconds(1.9);
  EXPECT_EQ(CountTraced("houseads panel loading"), 0);
  kz::Engine::RunSeconds(0.2);
  auto opened = Traced("houseads panel loading");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NEAR(opened[0].time, 2.0, 1.5 / 60);
  EXPECT_EQ(LentroRec::app_start_times, 1);
  EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES"), 1);
  EXPECT_TRUE(log.Contains("app start times1"));
  EXPECT_FALSE(log.Contains("Show RateApp"));

  // The count was saved: a new run reads it back.
  XPlayerPrefs::Unload();
  EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES"), 1);
}

TEST_F(LentroRecTest, LaunchesFiveToSevenAskForARatingAndTheCountStopsAtAHundred) {
  struct Case {
    int stored, counted;
    bool prompt;
  };
  // The prompt depends on the count after adding one: a stored 4 becomes 5 and asks, a stored 7
  // becomes 8 and does not. 99 becomes 100, and 100 stays there.
  const std::vector<Case> cases = {{0, 1, false},  {3, 4, false},  {4, 5, true},    {5, 6, true},
                                   {6, 7, true},   {7, 8, false},  {99, 100, false}, {100, 100, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    kz::Engine::Reset();
    XPlayerPrefs::Unload();
    log.Clear();
    // The starting count is saved and then dropped from memory, so the launch has to read it from
    // the store as a new run would. The engine reset and log clear above keep the rows apart.
    XPlayerPrefs::SetInt("APPSTART_TIMES", c.stored);
    XPlayerPrefs::Save();
    XPlayerPrefs::Unload();
    Launch();
    kz::Engine::RunSeconds(2.1);
    EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES"), c.counted);
    EXPECT_EQ(Logged("Show RateApp"), c.prompt ? 1 : 0);
  }
}

TEST_F(LentroRecTest, WithoutANetworkTheLaunchIsNotCounted) {
  kz::Application::SetInternetReachability(kz::NetworkReachability::NotReachable);
  Launch();
  kz::Engine::RunSeconds(5);
  // The key is not even created, so the next launch with a network still counts as the first.
  EXPECT_FALSE(XPlayerPrefs::HasKey("APPSTART_TIMES"));
  EXPECT_EQ(CountTraced("houseads panel"), 0);
  EXPECT_FALSE(log.Contains("app start times"));
}

// The second component removes itself and leaves the instance alone. The run goes well past two
// seconds, so a launch routine of its own would have produced a second panel trace.
TEST_F(LentroRecTest, ASecondOneRemovesItselfAndStartsNothing) {
  LentroRec* first = Launch();
  kz::Engine::RunSeconds(0.1);
  kz::GameObject* again = kz::GameObject::Create("LentroRec");
  again->AddComponent<LentroRec>();
  kz::Engine::RunSeconds(4);
  EXPECT_EQ(LentroRec::Instance(), first);
  EXPECT_EQ(FindObjectsOfTypeCount(), 1);
  EXPECT_EQ(CountTraced("GameAdManager RequestAds"), 1);
  EXPECT_EQ(CountTraced("houseads panel loading"), 1);
}

TEST_F(LentroRecTest, OnlyTheSecondReturnToTheForegroundIsNoted) {
  Launch();
  // One round sends four notifications but raises count by one. The line is logged when count
  // reaches 2; rounds 1 and 3 log nothing, and isShownAd remains true afterwards.
  auto backAndForth = [] {
    kz::Engine::SendApplicationPause(true);
    kz::Engine::SendApplicationFocus(false);
    kz::Engine::SendApplicationFocus(true);
    kz::Engine::SendApplicationPause(false);
  };
  backAndForth();
  EXPECT_EQ(Logged("OnGameRefocused"), 0);
  backAndForth();
  EXPECT_EQ(Logged("OnGameRefocused"), 1);
  backAndForth();
  EXPECT_EQ(Logged("OnGameRefocused"), 1);
  EXPECT_EQ(LentroRec::Instance()->count, 3);
  EXPECT_TRUE(LentroRec::Instance()->isShownAd);
}

// Asking for the instance does not create one: the caller gets null and a log line, so the result
// has to be checked before use.
TEST_F(LentroRecTest, InstanceWithoutOneSaysSo) {
  EXPECT_EQ(LentroRec::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("LentroRecis nothing"));
}

}  // namespace
