#pragma once
// Our desktop layer in place of the MobGI aggregation library: a login report, an interstitial
// part that preloads by block id (and again by itself after each show), and a video part that
// loads by itself once initialised and again after each show. Events are named as the library names them and come on the main loop,
// on the ad clock, to the one listener each part holds (setting a listener replaces the last).
#include <functional>
#include <string>
#include <vector>

namespace MobGI {

// Event names the listeners receive.
inline constexpr const char* kInterstitialPresentScreen = "AggregationInterstitialPresentScreen";
inline constexpr const char* kInterstitialDismissScreen = "AggregationInterstitialDismissScreen";
inline constexpr const char* kInterstitialReady = "AggregationInterstitialReady";
inline constexpr const char* kInterstitialLoadFailed = "AggregationInterstitialLoadFailed";
inline constexpr const char* kVideoReady = "AggregationVideoAdReady";
inline constexpr const char* kVideoStartPlaying = "AggregationVideoAdStartPlaying";
inline constexpr const char* kVideoCanSendReward = "AggregationVideoAdCanSendReward";
inline constexpr const char* kVideoCannotSendReward = "AggregationVideoAdCannotSendReward";
inline constexpr const char* kPlayVideoAdError = "PlayVideoAdError";

using Listener = std::function<void(const std::string& eventName, const std::string& blockId)>;
using ErrorListener = std::function<void(const std::string& message)>;

void ReportLogin(const std::string& appId);

namespace Interstitial {
void Init(const std::string& appId, const std::vector<std::string>& blockIds, bool logging);
void SetListener(Listener listener);
void Preload(const std::string& blockId);
bool IsReady(const std::string& blockId);
void Show(const std::string& blockId);
}  // namespace Interstitial

namespace Video {
void Init(const std::string& appId, const std::string& blockId, bool logging);
void SetListener(Listener listener);
void SetErrorListener(ErrorListener listener);
bool IsReady(const std::string& blockId);
void Show(const std::string& blockId);
}  // namespace Video

}  // namespace MobGI
