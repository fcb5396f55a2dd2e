#pragma once
// The "sponsored" panel our desktop ad layers show in place of a network's full-screen ad: a
// card that pops in over everything (its own canvas at a high sorting order), a countdown, and
// a close button that appears when the countdown ends. The layer that opened it hears what the
// player does and turns that into its network's reports (opened, rewarded, clicked, closed).
//
// Template "Prefabs/Ads/SponsoredPanel". Time runs on the unscaled clock: an ad keeps playing
// while the game is paused.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/ui/UI.h"

class SponsoredAdPanel : public kz::Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Ads/SponsoredPanel";

  enum class Kind { Interstitial, Video };

  struct Handlers {
    std::function<void()> onCountdownEnd;  // the ad has been watched through
    std::function<void()> onClick;         // the player tapped the ad itself
    std::function<void()> onClosed;        // the panel is gone (its object is being destroyed)
  };

  // Opens the panel; null when its template is missing or broken (logged), so the caller can
  // go on without visuals. `network` is shown in the trace only.
  static SponsoredAdPanel* Open(const std::string& network, Kind kind, double watchSeconds, bool autoClose,
                                Handlers handlers);
  // What a network layer calls to show its ad: opens the panel with the countdown the settings
  // give for the kind (AD_SIM_WATCH_SECONDS, AD_SIM_INST_SECONDS). Without the template (a test
  // folder without it) the ad plays unseen: countdown end and close follow on the ad clock.
  // False, with nothing reported, when a panel is already open.
  static bool Present(const std::string& network, Kind kind, Handlers handlers);
  // The panel on screen, if any.
  static SponsoredAdPanel* Current();
  // The picture folder ("Ja", "En", "ZhCN", "ZhTW") for a device language tag, and the card's
  // title and line in a folder's language.
  static std::string LanguageFolder(const std::string& languageTag);
  static std::string Title(const std::string& folder);
  static std::string Subtitle(const std::string& folder);
  // The card speaks the game's language: the game tells it the folder of the language it
  // settled on ("" while it has none). Without a source, or with "", the device's language.
  static void SetLanguageSource(std::function<std::string()> folder);
  static std::string CardFolder();

  // Configured in the template.
  kz::Ptr<kz::GameObject> card;         // pops in, then bobs
  kz::Ptr<kz::GameObject> cardArt;      // wobbles on the card
  kz::Ptr<kz::CanvasGroup> fade;        // the dim behind the card fades in
  kz::Ptr<kz::Text> countDownText;
  kz::Ptr<kz::GameObject> countDown;    // the countdown badge, hidden when it ends
  kz::Ptr<kz::Button> closeButton;      // hidden until the countdown ends
  kz::Ptr<kz::Image> sponsoredLabel;    // its picture follows the device language
  kz::Ptr<kz::GameObject> videoIcon;    // shown on a video ad only
  kz::Ptr<kz::Text> titleText;          // the advertised game's name
  kz::Ptr<kz::Text> subtitleText;       // its line, in the device language

  void OnClickClose();
  void OnClickAd();

  Kind kind() const { return kind_; }
  double remaining() const { return remaining_; }
  bool canClose() const { return countdownDone_; }

  void Update() override;
  void OnDestroy() override;

 private:
  void ShowCountdown();
  void Animate();

  Kind kind_ = Kind::Interstitial;
  std::string network_;
  Handlers handlers_;
  double watchSeconds_ = 5;
  double remaining_ = 5;
  double age_ = 0;
  bool autoClose_ = false;
  bool countdownDone_ = false;
  bool closed_ = false;
  int shownNumber_ = -1;
  float cardArtRestY_ = 0;
};
