#pragma once
// The recommendation panel (house ads): the reply record, the packaged switch
// "lentro_game_ad.json", and the panel component itself.
//
// ShowWebviewInformation creates the host object "CVWebviewInformation" (kept across scenes)
// and the panel template "CVWebview/WebviewPanel_portrait" or "_landscape" under it. The panel
// loads the list, shows one GViewButton per picture that arrives, fades in, counts "3" "2" "1"
// "0" and closes itself; the close button closes it once the list is shown. The close action
// runs exactly once per panel, at closing. Nothing here blocks: replies come on the main loop.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/device/Application.h"
#include "platform/time/Routine.h"
#include "platform/ui/UI.h"

class GViewButton;

class SimpleWebview : public kz::Component {
 public:
  // The house-ads reply. Member names are the reply's JSON member names.
  struct WebAdInfo {
    struct AdItem {
      std::string Link;   // opened on a tap
      std::string Image;  // the picture's address
    };
    std::vector<AdItem> Items;
    std::string Layout = "null";      // sent by the service, not used
    std::string cfg_show_rate = "0";  // game overs per interstitial, decimal text
  };

  // "lentro_game_ad.json": the panel is never shown when it says "IsShowable": false.
  struct LentroGameAdConf {
    bool IsShowable = true;
  };

  static constexpr const char* kGameAdConfFile = "lentro_game_ad.json";
  static constexpr const char* kHostObjectName = "CVWebviewInformation";
  static constexpr const char* kPanelTemplate = "CVWebview/WebviewPanel";
  static constexpr double kShowDelaySeconds = 0.5;
  // The games one panel shows at the most, and the pictures it fetches at one time.
  static constexpr std::size_t kMaxItems = 12;
  static constexpr int kPicturesAtOnce = 3;

  using Action = std::function<void()>;

  // ---- opening the panel ----
  // The list request for a package: `p` ("ios" for iOS, else "android"), `b`, `f` = "json".
  static void ShowWebviewInformation(const std::string& packageName, kz::RuntimePlatform platform, Action onClose);
  static void ShowWebviewInformation(const std::string& url, Action onClose);
  static void TestWebviewInformation();

  // ---- the packaged switch and scene-free helpers ----
  // Anything but an explicit false (missing file, bad JSON, wrong type) leaves it showable.
  static LentroGameAdConf ParseGameAdConf(const std::string& text);
  // Reads the packaged file and parses it.
  static LentroGameAdConf ReadGameAdConf();
  // A packaged file's text (bare file names only), "" when missing.
  static std::string ReadPackagedText(const std::string& fileName);
  // Screen wider than high.
  static bool IsLandscape();
  // "android" on Android, otherwise "ios".
  static std::string GetRuntimePlatform();
  // The value of the list request's `p` key for a platform: "ios" for iOS, else "android".
  static std::string PlatformKey(kz::RuntimePlatform platform);
  // Title and close texts by a device language tag ("ja", "zh-Hant", "en"...).
  static std::pair<std::string, std::string> TextsForLanguage(const std::string& languageTag);

  // ---- the panel ----
  void SetOnCloseListener(Action closeEvent) { onCloseEvent = std::move(closeEvent); }
  void ShowWebview(const std::string& pUrl, bool isLandScape);
  void OnCloseButton_Clicked();
  void OnLocalize();
  // Places the buttons of ItemContents in rows, centred (done after each button is added).
  void LayoutButtons();

  void Awake() override;

  // Configured in the template.
  kz::Ptr<kz::Text> TitleText;
  kz::Ptr<kz::Text> CloseButtonText;
  kz::Ptr<kz::Button> CloseButton;
  kz::Ptr<kz::Text> ContentText;
  kz::Ptr<kz::GameObject> WebViewPanel;
  kz::Ptr<kz::Canvas> WebviewCanvas;  // carries a CanvasGroup and an Animator with bool "createDialog"
  std::shared_ptr<kz::Prefab> ItemSample;  // the GViewButton template of one recommended game
  kz::Ptr<kz::GameObject> ItemContents;
  kz::Ptr<kz::Text> CountDownText;
  // How the buttons are laid out in ItemContents: cells of itemCellSize, itemColumns per row,
  // centred, itemSpacing apart.
  int itemColumns = 2;
  kz::Vector2 itemCellSize{250, 250};
  kz::Vector2 itemSpacing{20, 20};

  // State.
  std::string Url;
  bool isClickable = false;
  bool isClicked = false;
  std::vector<kz::Ptr<GViewButton>> viewButtons;
  Action onCloseEvent;

 private:
  void OnListReply(const std::string& pUrl, const std::string& text);
  void OnListFailed(const std::string& pUrl);
  void OnShowSuccess(const std::string& pUrl);
  void AddButton(const std::shared_ptr<kz::Texture2D>& picture, const std::string& link);
  // Starts the next pictures' requests while fewer than kPicturesAtOnce are under way.
  void FetchNextPictures();
  kz::Routine ShowRoutine();

  // Replies of an earlier ShowWebview are not for this one.
  int generation_ = 0;
  std::deque<WebAdInfo::AdItem> pendingPictures_;
  int picturesInFlight_ = 0;
};
