/*
 * Imitates the AdMob calls by turning loads and shows into events on the AdSim queue. A load
 * settles at once whether it finds an ad and reports that after the configured delay; for
 * full-screen ads success sets loaded_, which Show() uses up once the panel accepts the ad.
 * Callbacks hold weak pointers, so an ad must already be owned by a shared_ptr when it is loaded
 * or shown, and one released in the meantime reports nothing. Callers own banners and
 * interstitials, while the rewarded video is a single object kept in State.
 */
#include "services/ads/plugins/GoogleMobileAds.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "services/ads/plugins/SponsoredAdPanel.h"

namespace GoogleMobileAds {
namespace {

struct State {
  bool initialized = false;
  std::shared_ptr<RewardBasedVideoAd> video;
};
State& S() {
  static State s;
  return s;
}
// A fresh start forgets the shared video object and its handlers, as a new process would.
const bool gResetHook = (kz::Engine::AddResetHook([] { S() = State{}; }), true);

}  // namespace

void MobileAds::Initialize(const std::string& appId) {
  S().initialized = true;
  AdSim::Trace("admob initialize " + appId);
}
bool MobileAds::IsInitialized() { return S().initialized; }

// ---- banner -----------------------------------------------------------------------------------

BannerView::BannerView(std::string adUnitId, AdSize, AdPosition) : adUnitId_(std::move(adUnitId)) {}

void BannerView::LoadAd(const AdRequest&) {
  if (destroyed_) return;
  AdSim::Trace("admob banner load " + adUnitId_);
  // The outcome is drawn here and not at delivery, so configured failures are used up in the order
  // of the load calls and a settings change during the wait does not alter this load.
  const bool fills = AdSim::NextLoadFills();
  std::weak_ptr<BannerView> weak = weak_from_this();
  AdSim::After(AdSim::Current().loadSeconds, [weak, fills] {
    auto self = weak.lock();
    if (!self || self->destroyed_) return;
    if (fills) {
      AdSim::Trace("admob banner loaded");
      self->OnAdLoaded.Invoke();
    } else {
      AdSim::Trace(std::string("admob banner failed ") + AdSim::kNoFillMessage);
      self->OnAdFailedToLoad.Invoke({AdSim::kNoFillMessage});
    }
  });
}

void BannerView::Destroy() {
  if (!destroyed_) AdSim::Trace("admob banner destroy");
  destroyed_ = true;
}

// ---- interstitial -----------------------------------------------------------------------------

InterstitialAd::InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

void InterstitialAd::LoadAd(const AdRequest&) {
  // A second call during a load is dropped, so one load gives one result. A call while an ad is
  // already loaded does go through, and if it fails the earlier ad stays loaded.
  if (destroyed_ || loading_) return;
  loading_ = true;
  AdSim::Trace("admob inst load " + adUnitId_);
  const bool fills = AdSim::NextLoadFills();
  std::weak_ptr<InterstitialAd> weak = weak_from_this();
  AdSim::After(AdSim::Current().loadSeconds, [weak, fills] {
    auto self = weak.lock();
    if (!self || self->destroyed_) return;
    // Cleared before the handlers run, so a handler for either outcome can call LoadAd() again
    // straight away.
    self->loading_ = false;
    if (fills) {
      self->loaded_ = true;
      AdSim::Trace("admob inst loaded");
      self->OnAdLoaded.Invoke();
    } else {
      AdSim::Trace(std::string("admob inst failed ") + AdSim::kNoFillMessage);
      self->OnAdFailedToLoad.Invoke({AdSim::kNoFillMessage});
    }
  });
}

void InterstitialAd::Show() {
  if (!IsLoaded()) {
    kz::Debug::LogWarning("[AdMob] the interstitial is not ready yet");
    return;
  }
  std::weak_ptr<InterstitialAd> weak = weak_from_this();
  // Read once at the time of showing; a later change of the setting does not affect this ad.
  const bool reportOpen = !AdSim::Current().closeWithoutOpen;
  SponsoredAdPanel::Handlers h;
  h.onClick = [weak] {
    if (auto self = weak.lock(); self && !self->destroyed_) self->OnAdLeavingApplication.Invoke();
  };
  // The close goes through the queue, so OnAdClosed handlers run from the ad clock in a later
  // frame and not inside the panel's own callback. A click, in contrast, is passed on directly.
  h.onClosed = [weak] {
    AdSim::After(0, [weak] {
      auto self = weak.lock();
      if (!self || self->destroyed_) return;
      AdSim::Trace("admob inst closed");
      self->OnAdClosed.Invoke();
    });
  };
  // When the panel refuses, loaded_ is still set and no event is raised, so the caller can try the
  // same ad again later.
  if (!SponsoredAdPanel::Present("admob", SponsoredAdPanel::Kind::Interstitial, h)) {
    kz::Debug::LogWarning("[AdMob] another ad is on screen; the interstitial is not shown");
    return;
  }
  // One load pays for one show; the next show needs a new LoadAd().
  loaded_ = false;
  AdSim::Trace("admob inst show");
  if (reportOpen)
    AdSim::After(0, [weak] {
      auto self = weak.lock();
      if (!self || self->destroyed_) return;
      AdSim::Trace("admob inst opened");
      self->OnAdOpening.Invoke();
    });
}

void InterstitialAd::Destroy() {
  destroyed_ = true;
  loaded_ = false;
}

// ---- rewarded video ---------------------------------------------------------------------------

std::shared_ptr<RewardBasedVideoAd> RewardBasedVideoAd::Instance() {
  // Made on first request. After an engine reset the next call makes a new object, so handlers
  // have to be added again, and a pointer kept from before refers to a different object.
  auto& s = S();
  if (!s.video) s.video = std::make_shared<RewardBasedVideoAd>();
  return s.video;
}

// There is no destroyed state as the interstitial has: a queued result is dropped only once the
// object itself is gone.
void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& adUnitId) {
  if (loading_) return;
  loading_ = true;
  adUnitId_ = adUnitId;
  AdSim::Trace("admob video load " + adUnitId);
  const bool fills = AdSim::NextLoadFills();
  std::weak_ptr<RewardBasedVideoAd> weak = weak_from_this();
  AdSim::After(AdSim::Current().loadSeconds, [weak, fills] {
    auto self = weak.lock();
    if (!self) return;
    self->loading_ = false;
    if (fills) {
      self->loaded_ = true;
      AdSim::Trace("admob video loaded");
      self->OnAdLoaded.Invoke();
    } else {
      AdSim::Trace(std::string("admob video failed ") + AdSim::kNoFillMessage);
      self->OnAdFailedToLoad.Invoke({AdSim::kNoFillMessage});
    }
  });
}

void RewardBasedVideoAd::Show() {
  if (!loaded_) {
    kz::Debug::LogWarning("[AdMob] the rewarded video is not ready yet");
    return;
  }
  std::weak_ptr<RewardBasedVideoAd> weak = weak_from_this();
  SponsoredAdPanel::Handlers h;
  // The reward is raised directly while the close is queued, so OnAdRewarded comes before
  // OnAdClosed even if the countdown ends and the panel closes in the same frame.
  h.onCountdownEnd = [weak] {
    if (auto self = weak.lock()) {
      AdSim::Trace("admob video rewarded");
      self->OnAdRewarded.Invoke({"reward", 1});
    }
  };
  h.onClick = [weak] {
    if (auto self = weak.lock()) self->OnAdLeavingApplication.Invoke();
  };
  h.onClosed = [weak] {
    AdSim::After(0, [weak] {
      if (auto self = weak.lock()) {
        AdSim::Trace("admob video closed");
        self->OnAdClosed.Invoke();
      }
    });
  };
  if (!SponsoredAdPanel::Present("admob", SponsoredAdPanel::Kind::Video, h)) {
    kz::Debug::LogWarning("[AdMob] another ad is on screen; the video is not shown");
    return;
  }
  loaded_ = false;
  AdSim::Trace("admob video show");
  // Opening and started share one queued event, so handlers see them in this order within the same
  // frame.
  AdSim::After(0, [weak] {
    if (auto self = weak.lock()) {
      AdSim::Trace("admob video opened");
      self->OnAdOpening.Invoke();
      self->OnAdStarted.Invoke();
    }
  });
}

}  // namespace GoogleMobileAds
