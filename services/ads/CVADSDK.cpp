/*
 * Carries ad requests to the Java SDK and brings its reports back to the game. Requests go through
 * CallBridge, which fetches the Java instance anew each time and turns exceptions into a logged
 * false. Full-screen shows first store their two callbacks, which the close and failure reports
 * later run; banner reports go to the listener instead. One component at a time is registered in
 * sInstance, and Awake, OnEnable and OnDestroy keep that registration.
 */
#include "services/ads/CVADSDK.h"

#include "platform/core/MainThread.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/log/Trace.h"

KZ_REGISTER(CVADSDK, kz::Component, t) {
  t.Op("onShowSuccessCallback", &CVADSDK::onShowSuccessCallback);
  t.Op("onShowFailedCallback", &CVADSDK::onShowFailedCallback);
  t.Op("onADCompleteCallback", &CVADSDK::onADCompleteCallback);
  t.Op("onADClickCallback", &CVADSDK::onADClickCallback);
  t.Op("onADCloseCallback", &CVADSDK::onADCloseCallback);
  t.Op("onBannerShowCallback", &CVADSDK::onBannerShowCallback);
  t.Op("onBannerCloseCallback", &CVADSDK::onBannerCloseCallback);
  t.Op("onBannerErrorCallback", &CVADSDK::onBannerErrorCallback);
}

CVADSDK* CVADSDK::Instance() {
  if (!sInstance) {
    kz::GameObject* object = kz::GameObject::Create(kObjectName);
    CVADSDK* made = object->AddComponent<CVADSDK>();
    // Awake may have registered the component already while it was being added; this fills the
    // slot only if it is still empty.
    if (!sInstance) sInstance = made;
  }
  return sInstance.get();
}

bool CVADSDK::Initialized() { return sInstance && sInstance->m_bInitialized; }

void CVADSDK::Awake() {
  if (sInstance && sInstance.get() != this) {
    // A second bridge takes its whole object with it and returns before m_bInitialized is set,
    // leaving the registered one untouched.
    kz::Object::Destroy(gameObject());
    return;
  }
  sInstance = this;
  kz::DontDestroyOnLoad(gameObject());
  m_bInitialized = true;
}

void CVADSDK::OnEnable() {
  // Fills an empty slot when the component is enabled again. The destroyPending check keeps a
  // duplicate rejected by Awake from registering on its way out.
  if (!sInstance && !gameObject()->destroyPending()) sInstance = this;
}

void CVADSDK::OnDestroy() {
  // Only the registered bridge clears the slot, so destroying a duplicate does not unregister the
  // real one.
  if (sInstance.get() == this) sInstance.reset();
}

bool CVADSDK::CallBridge(const std::string& method, const kz::JavaArgs& args) {
  try {
    kz::JavaClass bridge(MGR_CLASS_NAME);
    kz::JavaObject instance = bridge.CallStatic<kz::JavaObject>("GetInstance");
    // Thrown into the catch below, so a missing instance ends as a logged false like any other
    // failed call.
    if (instance.IsNull()) throw kz::JavaException("java.lang.NullPointerException: GetInstance returned null");
    kz::JavaBridge::Call(instance, method, args);
    return true;
  } catch (const std::exception& e) {
    kz::Debug::LogError(std::string("[CVADSDK] ") + method + " failed: " + e.what());
    return false;
  }
}

void CVADSDK::ShowFullScreen(const std::string& method, Action success, Action fail) {
  // Stored before the call, so a report arriving during it already finds this show's callbacks.
  successAction = std::move(success);
  failAction = std::move(fail);
  if (CallBridge(method)) return;
  // The SDK will never answer a call that did not reach it: report the failure ourselves, on
  // the next frame as the SDK's own reports come, so every show still ends in one report.
  kz::Ptr<CVADSDK> self(this);
  kz::MainThread::Post([self, method] {
    // The bridge can be destroyed before the next frame; then there is nothing left to report to.
    if (self) self->onShowFailedCallback(method + " did not reach the SDK");
  });
}

void CVADSDK::Initialize() { CallBridge("initialize"); }
void CVADSDK::EnableDebugOutput() { CallBridge("enableDebugOutput"); }

void CVADSDK::ShowInterstitialAd(Action success, Action fail) {
  ShowFullScreen("showInterstitialAd", std::move(success), std::move(fail));
}

void CVADSDK::ShowVideoAd(Action success, Action fail) { ShowFullScreen("showVideoAd", std::move(success), std::move(fail)); }

void CVADSDK::ShowTestPanel() { CallBridge("showTestPanel"); }

void CVADSDK::SetBannerLayoutGravity(CVADBannerGravity gravity) {
  // Java receives the enum's number: 48 for TOP, 87 for BOTTOM.
  CallBridge("setBannerLayoutGravity", {static_cast<int>(gravity)});
}

void CVADSDK::ShowBannerAd() { CallBridge("showBannerAd"); }
void CVADSDK::HideBannerAd() { CallBridge("hideBannerAd"); }

void CVADSDK::onShowSuccessCallback(std::string) {}

void CVADSDK::onShowFailedCallback(std::string) {
  kz::Debug::Log("onShowFailedCallback");
  // Copied first: the callback may start the next show, which replaces the stored one.
  if (Action fail = failAction) fail();
  else kz::Debug::Log("onShowFailedCallback - failAction is null");
}

void CVADSDK::onADCompleteCallback(std::string) { kz::Debug::Log("onADCompleteCallback"); }
void CVADSDK::onADClickCallback(std::string) { kz::Debug::Log("onADClickCallback"); }

void CVADSDK::onADCloseCallback(std::string) {
  kz::Debug::Log("onADCloseCallback");
  // The success action runs when the ad is closed, not when it appears or completes. It is copied
  // first, since it may start another show that replaces the stored one.
  if (Action success = successAction) success();
}

void CVADSDK::onBannerShowCallback(std::string msg) {
  // Without a listener, banner reports are dropped.
  if (bannerListener) bannerListener->onBannerShow(msg);
}
void CVADSDK::onBannerCloseCallback(std::string msg) {
  if (bannerListener) bannerListener->onBannerClose(msg);
}
void CVADSDK::onBannerErrorCallback(std::string msg) {
  if (bannerListener) bannerListener->onBannerError(msg);
}
