// The rating hook and the review button.
#include "services/rating/CorvaneAppRate.h"

#include "services/rating/ReviewManager.h"
#include "services/ServicesTestSupport.h"

using namespace svctest;

namespace {

// Adds nothing to the base fixture, which supplies the log, the traces and the list of opened
// links; the name groups these tests.
class CorvaneAppRateTest : public ServicesTest {};

TEST_F(CorvaneAppRateTest, OnTheDeviceThePromptIsAWarningLine) {
  CorvaneAppRate::Init();
  EXPECT_FALSE(CorvaneAppRate::isPCEditor);
  EXPECT_TRUE(log.Contains("[Singleton]CorvaneAppRate"));
  CorvaneAppRate::ShowRateApp();
  EXPECT_TRUE(log.Contains("Show RateApp"));
  EXPECT_EQ(CountTraced("ShowRateApp", "rating"), 1);
}

TEST_F(CorvaneAppRateTest, InTheEditorThePromptOnlyLogs) {
  // Has to be set before Init, which is where isPCEditor gets its value.
  kz::Settings::Set("EDITOR_MODE", "true");
  CorvaneAppRate::Init();
  EXPECT_TRUE(CorvaneAppRate::isPCEditor);
  CorvaneAppRate::ShowRateApp();
  EXPECT_FALSE(log.Contains("Show RateApp"));
  EXPECT_TRUE(log.Contains("[CorvaneAppRate] ShowRateApp (editor)"));
}

// An iPhone is not taken for the editor, yet the prompt stays silent: neither the log line nor the
// trace appears.
TEST_F(CorvaneAppRateTest, OnAnIPhoneNothingIsShown) {
  kz::Application::SetPlatform(kz::RuntimePlatform::IPhonePlayer);
  CorvaneAppRate::Init();
  CorvaneAppRate::ShowRateApp();
  EXPECT_FALSE(CorvaneAppRate::isPCEditor);
  EXPECT_FALSE(log.Contains("Show RateApp"));
  EXPECT_EQ(CountTraced("ShowRateApp", "rating"), 0);
}

// The flags do not simply mirror the last argument. The log line prints pause and then focus
// before the handler finishes its updates: OnApplicationPause(true) logs focus as False but leaves
// isFocus true, and OnApplicationPause(false) at the end leaves isPause true.
TEST_F(CorvaneAppRateTest, PauseAndFocusNotificationsKeepTheirFlags) {
  CorvaneAppRate* rate = CorvaneAppRate::Instance();
  rate->OnApplicationPause(true);
  EXPECT_TRUE(log.Contains("OnApplicationPause  True False"));
  EXPECT_TRUE(rate->isPause);
  EXPECT_TRUE(rate->isFocus);
  rate->OnApplicationFocus(false);
  EXPECT_TRUE(log.Contains("OnApplicationFocus  True False"));
  EXPECT_TRUE(rate->isFocus);  // still paused
  rate->OnApplicationFocus(true);
  EXPECT_TRUE(log.Contains("AppGoesToBackground"));
  EXPECT_FALSE(rate->isPause);
  EXPECT_FALSE(rate->isFocus);
  log.Clear();
  rate->OnApplicationPause(false);
  EXPECT_TRUE(log.Contains("OnApplicationPause  False False"));
  EXPECT_TRUE(log.Contains("AppGoesToBackground"));
  EXPECT_TRUE(rate->isPause);
}

TEST_F(CorvaneAppRateTest, ReviewButtonOpensTheGamesReviewPage) {
  // The source is static and outlives the component, so it is cleared at both ends of the test.
  ReviewManager::SetReviewUrlSource(nullptr);
  kz::GameObject* g = kz::GameObject::Create("Review");
  auto* review = g->AddComponent<ReviewManager>();
  review->Request();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(log.Contains("[ReviewManager] no review page address is known"));
  ReviewManager::SetReviewUrlSource([] { return std::string("market://details?id=com.derovurer.kuzaro"); });
  // The same component now finds an address, so the source is asked at each request and not once
  // at creation.
  review->Request();
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.derovurer.kuzaro"}));
  ReviewManager::SetReviewUrlSource(nullptr);
}

}  // namespace
