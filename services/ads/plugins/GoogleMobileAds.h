#pragma once
// Our desktop layer in place of the AdMob client library: the calls and events the AdMob
// adapter uses, and nothing more. Loads end (after AD_SIM_LOAD_SECONDS) in "loaded" or
// "failed to load" as the ad settings say; a shown ad is the sponsored panel. Every event is
// delivered on the main loop, on the ad clock, and shows in the trace as an "ad" line.
#include <memory>
#include <string>

#include "services/ads/plugins/AdSimulation.h"

namespace GoogleMobileAds {

struct AdRequest {
  static AdRequest Build() { return {}; }
};

struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

struct AdFailedToLoadEventArgs {
  std::string Message;
};

struct Reward {
  std::string Type;
  double Amount = 0;
};

class MobileAds {
 public:
  static void Initialize(const std::string& appId);
  static bool IsInitialized();
};

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  AdSim::PluginEvent<> OnAdLoaded;
  AdSim::PluginEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
  AdSim::PluginEvent<> OnAdOpening;
  void LoadAd(const AdRequest& request);
  // Takes the banner off the screen; it reports nothing afterwards.
  void Destroy();
  bool destroyed() const { return destroyed_; }

 private:
  std::string adUnitId_;
  bool destroyed_ = false;
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  explicit InterstitialAd(std::string adUnitId);
  AdSim::PluginEvent<> OnAdLoaded;
  AdSim::PluginEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
  AdSim::PluginEvent<> OnAdOpening;
  AdSim::PluginEvent<> OnAdClosed;
  AdSim::PluginEvent<> OnAdLeavingApplication;
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  // Shows the loaded ad; without one it does nothing (as the library does).
  void Show();
  // Frees the ad; it reports nothing afterwards, also not for a load in flight.
  void Destroy();
  const std::string& adUnitId() const { return adUnitId_; }

 private:
  std::string adUnitId_;
  bool loaded_ = false;
  bool loading_ = false;
  bool destroyed_ = false;
};

// The library's single shared rewarded-video object.
class RewardBasedVideoAd : public std::enable_shared_from_this<RewardBasedVideoAd> {
 public:
  static std::shared_ptr<RewardBasedVideoAd> Instance();
  AdSim::PluginEvent<> OnAdLoaded;
  AdSim::PluginEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
  AdSim::PluginEvent<> OnAdOpening;
  AdSim::PluginEvent<> OnAdStarted;
  AdSim::PluginEvent<const Reward&> OnAdRewarded;
  AdSim::PluginEvent<> OnAdClosed;
  AdSim::PluginEvent<> OnAdLeavingApplication;
  void LoadAd(const AdRequest& request, const std::string& adUnitId);
  bool IsLoaded() const { return loaded_; }
  void Show();

 private:
  bool loaded_ = false;
  bool loading_ = false;
  std::string adUnitId_;
};

}  // namespace GoogleMobileAds
