/*
 * Shows one simulated full-screen ad at a time, with a countdown that must end before it can be
 * closed. Present is the way in: it asks Open to build the panel from the template and, if that
 * fails, plays the ad unseen by running the same handlers from the ad clock. On an open panel,
 * Update animates and counts down, then reveals the close button and runs onCountdownEnd.
 * OnClickClose ends the ad and runs onClosed last.
 */
#include "services/ads/plugins/SponsoredAdPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "services/ads/plugins/AdSimulation.h"

KZ_REGISTER(SponsoredAdPanel, kz::Component, t) {
  t.Field("card", &SponsoredAdPanel::card);
  t.Field("cardArt", &SponsoredAdPanel::cardArt);
  t.Field("fade", &SponsoredAdPanel::fade);
  t.Field("countDownText", &SponsoredAdPanel::countDownText);
  t.Field("countDown", &SponsoredAdPanel::countDown);
  t.Field("closeButton", &SponsoredAdPanel::closeButton);
  t.Field("sponsoredLabel", &SponsoredAdPanel::sponsoredLabel);
  t.Field("videoIcon", &SponsoredAdPanel::videoIcon);
  t.Field("titleText", &SponsoredAdPanel::titleText);
  t.Field("subtitleText", &SponsoredAdPanel::subtitleText);
  t.Op("OnClickClose", &SponsoredAdPanel::OnClickClose);
  t.Op("OnClickAd", &SponsoredAdPanel::OnClickAd);
}

namespace {

kz::Ptr<SponsoredAdPanel> gCurrent;
bool gPlayingUnseen = false;
// An engine reset also drops the queued work that would clear this flag. If it stayed set, Present
// would refuse every later ad.
const bool gResetHook = (kz::Engine::AddResetHook([] { gPlayingUnseen = false; }), true);

constexpr double kPopSeconds = 0.35;
constexpr double kFadeSeconds = 0.2;

// Overshoots a little and settles, like a card slapped onto the table.
double EaseOutBack(double x) {
  constexpr double c1 = 1.70158, c3 = c1 + 1;
  // Runs from 0 at x = 0 to 1 at x = 1, peaking at about 1.1 near x = 0.58. Animate turns that
  // peak into a scale of 0.3 + 0.7 * 1.1 = 1.07.
  return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2);
}

}  // namespace

SponsoredAdPanel* SponsoredAdPanel::Current() { return gCurrent.get(); }

std::string SponsoredAdPanel::LanguageFolder(const std::string& languageTag) {
  std::string tag = languageTag;
  std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  // One separator lets the region tests below serve both spellings: "zh_HK" becomes "zh-hk" and
  // gives "ZhTW". Plain "zh" or "zh-CN" gives "ZhCN".
  std::replace(tag.begin(), tag.end(), '_', '-');
  if (tag.rfind("ja", 0) == 0) return "Ja";
  if (tag.rfind("zh", 0) == 0) {
    const bool traditional = tag.find("hant") != std::string::npos || tag.find("-tw") != std::string::npos ||
                             tag.find("-hk") != std::string::npos || tag.find("-mo") != std::string::npos;
    return traditional ? "ZhTW" : "ZhCN";
  }
  return "En";
}

std::string SponsoredAdPanel::Title(const std::string& folder) {
  if (folder == "Ja") return "クザロ";
  return "Kuzaro";
}

namespace {
std::function<std::string()>& LanguageSource() {
  static std::function<std::string()> source;
  return source;
}
}  // namespace

void SponsoredAdPanel::SetLanguageSource(std::function<std::string()> folder) { LanguageSource() = std::move(folder); }

std::string SponsoredAdPanel::CardFolder() {
  // Without a source, or when it names a folder not listed here, the system language decides.
  if (LanguageSource()) {
    const std::string folder = LanguageSource()();
    for (const char* known : {"Ja", "En", "ZhCN", "ZhTW"})
      if (folder == known) return folder;
  }
  return LanguageFolder(kz::Application::systemLanguage());
}

std::string SponsoredAdPanel::Subtitle(const std::string& folder) {
  if (folder == "Ja") return "まいあさの いたずら、もういっかい！";
  if (folder == "ZhCN") return "每天早上，再恶作剧一次！";
  if (folder == "ZhTW") return "每天早上，再惡作劇一次！";
  return "One more morning prank!";
}

SponsoredAdPanel* SponsoredAdPanel::Open(const std::string& network, Kind kind, double watchSeconds, bool autoClose,
                                         Handlers handlers) {
  if (gCurrent) {
    kz::Debug::LogWarning("[SponsoredAdPanel] a sponsored panel is already open");
    return nullptr;
  }
  auto prefab = kz::Resources::Load<kz::Prefab>(kTemplatePath);
  if (!prefab) {
    kz::Debug::LogWarning(std::string("[SponsoredAdPanel] template ") + kTemplatePath + " is missing");
    return nullptr;
  }
  kz::GameObject* root = kz::Instantiate(prefab);
  SponsoredAdPanel* panel = root ? root->GetComponent<SponsoredAdPanel>() : nullptr;
  if (!panel) {
    kz::Debug::LogWarning(std::string("[SponsoredAdPanel] template ") + kTemplatePath + " has no SponsoredAdPanel");
    // The instance is already in the scene, so it has to be removed when it turns out to lack the
    // component.
    if (root) kz::Object::Destroy(root);
    return nullptr;
  }
  // An ad stays up across a scene change, as the phone's ad activity does.
  kz::DontDestroyOnLoad(root);
  panel->network_ = network;
  panel->kind_ = kind;
  panel->watchSeconds_ = watchSeconds;
  panel->remaining_ = watchSeconds;
  panel->autoClose_ = autoClose;
  panel->handlers_ = std::move(handlers);
  const std::string folder = CardFolder();
  if (panel->sponsoredLabel) {
    if (auto sprite = kz::Resources::Load<kz::Sprite>("Sprite/Localize/" + folder + "/label_sponsored"))
      panel->sponsoredLabel->sprite = sprite;
  }
  if (panel->titleText) panel->titleText->text = Title(folder);
  if (panel->subtitleText) panel->subtitleText->text = Subtitle(folder);
  if (panel->videoIcon) panel->videoIcon->SetActive(kind == Kind::Video);
  // Read before the first Animate, which writes this same coordinate; read later, the resting
  // height would include part of a hop.
  if (panel->cardArt) panel->cardArtRestY_ = panel->cardArt->transform().localPosition.y;
  if (panel->closeButton) panel->closeButton->gameObject()->SetActive(false);
  if (panel->countDown) panel->countDown->SetActive(true);
  // Set only after the last failing exit, so a failed Open does not block the next ad.
  gCurrent = panel;
  panel->ShowCountdown();
  panel->Animate();
  AdSim::Trace(network + " panel open " + (kind == Kind::Video ? "video" : "inst"));
  return panel;
}

bool SponsoredAdPanel::Present(const std::string& network, Kind kind, Handlers handlers) {
  // False means another ad is running, seen or unseen, and none of the handlers passed in will be
  // called.
  if (gCurrent || gPlayingUnseen) return false;
  const AdSim::Options o = AdSim::Current();
  const double seconds = kind == Kind::Video ? o.watchSeconds : o.instSeconds;
  // Open gets a copy of the handlers, so they are still intact here for unseen play.
  if (Open(network, kind, seconds, o.autoClose, handlers)) return true;
  AdSim::Trace(network + " plays unseen");
  gPlayingUnseen = true;
  AdSim::After(seconds, [network, handlers] {
    // Cleared before the handlers run, so that they can present another ad. Both handlers run in
    // one go, without waiting for a click even when autoClose is off.
    gPlayingUnseen = false;
    if (handlers.onCountdownEnd) handlers.onCountdownEnd();
    AdSim::Trace(network + " panel closed");
    if (handlers.onClosed) handlers.onClosed();
  });
  return true;
}

void SponsoredAdPanel::Update() {
  kz::Engine::RequestFrame();  // it pops up and counts down frame by frame while it is open
  // Real time, so a paused or slowed game does not hold up the countdown.
  const double dt = kz::Time::unscaledDeltaTime();
  age_ += dt;
  Animate();
  // Comes after Animate, so the card keeps moving while the panel waits to be closed.
  if (countdownDone_ || closed_) return;
  remaining_ = std::max(0.0, remaining_ - dt);
  ShowCountdown();
  if (remaining_ > 0) return;
  // Set before the handler so that it runs only once; OnClickClose refuses to act until this is
  // true.
  countdownDone_ = true;
  if (countDown) countDown->SetActive(false);
  if (closeButton) closeButton->gameObject()->SetActive(true);
  AdSim::Trace(network_ + " panel countdown done");
  // The handler may destroy the panel; that waits for the frame's end, so closing is still safe.
  if (handlers_.onCountdownEnd) handlers_.onCountdownEnd();
  if (autoClose_) OnClickClose();
}

void SponsoredAdPanel::ShowCountdown() {
  // Rounds up, so 4.2 seconds left shows 5 and 0 appears only at the end. The small subtraction
  // keeps a rounding remainder such as 3.0000000001 from showing as 4.
  const int number = static_cast<int>(std::ceil(remaining_ - 1e-9));
  if (number == shownNumber_) return;
  shownNumber_ = number;
  if (countDownText) countDownText->text = std::to_string(number);
}

void SponsoredAdPanel::Animate() {
  const double pop = std::clamp(age_ / kPopSeconds, 0.0, 1.0);
  if (card) {
    const float s = static_cast<float>(0.3 + 0.7 * EaseOutBack(pop));
    card->transform().localScale = {s, s, 1};
  }
  if (fade) fade->alpha = static_cast<float>(std::clamp(age_ / kFadeSeconds, 0.0, 1.0));
  if (cardArt) {
    constexpr double kPi = 3.14159265358979;
    // One swing takes 1.2 seconds and tilts the art 4 degrees each way. The absolute value below
    // makes two hops of it, one every 0.6 seconds, each 8 units high.
    const double phase = age_ * 2 * kPi / 1.2;
    auto& t = cardArt->transform();
    t.localEulerAngles.z = static_cast<float>(4 * std::sin(phase));
    t.localPosition.y = static_cast<float>(cardArtRestY_ + 8 * std::abs(std::sin(phase)));
  }
}

void SponsoredAdPanel::OnClickClose() {
  // Ignores clicks before the countdown ends and any second call, including the automatic one
  // after a close.
  if (closed_ || !countdownDone_) return;
  closed_ = true;
  AdSim::Trace(network_ + " panel closed");
  // Taken out first because the handlers are cleared on the next line. It is called last, once
  // gCurrent is empty, so the callback can open the next ad at once.
  auto onClosed = std::move(handlers_.onClosed);
  handlers_ = {};
  kz::Object::Destroy(gameObject());
  if (gCurrent.get() == this) gCurrent.reset();
  if (onClosed) onClosed();
}

void SponsoredAdPanel::OnClickAd() {
  // A click on the ad counts during the countdown too, and does not close the panel.
  if (closed_) return;
  AdSim::Trace(network_ + " panel clicked");
  if (handlers_.onClick) handlers_.onClick();
}

void SponsoredAdPanel::OnDestroy() {
  // Covers a panel destroyed without being closed. The comparison matters when onClosed has
  // already opened a new panel: the old one is destroyed later and must not clear the new entry.
  if (gCurrent.get() == this) gCurrent.reset();
}
