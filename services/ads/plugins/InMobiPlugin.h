#pragma once
// Our desktop layer in place of the InMobi client library: the plug-in object made once per
// process with the account id, banners, and full-screen ads (interstitials and rewarded
// videos share the one class, as in the library). Events come on the main loop, on the ad
// clock, as the ad settings steer them; a shown ad is the sponsored panel.
#include <memory>
#include <string>

#include "services/ads/plugins/AdSimulation.h"

namespace InMobiAds {

class InMobiPlugin {
 public:
  explicit InMobiPlugin(std::string accountId);
  const std::string& accountId() const { return accountId_; }
  // How many plug-in objects this run has made.
  static int CreatedCount();

 private:
  std::string accountId_;
};

enum class BannerPosition { TopCenter, BottomCenter };

class InMobiBanner : public std::enable_shared_from_this<InMobiBanner> {
 public:
  InMobiBanner(std::string placementId, int width, int height, BannerPosition position);
  AdSim::PluginEvent<> OnLoadSucceeded;
  AdSim::PluginEvent<const std::string&> OnLoadFailed;
  void Load();
  void SetEnableAutoRefresh(bool on) { autoRefresh_ = on; }
  void SetRefreshInterval(int seconds) { refreshSeconds_ = seconds; }
  bool autoRefresh() const { return autoRefresh_; }
  int refreshInterval() const { return refreshSeconds_; }
  void Destroy() { destroyed_ = true; }

 private:
  std::string placementId_;
  bool autoRefresh_ = false;
  int refreshSeconds_ = 0;
  bool destroyed_ = false;
};

class InMobiInterstitial : public std::enable_shared_from_this<InMobiInterstitial> {
 public:
  // `rewarded`: a rewarded video placement (it reports a completed reward action).
  InMobiInterstitial(std::string placementId, bool rewarded);
  AdSim::PluginEvent<> OnAdLoadSucceeded;
  AdSim::PluginEvent<const std::string&> OnAdLoadFailed;
  AdSim::PluginEvent<> OnAdDisplayed;
  AdSim::PluginEvent<> OnAdDisplayFailed;
  AdSim::PluginEvent<> OnAdDismissed;
  AdSim::PluginEvent<> OnUserLeftApplication;
  AdSim::PluginEvent<> OnAdRewardActionCompleted;
  void Load();
  bool IsReady() const { return ready_; }
  // Shows a ready ad; a show that cannot happen reports OnAdDisplayFailed.
  void Show();

 private:
  std::string placementId_;
  bool rewarded_;
  bool ready_ = false;
  bool loading_ = false;
};

}  // namespace InMobiAds
