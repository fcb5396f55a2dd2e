#pragma once
// The ad tests' fixture: a configuration set in code, the adapters reached through the manager,
// and the sponsored panel closed as a player would.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/device/Settings.h"
#include "platform/ui/UI.h"
#include "services/ads/CorvaneAdMgr.h"
#include "services/ads/ScriptableCVADConfig.h"
#include "services/ads/plugins/SponsoredAdPanel.h"
#include "services/ServicesTestSupport.h"

namespace svctest {

// Counts the callbacks of one show request.
struct Outcome {
  int successes = 0;
  int failures = 0;
  std::function<void()> Success() {
    return [this] { ++successes; };
  }
  std::function<void()> Fail() {
    return [this] { ++failures; };
  }
};

class AdTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    kz::Settings::Set("AD_SIM_LOAD_SECONDS", "0.5");
  }

  // Uses this configuration from now on (as if the asset held it).
  static std::shared_ptr<ScriptableCVADConfig> UseConfig(E_AndroidAdPlatform inst, E_AndroidAdPlatform video,
                                                         std::vector<std::pair<std::string, std::string>> ids) {
    auto config = std::make_shared<ScriptableCVADConfig>();
    config->AndroidInstPlatform = inst;
    config->AndroidVideoPlatform = video;
    config->AdConfigureIDs = std::move(ids);
    CorvaneAdMgr::mScriptableCVADConfig = config;
    return config;
  }

  // Waits for the panel's countdown and taps its close button; false when no panel came.
  static bool CloseSponsoredPanel(double maxSeconds = 10) {
    if (!TickUntil([] { return SponsoredAdPanel::Current() && SponsoredAdPanel::Current()->canClose(); }, maxSeconds))
      return false;
    SponsoredAdPanel::Current()->closeButton->Click();
    return true;
  }
};

}  // namespace svctest
