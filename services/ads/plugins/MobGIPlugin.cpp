/*
 * Imitates the MobGI interstitial and video services as free functions over one shared State, with
 * no ad objects. Init has to come first, since loading does nothing before it; a video then starts
 * loading by itself, while an interstitial block waits for Preload. Results go through Later to
 * the listeners set at the time of delivery. After a shown ad closes, both kinds report the close
 * and then load the next ad unasked.
 */
#include "services/ads/plugins/MobGIPlugin.h"

#include <memory>
#include <set>

#include "platform/core/Engine.h"
#include "services/ads/plugins/AdSimulation.h"
#include "services/ads/plugins/SponsoredAdPanel.h"

namespace MobGI {
namespace {

// Interstitials are tracked per block id, so several can load or be ready side by side; video has
// one block and one pair of flags.
struct State {
  // The run's generation: events queued before an engine reset are dropped.
  std::shared_ptr<int> generation = std::make_shared<int>(0);
  bool interstitialInit = false;
  std::set<std::string> interstitialBlocks;
  std::set<std::string> interstitialReady;
  std::set<std::string> interstitialLoading;
  Listener interstitialListener;

  bool videoInit = false;
  std::string videoBlock;
  bool videoReady = false;
  bool videoLoading = false;
  Listener videoListener;
  ErrorListener videoErrorListener;
};
State& S() {
  static State s;
  return s;
}
// Replacing the whole State drops listeners, blocks and flags together, and releases the
// generation token that Later watches.
const bool gResetHook = (kz::Engine::AddResetHook([] { S() = State{}; }), true);

// Runs `work` later unless an engine reset came in between.
void Later(double seconds, std::function<void()> work) {
  // The token's number is never read, only whether it still exists. AdSim::Reset() empties the
  // queue but not a batch Deliver has already taken out; this check stops those entries too.
  std::weak_ptr<int> gen = S().generation;
  AdSim::After(seconds, [gen, work = std::move(work)] {
    if (!gen.expired()) work();
  });
}

void TellInterstitial(const std::string& event, const std::string& block) {
  AdSim::Trace("mobgi inst " + event);
  // The listener is copied before the call, so one that replaces itself through SetListener does
  // not destroy the function being run.
  if (auto l = S().interstitialListener) l(event, block);
}
void TellVideo(const std::string& event, const std::string& block) {
  AdSim::Trace("mobgi video " + event);
  if (auto l = S().videoListener) l(event, block);
}
void TellVideoError(const std::string& message) {
  AdSim::Trace("mobgi video error " + message);
  if (auto l = S().videoErrorListener) l(message);
}

void LoadVideo() {
  auto& s = S();
  // Nothing starts before Init, during a load or while a video is waiting, so a repeated Init does
  // not begin a second load.
  if (!s.videoInit || s.videoLoading || s.videoReady) return;
  s.videoLoading = true;
  AdSim::Trace("mobgi video load " + s.videoBlock);
  const bool fills = AdSim::NextLoadFills();
  Later(AdSim::Current().loadSeconds, [fills] {
    auto& st = S();
    st.videoLoading = false;
    if (fills) {
      st.videoReady = true;
      TellVideo(kVideoReady, st.videoBlock);
    } else {
      // No retry follows a failure: the next attempt comes from another Init or from the close of
      // a shown video.
      TellVideoError(std::string("load failed: ") + AdSim::kNoFillMessage);
    }
  });
}

}  // namespace

void ReportLogin(const std::string& appId) { AdSim::Trace("mobgi login " + appId); }

namespace Interstitial {
void Init(const std::string& appId, const std::vector<std::string>& blockIds, bool) {
  auto& s = S();
  s.interstitialInit = true;
  s.interstitialBlocks.insert(blockIds.begin(), blockIds.end());
  AdSim::Trace("mobgi inst init " + appId);
}
void SetListener(Listener listener) { S().interstitialListener = std::move(listener); }

void Preload(const std::string& blockId) {
  auto& s = S();
  // The guard is per block: while "A" loads, a second Preload("A") is ignored but Preload("B")
  // goes ahead.
  if (!s.interstitialInit || s.interstitialLoading.count(blockId) || s.interstitialReady.count(blockId)) return;
  s.interstitialLoading.insert(blockId);
  AdSim::Trace("mobgi inst load " + blockId);
  const bool fills = AdSim::NextLoadFills();
  Later(AdSim::Current().loadSeconds, [blockId, fills] {
    auto& st = S();
    st.interstitialLoading.erase(blockId);
    if (fills) st.interstitialReady.insert(blockId);
    // The block has left the loading set by now, so a listener told of a failure can call Preload
    // for it again at once.
    TellInterstitial(fills ? kInterstitialReady : kInterstitialLoadFailed, blockId);
  });
}

bool IsReady(const std::string& blockId) { return S().interstitialReady.count(blockId) != 0; }

void Show(const std::string& blockId) {
  auto& s = S();
  if (!s.interstitialReady.count(blockId)) {
    AdSim::Trace("mobgi inst not ready " + blockId);
    return;
  }
  const bool reportOpen = !AdSim::Current().closeWithoutOpen;
  SponsoredAdPanel::Handlers h;
  // Like its video part, the aggregation loads the next interstitial by itself.
  h.onClosed = [blockId] {
    // The dismissal is told before the next load begins, so the listener hears of the close ahead
    // of any news about the following ad.
    Later(0, [blockId] {
      TellInterstitial(kInterstitialDismissScreen, blockId);
      Preload(blockId);
    });
  };
  // A refused show reports nothing and leaves the block ready for another try.
  if (!SponsoredAdPanel::Present("mobgi", SponsoredAdPanel::Kind::Interstitial, h)) return;
  // Without this the Preload after the close would find the block still ready and return without
  // loading.
  s.interstitialReady.erase(blockId);
  if (reportOpen) Later(0, [blockId] { TellInterstitial(kInterstitialPresentScreen, blockId); });
}
}  // namespace Interstitial

namespace Video {
void Init(const std::string& appId, const std::string& blockId, bool) {
  auto& s = S();
  s.videoInit = true;
  s.videoBlock = blockId;
  AdSim::Trace("mobgi video init " + appId);
  LoadVideo();
}
void SetListener(Listener listener) { S().videoListener = std::move(listener); }
void SetErrorListener(ErrorListener listener) { S().videoErrorListener = std::move(listener); }

bool IsReady(const std::string& blockId) {
  auto& s = S();
  return s.videoReady && s.videoBlock == blockId;
}

void Show(const std::string& blockId) {
  auto& s = S();
  if (!IsReady(blockId)) {
    // Unlike an interstitial that is not ready, which leaves only a trace line, this reaches both
    // listeners: first the error text, then the play error for the block.
    Later(0, [blockId] {
      TellVideoError("no video is ready for " + blockId);
      TellVideo(kPlayVideoAdError, blockId);
    });
    return;
  }
  // Shared by the two panel handlers, which outlive this call. Closing before the countdown ends
  // leaves it false and gives kVideoCannotSendReward; closing afterwards gives
  // kVideoCanSendReward.
  auto rewarded = std::make_shared<bool>(false);
  SponsoredAdPanel::Handlers h;
  h.onCountdownEnd = [rewarded] { *rewarded = true; };
  h.onClosed = [blockId, rewarded] {
    Later(0, [blockId, rewarded] {
      TellVideo(*rewarded ? kVideoCanSendReward : kVideoCannotSendReward, blockId);
      LoadVideo();
    });
  };
  // The video stays ready when the panel refuses it, but the listener is still told that playing
  // failed.
  if (!SponsoredAdPanel::Present("mobgi", SponsoredAdPanel::Kind::Video, h)) {
    Later(0, [blockId] { TellVideo(kPlayVideoAdError, blockId); });
    return;
  }
  // Has to be cleared for the LoadVideo after the close to get past its guard.
  s.videoReady = false;
  Later(0, [blockId] { TellVideo(kVideoStartPlaying, blockId); });
}
}  // namespace Video

}  // namespace MobGI
