/*
 * Imitates the InMobi plug-in, its banners and its full-screen ads on the AdSim queue. One class
 * serves interstitials and rewarded videos: rewarded_ picks the panel kind, the word used in the
 * trace and whether a reward is reported. Load() sets ready_ on success and Show() uses it up,
 * reporting the outcome a frame later. Queued work holds weak pointers, so these ads must be owned
 * by a shared_ptr and fall silent once released.
 */
#include "services/ads/plugins/InMobiPlugin.h"

#include "platform/core/Engine.h"
#include "services/ads/plugins/SponsoredAdPanel.h"

namespace InMobiAds {
namespace {
// Counts constructions and is not lowered when a plug-in object goes away; an engine reset starts
// it again from 0.
int gCreated = 0;
const bool gResetHook = (kz::Engine::AddResetHook([] { gCreated = 0; }), true);
}  // namespace

InMobiPlugin::InMobiPlugin(std::string accountId) : accountId_(std::move(accountId)) {
  ++gCreated;
  AdSim::Trace("inmobi initialize " + accountId_);
}
int InMobiPlugin::CreatedCount() { return gCreated; }

InMobiBanner::InMobiBanner(std::string placementId, int, int, BannerPosition) : placementId_(std::move(placementId)) {}

void InMobiBanner::Load() {
  if (destroyed_) return;
  AdSim::Trace("inmobi banner load " + placementId_);
  const bool fills = AdSim::NextLoadFills();
  std::weak_ptr<InMobiBanner> weak = weak_from_this();
  AdSim::After(AdSim::Current().loadSeconds, [weak, fills] {
    auto self = weak.lock();
    // A banner destroyed during the wait reports neither outcome, though its load has already used
    // up a configured failure if one was left.
    if (!self || self->destroyed_) return;
    if (fills) {
      AdSim::Trace("inmobi banner loaded");
      self->OnLoadSucceeded.Invoke();
    } else {
      AdSim::Trace(std::string("inmobi banner failed ") + AdSim::kNoFillMessage);
      self->OnLoadFailed.Invoke(AdSim::kNoFillMessage);
    }
  });
}

InMobiInterstitial::InMobiInterstitial(std::string placementId, bool rewarded)
    : placementId_(std::move(placementId)), rewarded_(rewarded) {}

void InMobiInterstitial::Load() {
  // Only a load in flight blocks another; a ready ad does not, and it stays ready if the repeated
  // load fails.
  if (loading_) return;
  loading_ = true;
  const std::string kind = rewarded_ ? "video" : "inst";
  AdSim::Trace("inmobi " + kind + " load " + placementId_);
  const bool fills = AdSim::NextLoadFills();
  std::weak_ptr<InMobiInterstitial> weak = weak_from_this();
  AdSim::After(AdSim::Current().loadSeconds, [weak, fills, kind] {
    auto self = weak.lock();
    if (!self) return;
    // Cleared ahead of the events so that a handler can start the next load at once.
    self->loading_ = false;
    if (fills) {
      self->ready_ = true;
      AdSim::Trace("inmobi " + kind + " loaded");
      self->OnAdLoadSucceeded.Invoke();
    } else {
      AdSim::Trace("inmobi " + kind + " failed " + AdSim::kNoFillMessage);
      self->OnAdLoadFailed.Invoke(AdSim::kNoFillMessage);
    }
  });
}

void InMobiInterstitial::Show() {
  const std::string kind = rewarded_ ? "video" : "inst";
  std::weak_ptr<InMobiInterstitial> weak = weak_from_this();
  // Even this failure is queued, so the caller gets OnAdDisplayFailed after Show() has returned
  // and never from inside it.
  if (!ready_) {
    AdSim::After(0, [weak, kind] {
      if (auto self = weak.lock()) {
        AdSim::Trace("inmobi " + kind + " display failed");
        self->OnAdDisplayFailed.Invoke();
      }
    });
    return;
  }
  SponsoredAdPanel::Handlers h;
  // For a plain interstitial the handler stays empty, so the end of its countdown raises no reward
  // event.
  if (rewarded_)
    h.onCountdownEnd = [weak] {
      if (auto self = weak.lock()) {
        AdSim::Trace("inmobi video rewarded");
        self->OnAdRewardActionCompleted.Invoke();
      }
    };
  h.onClick = [weak, kind] {
    if (auto self = weak.lock()) {
      AdSim::Trace("inmobi " + kind + " user left application");
      self->OnUserLeftApplication.Invoke();
    }
  };
  h.onClosed = [weak, kind] {
    AdSim::After(0, [weak, kind] {
      if (auto self = weak.lock()) {
        AdSim::Trace("inmobi " + kind + " dismissed");
        self->OnAdDismissed.Invoke();
      }
    });
  };
  const auto panelKind = rewarded_ ? SponsoredAdPanel::Kind::Video : SponsoredAdPanel::Kind::Interstitial;
  const bool shown = SponsoredAdPanel::Present("inmobi", panelKind, h);
  // Cleared whether or not the panel took the ad: a show refused because of another ad also uses
  // this one up, and a new Load() is needed before the next try.
  ready_ = false;
  // `shown` is captured by value, so this one queued event reports whichever outcome Present()
  // gave.
  AdSim::After(0, [weak, kind, shown] {
    auto self = weak.lock();
    if (!self) return;
    AdSim::Trace("inmobi " + kind + (shown ? " displayed" : " display failed"));
    if (shown) self->OnAdDisplayed.Invoke();
    else self->OnAdDisplayFailed.Invoke();
  });
}

}  // namespace InMobiAds
