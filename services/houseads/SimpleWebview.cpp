/*
 * Opens the recommendation panel, fills it from the house-ads reply and closes it again. The
 * static openers check the switches and create the panel under a shared host object; the panel
 * then requests the list, queues its pictures, and starts the countdown without waiting for them.
 * Loading failures, the countdown and the close button all end in OnCloseButton_Clicked, which
 * acts only while isClickable is set and isClicked is not. A generation number, raised by each
 * ShowWebview, lets callbacks recognise that they belong to an earlier load.
 */
#include "services/houseads/SimpleWebview.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "framework/native/CVCoreUtils.h"
#include "platform/core/JsonText.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/log/Trace.h"
#include "services/houseads/GViewButton.h"
#include "services/houseads/LentroAdAdc.h"
#include "services/houseads/LentroAdMsgParser.h"
#include "services/houseads/WebTexture.h"

// Index: registration · the packaged switch and helpers · opening the panel · the panel.

KZ_REGISTER(SimpleWebview, kz::Component, t) {
  // These are the members configured in the template. Run state such as Url, isClicked and
  // viewButtons is left out.
  t.Field("TitleText", &SimpleWebview::TitleText);
  t.Field("CloseButtonText", &SimpleWebview::CloseButtonText);
  t.Field("CloseButton", &SimpleWebview::CloseButton);
  t.Field("ContentText", &SimpleWebview::ContentText);
  t.Field("WebViewPanel", &SimpleWebview::WebViewPanel);
  t.Field("WebviewCanvas", &SimpleWebview::WebviewCanvas);
  t.Field("ItemSample", &SimpleWebview::ItemSample);
  t.Field("ItemContents", &SimpleWebview::ItemContents);
  t.Field("CountDownText", &SimpleWebview::CountDownText);
  t.Field("itemColumns", &SimpleWebview::itemColumns);
  t.Field("itemCellSize", &SimpleWebview::itemCellSize);
  t.Field("itemSpacing", &SimpleWebview::itemSpacing);
  t.Op("OnCloseButton_Clicked", &SimpleWebview::OnCloseButton_Clicked);
  t.Op("OnLocalize", &SimpleWebview::OnLocalize);
}

// ---- the packaged switch and helpers ----------------------------------------------------------

SimpleWebview::LentroGameAdConf SimpleWebview::ParseGameAdConf(const std::string& text) {
  // Starts from the defaults, so each early return below, and a parse error, leaves the panel
  // showable.
  LentroGameAdConf conf;
  std::string_view body = text;
  // Files saved by Windows editors start with a byte-order mark; the JSON reader rejects it.
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  if (body.empty()) return conf;
  try {
    auto root = kz::JsonText::Parse(body);
    if (!root.is_object()) return conf;
    auto it = root.find("IsShowable");
    // Only a real JSON boolean counts: "IsShowable": 0 or "IsShowable": "false" changes nothing.
    if (it != root.end() && it->is_boolean()) conf.IsShowable = it->get<bool>();
  } catch (const std::exception& e) {
    kz::Debug::Log(std::string(kGameAdConfFile) + " is not readable, the panel stays on: " + e.what());
  }
  return conf;
}

SimpleWebview::LentroGameAdConf SimpleWebview::ReadGameAdConf() {
  return ParseGameAdConf(ReadPackagedText(kGameAdConfFile));
}

std::string SimpleWebview::ReadPackagedText(const std::string& fileName) {
  // Only bare file names: the name must not reach outside the package.
  if (fileName.empty() || fileName.find('/') != std::string::npos ||
      fileName.find('\\') != std::string::npos || fileName == "." || fileName == "..")
    return "";
  return CVCoreUtils::ReadTextFileFromAssets(fileName);
}

// A square screen counts as portrait.
bool SimpleWebview::IsLandscape() { return kz::Screen::width() > kz::Screen::height(); }

// The fallback is the reverse of PlatformKey's: a platform that is neither Android nor iOS gives
// "ios" here and "android" there.
std::string SimpleWebview::GetRuntimePlatform() {
  return kz::Application::platform() == kz::RuntimePlatform::Android ? "android" : "ios";
}

std::string SimpleWebview::PlatformKey(kz::RuntimePlatform platform) {
  return platform == kz::RuntimePlatform::IPhonePlayer ? "ios" : "android";
}

std::pair<std::string, std::string> SimpleWebview::TextsForLanguage(const std::string& languageTag) {
  // Lower case and hyphens bring the spellings together, so "zh_TW" and "zh-tw" both match "-tw"
  // below. The lambda takes an unsigned char because std::tolower is undefined for negative values
  // other than EOF.
  std::string tag = languageTag;
  std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  std::replace(tag.begin(), tag.end(), '_', '-');
  if (tag.rfind("zh", 0) == 0) {
    // Chinese is traditional by script or by region: "zh-Hant" and "zh-HK" match, while "zh-CN"
    // and plain "zh" get the simplified texts.
    const bool traditional = tag.find("hant") != std::string::npos || tag.find("-tw") != std::string::npos ||
                             tag.find("-hk") != std::string::npos || tag.find("-mo") != std::string::npos;
    if (traditional) return {"遊戲推荐", "關閉"};
    return {"游戏推荐", "关闭"};
  }
  if (tag.rfind("ja", 0) == 0) return {"おすすめ人気ゲーム", "閉じる"};
  return {"Recommended\nGames", "Close"};
}

// ---- opening the panel ------------------------------------------------------------------------

void SimpleWebview::ShowWebviewInformation(const std::string& packageName, kz::RuntimePlatform platform,
                                           Action onClose) {
  // The close action still runs when no panel is made, and it does so before this call returns.
  // Callers must be ready for that.
  if (!LentroAdAdc::IsEnabled()) {
    kz::Trace::Emit("ad", "houseads off");
    if (onClose) onClose();
    return;
  }
  const std::string url = LentroAdAdc::HouseAdsUrl({{"p", PlatformKey(platform)}, {"b", packageName}, {"f", "json"}});
  ShowWebviewInformation(url, std::move(onClose));
}

void SimpleWebview::TestWebviewInformation() {
  ShowWebviewInformation(LentroAdAdc::HouseAdsUrl({{"p", "ios"}, {"b", "com.android.test"}, {"f", "json"}}), [] {});
}

void SimpleWebview::ShowWebviewInformation(const std::string& url, Action onClose) {
  if (!ReadGameAdConf().IsShowable) {
    kz::Trace::Emit("ad", "houseads panel not showable");
    if (onClose) onClose();
    return;
  }
  // One host serves every panel of the run; it stays, empty, after a panel closes.
  kz::GameObject* host = nullptr;
  // A host already queued for destruction is passed over, since a panel placed under it would go
  // with it.
  for (kz::GameObject* root : kz::SceneManager::survivorsScene()->GetRootGameObjects())
    if (root->name() == kHostObjectName && !root->destroyPending()) host = root;
  if (!host) {
    host = kz::GameObject::Create(kHostObjectName);
    host->transform().localPosition = {0, 0, 0};
    // Keeps the host across scene loads, among the surviving roots that the search above goes
    // through on the next opening.
    kz::DontDestroyOnLoad(host);
  }
  // The orientation is read once per opening and picks the template, for example
  // "CVWebview/WebviewPanel_landscape".
  const bool landscape = IsLandscape();
  const std::string path = std::string(kPanelTemplate) + (landscape ? "_landscape" : "_portrait");
  kz::GameObject* panelObject = kz::Instantiate(kz::Resources::Load<kz::Prefab>(path), host);
  SimpleWebview* panel = panelObject ? panelObject->GetComponent<SimpleWebview>() : nullptr;
  if (!panel) {
    kz::Debug::LogError("[SimpleWebview] the panel template " + path + " could not be made");
    if (panelObject) kz::Object::Destroy(panelObject);
    if (onClose) onClose();
    return;
  }
  // The listener must be set before loading starts: without a network, ShowWebview closes the
  // panel before it returns, and the close action would be missed.
  panel->SetOnCloseListener(std::move(onClose));
  panel->ShowWebview(url, landscape);
}

// ---- the panel --------------------------------------------------------------------------------

void SimpleWebview::Awake() {
  if (CloseButton) {
    CloseButton->onClick.AddListener(this, &SimpleWebview::OnCloseButton_Clicked);
  }
  if (WebviewCanvas)
    if (auto* group = WebviewCanvas->GetComponent<kz::CanvasGroup>()) {
      group->alpha = 0;
      // Invisible while loading, so it must not swallow the game's taps either.
      group->blocksRaycasts = false;
    }
  OnLocalize();
}

// Also registered as an operation, so it can run again after Awake; it reads the system language
// each time.
void SimpleWebview::OnLocalize() {
  auto [title, close] = TextsForLanguage(kz::Application::systemLanguage());
  if (TitleText) TitleText->text = title;
  if (CloseButtonText) CloseButtonText->text = close;
}

void SimpleWebview::ShowWebview(const std::string& pUrl, bool isLandScape) {
  // Raised before anything else is reset, so replies still under way for an earlier load no longer
  // match and leave the new state alone.
  ++generation_;
  pendingPictures_.clear();
  picturesInFlight_ = 0;
  viewButtons.clear();
  if (ItemContents) {
    // Counting down keeps the remaining indices valid even if a child leaves the list as it is
    // destroyed.
    for (int i = ItemContents->transform().childCount() - 1; i >= 0; --i)
      kz::Object::Destroy(ItemContents->transform().GetChild(i));
  }
  if (kz::Application::internetReachability() == kz::NetworkReachability::NotReachable) {
    kz::Debug::LogError("Application NetworkReachability.NotReachable " + pUrl + " skip loading");
    // The close handler ignores calls while isClickable is false, so it is set first; otherwise
    // the panel would stay open, invisible, and the close action would not run.
    isClickable = true;
    OnCloseButton_Clicked();
    return;
  }
  kz::Trace::Emit("ad", "houseads panel loading");
  const int generation = generation_;
  auto onReply = [generation, pUrl](SimpleWebview& self, const std::string& text) {
    if (self.generation_ == generation) self.OnListReply(pUrl, text);
  };
  auto onFail = [generation, pUrl](SimpleWebview& self, const std::string&) {
    if (self.generation_ == generation) self.OnListFailed(pUrl);
  };
  // kz::Bind ties the callbacks to this panel, which may be destroyed before the reply arrives.
  // The generation check covers the other case, a live panel that has started a new load.
  LentroAdAdc::HTTPReqJson(pUrl, kz::Bind(this, std::move(onReply)), kz::Bind(this, std::move(onFail)));
}

void SimpleWebview::OnListReply(const std::string& pUrl, const std::string& text) {
  std::string error;
  WebAdInfo info = LentroAdMsgParser::ParseJson(text, &error);
  if (!error.empty()) {
    kz::Debug::LogError(error);
    return OnListFailed(pUrl);
  }
  // A valid reply without items is handled like a failed request: there is nothing to show, so the
  // panel closes.
  if (info.Items.empty()) return OnListFailed(pUrl);
  // A reply may list any number of games: the panel takes the first few, and fetches their
  // pictures a few at a time.
  pendingPictures_.clear();
  picturesInFlight_ = 0;
  // With 30 games in the reply, 12 are queued and the other 18 are dropped.
  const std::size_t used = std::min(info.Items.size(), kMaxItems);
  if (info.Items.size() > used)
    kz::Debug::Log("[SimpleWebview] " + std::to_string(info.Items.size()) + " recommended games; the first " +
                   std::to_string(used) + " are shown");
  for (std::size_t i = 0; i < used; ++i) pendingPictures_.push_back(info.Items[i]);
  // The requests go out first, but their outcomes arrive later on the main loop, so OnShowSuccess
  // has run before a button is added.
  FetchNextPictures();
  OnShowSuccess(pUrl);
}

// Fills the free request slots from the queue, and each finished picture calls it again. With 12
// items the first call starts 3 and leaves 9 queued; after that each outcome starts one more until
// the queue is empty.
void SimpleWebview::FetchNextPictures() {
  const int generation = generation_;
  while (picturesInFlight_ < kPicturesAtOnce && !pendingPictures_.empty()) {
    const WebAdInfo::AdItem item = pendingPictures_.front();
    pendingPictures_.pop_front();
    ++picturesInFlight_;
    const std::string link = item.Link;
    auto done = [generation](SimpleWebview& self) {
      // A stale outcome must not touch the counter, which ShowWebview has already set back to
      // zero: going to -1 would let four requests run at once.
      if (self.generation_ != generation) return false;
      --self.picturesInFlight_;
      self.FetchNextPictures();
      return true;
    };
    auto onPicture = [done, link](SimpleWebview& self, const LentroAdAdc::Picture& bytes) {
      // The slot is released before decoding, so a picture that cannot be decoded does not hold up
      // the queue. Buttons therefore appear in the order pictures arrive, not in the order of the
      // list.
      if (!done(self)) return;
      std::string why;
      auto picture = WebTexture::FromBytes(bytes, &why);
      if (!picture) {
        kz::Debug::Log("[SimpleWebview] a recommended game's picture is skipped: " + why);
        return;
      }
      self.AddButton(picture, link);
    };
    // A picture that fails to load only frees its slot; that game gets no button and the others go
    // on.
    auto onFail = [done](SimpleWebview& self, const std::string&) { done(self); };
    LentroAdAdc::HTTPFetchTexture(item.Image, kz::Bind(this, std::move(onPicture)), kz::Bind(this, std::move(onFail)));
  }
}

void SimpleWebview::OnListFailed(const std::string& pUrl) {
  kz::Debug::LogError("Url is not reachable " + pUrl + " skip loading");
  isClickable = true;
  OnCloseButton_Clicked();
}

void SimpleWebview::OnShowSuccess(const std::string& pUrl) {
  // Closing stays locked until ShowRoutine has waited out kShowDelaySeconds.
  isClickable = false;
  Url = pUrl;
  if (WebviewCanvas) {
    if (auto* group = WebviewCanvas->GetComponent<kz::CanvasGroup>()) {
      group->alpha = 0;
      // From here on the panel takes the taps that Awake let through to the game. The alpha starts
      // at zero and the animator's "createDialog" state brings the fade-in.
      group->blocksRaycasts = true;
    }
    if (auto* animator = WebviewCanvas->GetComponent<kz::Animator>()) animator->SetBool("createDialog", true);
  }
  if (ContentText) ContentText->text = "";
  kz::Trace::Emit("ad", "houseads panel shown");
  StartCoroutine(ShowRoutine());
}

void SimpleWebview::AddButton(const std::shared_ptr<kz::Texture2D>& picture, const std::string& link) {
  if (!ItemSample || !ItemContents) return;
  kz::GameObject* item = kz::Instantiate(ItemSample, ItemContents.get());
  GViewButton* button = item ? item->GetComponent<GViewButton>() : nullptr;
  if (!button) {
    kz::Debug::LogError("[SimpleWebview] the item template has no GViewButton");
    if (item) kz::Object::Destroy(item);
    return;
  }
  item->SetActive(true);
  button->SetWebData(picture, link);
  // Kept so that ShowRoutine can make the buttons clickable together.
  viewButtons.emplace_back(button);
  kz::Trace::Emit("ad", "houseads button " + link);
  // A new button can change the number of rows and the centring of the last one, so all of them
  // are placed again.
  LayoutButtons();
}

void SimpleWebview::LayoutButtons() {
  if (!ItemContents) return;
  std::vector<kz::GameObject*> items;
  for (int i = 0; i < ItemContents->transform().childCount(); ++i)
    if (kz::GameObject* g = ItemContents->transform().GetChild(i); !g->destroyPending()) items.push_back(g);
  const int count = static_cast<int>(items.size());
  if (count == 0) return;
  // At least one column, because the row count below divides by it.
  const int columns = std::max(1, itemColumns);
  // Rounds up: 5 buttons in 2 columns give (5 + 1) / 2 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  const float stepX = itemCellSize.x + itemSpacing.x, stepY = itemCellSize.y + itemSpacing.y;
  for (int i = 0; i < count; ++i) {
    const int row = i / columns, col = i % columns;
    // The last row may be short, and its own length is what centres it: with 5 buttons in 2
    // columns, row 2 holds 5 - 4 = 1.
    const int inRow = std::min(columns, count - row * columns);
    auto& t = items[i]->transform();
    // With the default step of 270, a full row of two sits at x = -135 and 135 and a single button
    // at 0. Three rows get y = 270, 0 and -270, so the block is centred on the container's origin.
    t.localPosition.x = (col - (inRow - 1) / 2.0f) * stepX;
    t.localPosition.y = ((rows - 1) / 2.0f - row) * stepY;
  }
}

kz::Routine SimpleWebview::ShowRoutine() {
  co_await kz::Wait(kShowDelaySeconds);
  isClickable = true;
  // An entry can turn null when its button is destroyed, so each one is tested first.
  for (auto& button : viewButtons)
    if (button) button->IsClickable = true;
  for (const char* number : {"3", "2", "1"}) {
    if (CountDownText) CountDownText->text = number;
    co_await kz::Wait(1);
  }
  if (CountDownText) CountDownText->text = "0";
  if (isClickable) OnCloseButton_Clicked();
}

void SimpleWebview::OnCloseButton_Clicked() {
  if (!isClickable || isClicked) return;
  // Set before the close action runs, so a second call, even one made from inside that action,
  // returns at the check above.
  isClicked = true;
  kz::Trace::Emit("ad", "houseads panel closed");
  // The action is moved out and the member cleared explicitly, because a moved-from std::function
  // is left in an unspecified state. The panel is destroyed after the action has run; the host
  // object stays for the next opening.
  Action close = std::move(onCloseEvent);
  onCloseEvent = nullptr;
  if (close) close();
  isClickable = false;
  kz::Object::Destroy(gameObject());
}
