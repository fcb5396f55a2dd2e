#pragma once
// The bridge to the maker's native ad SDK. Calls go to the Java class MGR_CLASS_NAME through
// the Java bridge; the SDK answers later by calling the report operations below, by name, on
// the scene object "CVADVelmoMgr" (so they are registered operations taking one string).
//
// The two stored callbacks are kept after use: a report runs whatever the last show stored.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/device/JavaBridge.h"

// What the SDK reports about full-screen ads.
class ICVADSDKCallback {
 public:
  virtual ~ICVADSDKCallback() = default;
  virtual void onShowSuccessCallback(std::string msg) = 0;
  virtual void onShowFailedCallback(std::string msg) = 0;
  virtual void onADCompleteCallback(std::string msg) = 0;
  virtual void onADClickCallback(std::string msg) = 0;
  virtual void onADCloseCallback(std::string msg) = 0;
};

// What a banner's owner hears (see CVADSDK::SetBannerListener).
class ICVADSDKBannerCallback {
 public:
  virtual ~ICVADSDKBannerCallback() = default;
  virtual void onBannerShow(const std::string& msg) = 0;
  virtual void onBannerClose(const std::string& msg) = 0;
  virtual void onBannerError(const std::string& msg) = 0;
};

enum class CVADBannerGravity { TOP = 48, BOTTOM = 87 };

class CVADSDK : public kz::Component, public ICVADSDKCallback {
 public:
  static constexpr const char* MGR_CLASS_NAME = "com.tessaly.corvane_adsdk.cvadsdkvelmobridge.VelmoBridge";
  static constexpr const char* kObjectName = "CVADVelmoMgr";

  using Action = std::function<void()>;

  // The registered instance; made on a new object "CVADVelmoMgr" when there is none.
  static CVADSDK* Instance();
  // m_bInitialized of the instance (false when there is none).
  static bool Initialized();

  void Initialize();
  void EnableDebugOutput();
  void ShowInterstitialAd(Action success, Action fail);
  void ShowVideoAd(Action success, Action fail);
  void ShowTestPanel();
  void SetBannerLayoutGravity(CVADBannerGravity gravity);
  void ShowBannerAd();
  void HideBannerAd();
  // The listener must outlive the bridge or be unset (nullptr) before it goes.
  void SetBannerListener(ICVADSDKBannerCallback* listener) { bannerListener = listener; }

  // Reports from the native side.
  void onShowSuccessCallback(std::string msg) override;
  void onShowFailedCallback(std::string msg) override;
  void onADCompleteCallback(std::string msg) override;
  void onADClickCallback(std::string msg) override;
  void onADCloseCallback(std::string msg) override;
  void onBannerShowCallback(std::string msg);
  void onBannerCloseCallback(std::string msg);
  void onBannerErrorCallback(std::string msg);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  Action successAction;
  Action failAction;
  bool m_bInitialized = false;

 private:
  // Obtains the Java instance and calls `method` on it; a failing call is logged and false.
  bool CallBridge(const std::string& method, const kz::JavaArgs& args = {});
  // Stores the show's callbacks and asks the SDK; a call that fails is reported as a failure.
  void ShowFullScreen(const std::string& method, Action success, Action fail);

  ICVADSDKBannerCallback* bannerListener = nullptr;
  static inline kz::Ptr<CVADSDK> sInstance;
};
