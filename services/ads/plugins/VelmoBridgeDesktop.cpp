/*
 * Stands in for the ad SDK's Java class: Definition builds a table of lambdas by method name, and
 * Register hands it to the Java bridge during static initialisation. The lambdas ignore the Java
 * object they are called on and work on one shared BridgeState, reached through S(). Shows are
 * refused until "initialize" has been called. Outcomes go back through Report, which queues them,
 * so the game's callback does not run inside the call that caused it.
 */
#include "services/ads/plugins/VelmoBridgeDesktop.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/device/JavaBridge.h"
#include "platform/log/Log.h"
#include "platform/ui/UI.h"
#include "services/ads/CVADSDK.h"
#include "services/ads/plugins/AdSimulation.h"
#include "services/ads/plugins/SponsoredAdPanel.h"

namespace VelmoBridgeDesktop {
namespace {

using kz::JavaArgs;
using kz::JavaValue;

struct BridgeState {
  bool initialized = false;
  bool debugOutput = false;
  int gravity = static_cast<int>(CVADBannerGravity::BOTTOM);
  kz::Ptr<kz::GameObject> banner;
  // The run's generation: reports queued before an engine reset are dropped.
  std::shared_ptr<int> generation = std::make_shared<int>(0);
};
// Built on first use, so code running during static initialisation can call it whatever the order
// of the files.
BridgeState& S() {
  static BridgeState s;
  return s;
}
// Assigning a fresh state also replaces `generation`. Report's closures hold it only weakly, so
// the old one dies here and the reports still queued find it expired.
const bool gResetHook = (kz::Engine::AddResetHook([] { S() = BridgeState{}; }), true);

// The SDK's message to the game, delivered on the next frame as UnitySendMessage is.
void Report(const std::string& operation, const std::string& message = "") {
  std::weak_ptr<int> gen = S().generation;
  AdSim::After(0, [gen, operation, message] {
    if (gen.expired()) return;
    AdSim::Trace("cvad " + operation + (message.empty() ? "" : " " + message));
    AdSim::SendMessage(CVADSDK::kObjectName, operation, message);
  });
}

// Each call queues one onShowFailedCallback or one onShowSuccessCallback; the handlers add the
// later reports of a shown ad.
void ShowFullScreen(bool video) {
  const std::string kind = video ? "video" : "inst";
  AdSim::Trace("cvad show " + kind);
  if (!S().initialized) {
    Report("onShowFailedCallback", "not initialized");
    return;
  }
  if (!AdSim::NextLoadFills()) {
    Report("onShowFailedCallback", "no ad");
    return;
  }
  SponsoredAdPanel::Handlers h;
  // An interstitial leaves this handler empty, so only a video reports completion.
  if (video) h.onCountdownEnd = [] { Report("onADCompleteCallback"); };
  h.onClick = [] { Report("onADClickCallback"); };
  h.onClosed = [] { Report("onADCloseCallback"); };
  if (!SponsoredAdPanel::Present("cvad", video ? SponsoredAdPanel::Kind::Video : SponsoredAdPanel::Kind::Interstitial,
                                 h)) {
    // Present reports nothing itself when it returns false, so the game would get no answer
    // without this.
    Report("onShowFailedCallback", "an ad is already on screen");
    return;
  }
  Report("onShowSuccessCallback");
}

void ShowBanner() {
  auto& s = S();
  if (!s.initialized) {
    Report("onBannerErrorCallback", "not initialized");
    return;
  }
  // A second show while the strip is up reports nothing and does not ask for a fill.
  if (s.banner) return;
  if (!AdSim::NextLoadFills()) {
    Report("onBannerErrorCallback", "no ad");
    return;
  }
  if (auto prefab = kz::Resources::Load<kz::Prefab>(kBannerTemplate)) {
    if (kz::GameObject* g = kz::Instantiate(prefab)) {
      // The strip stays up across scene changes, until HideBanner destroys it.
      kz::DontDestroyOnLoad(g);
      // The strip's object is a full-layout canvas; its child "Strip" sits at the chosen edge.
      if (kz::GameObject* strip = g->transform().Find("Strip")) {
        // Half the layout height less half the strip's puts its outer side on the screen edge: a
        // height of 1280 and a strip of 100 give 640 - 50 = 590, so y is 590 at the top and -590
        // at the bottom. Any gravity other than TOP means the bottom.
        const float edge = kz::Layout::height() / 2 - strip->transform().sizeDelta.y / 2;
        strip->transform().localPosition.y = s.gravity == static_cast<int>(CVADBannerGravity::TOP) ? edge : -edge;
        // The strip speaks the language of the sponsored card.
        const std::string folder = SponsoredAdPanel::CardFolder();
        if (kz::GameObject* label = strip->transform().Find("Label"))
          if (auto* image = label->GetComponent<kz::Image>())
            if (auto sprite = kz::Resources::Load<kz::Sprite>("Sprite/Localize/" + folder + "/label_sponsored"))
              image->sprite = sprite;
        if (kz::GameObject* title = strip->transform().Find("Title"))
          if (auto* text = title->GetComponent<kz::Text>()) text->text = SponsoredAdPanel::Title(folder);
      }
      s.banner = g;
    }
  } else {
    kz::Debug::LogWarning(std::string("[VelmoBridge] template ") + kBannerTemplate + " is missing");
  }
  // Also sent when the template is missing: the game goes on as if the banner were up, but
  // `banner` stays null and a later HideBanner reports nothing.
  Report("onBannerShowCallback");
}

void HideBanner() {
  auto& s = S();
  if (!s.banner) return;
  kz::Object::Destroy(s.banner.get());
  // Cleared so that the next ShowBanner builds a new strip instead of returning early.
  s.banner.reset();
  Report("onBannerCloseCallback");
}

kz::JavaClassDefinition Definition() {
  kz::JavaClassDefinition d;
  // One bridge object per run, as the SDK's singleton.
  d.staticMethods["GetInstance"] = [](const JavaArgs&) {
    // Outlives an engine reset, which is harmless as the state is in S(): after a reset the same
    // object needs "initialize" again.
    static const kz::JavaObject instance(CVADSDK::MGR_CLASS_NAME);
    return JavaValue(instance);
  };
  d.methods["initialize"] = [](const kz::JavaObject&, const JavaArgs&) {
    S().initialized = true;
    AdSim::Trace("cvad initialize");
    return JavaValue();
  };
  d.methods["enableDebugOutput"] = [](const kz::JavaObject&, const JavaArgs&) {
    S().debugOutput = true;
    return JavaValue();
  };
  d.methods["showInterstitialAd"] = [](const kz::JavaObject&, const JavaArgs&) {
    ShowFullScreen(false);
    return JavaValue();
  };
  d.methods["showVideoAd"] = [](const kz::JavaObject&, const JavaArgs&) {
    ShowFullScreen(true);
    return JavaValue();
  };
  d.methods["showTestPanel"] = [](const kz::JavaObject&, const JavaArgs&) {
    kz::Debug::Log("[VelmoBridge] the test panel belongs to the phone's SDK; nothing to show on the desktop");
    return JavaValue();
  };
  d.methods["setBannerLayoutGravity"] = [](const kz::JavaObject&, const JavaArgs& a) {
    // Only stored: ShowBanner reads it when it builds the strip, so a banner already up does not
    // move.
    S().gravity = kz::JavaBridge::Arg<int>(a, 0);
    return JavaValue();
  };
  d.methods["showBannerAd"] = [](const kz::JavaObject&, const JavaArgs&) {
    ShowBanner();
    return JavaValue();
  };
  d.methods["hideBannerAd"] = [](const kz::JavaObject&, const JavaArgs&) {
    HideBanner();
    return JavaValue();
  };
  return d;
}

const bool gRegistered = (Register(), true);

}  // namespace

// Registering again leaves the BridgeState as it is, including whether it is initialized.
void Register() { kz::JavaBridge::RegisterClass(CVADSDK::MGR_CLASS_NAME, Definition()); }
bool IsInitialized() { return S().initialized; }

}  // namespace VelmoBridgeDesktop
