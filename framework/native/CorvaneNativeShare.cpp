/*
 * Runs each share as a coroutine that first writes a JPEG and then opens the share sheet.
 * ShareTexture and ShareScreenShot both lead to ShareRoutine, where a null texture stands for a
 * screen capture. The editor test sits in Share, at the very end, so an editor run still writes
 * the picture but opens nothing. An exception from SocialShare passes through Share into the
 * routine.
 */
#include "framework/native/CorvaneNativeShare.h"

#include <filesystem>
#include <stdexcept>

#include "framework/native/CVCoreUtils.h"
#include "framework/native/DeviceRuntime.h"
#include "platform/core/Registry.h"
#include "platform/device/Application.h"
#include "platform/device/JavaBridge.h"
#include "platform/log/Log.h"

KZ_REGISTER(CorvaneNativeShare, kz::Component, t) {}

std::string CorvaneNativeShare::ScreenshotDirectory() { return kz::Application::persistentDataPath() + "/datas"; }

std::string CorvaneNativeShare::ScreenshotPath() { return ScreenshotDirectory() + "/screencapture.jpg"; }

void CorvaneNativeShare::ShareTexture(const std::string& title, const std::string& desc, const std::string& url,
                                      std::shared_ptr<kz::Texture2D> texture) {
  if (!texture) {
    ShareScreenShot(title, desc, url);
    return;
  }
  StartCoroutine(ShareRoutine(title, desc, url, std::move(texture)));
}

void CorvaneNativeShare::ShareScreenShot(const std::string& title, const std::string& desc, const std::string& url) {
  StartCoroutine(ShareRoutine(title, desc, url, nullptr));
}

void CorvaneNativeShare::Share(const std::string& title, const std::string& desc, const std::string& url,
                               const std::string& imagePath) {
  if (DeviceRuntime::IsEditor()) return;  // the editor has no share sheet
  CVCoreUtils::SocialShare(title, desc, url, imagePath);
}

// The parameters are taken by value because the coroutine goes on after its caller has returned;
// references could dangle across the co_await points.
kz::Routine CorvaneNativeShare::ShareRoutine(std::string title, std::string desc, std::string url,
                                             std::shared_ptr<kz::Texture2D> texture) {
  namespace fs = std::filesystem;
  const std::string directory = ScreenshotDirectory();
  std::error_code ec;
  // With ec both calls report errors instead of throwing; a failure here does not stop the
  // routine, which goes by the result of the write below.
  if (!fs::is_directory(directory, ec)) {
    kz::Debug::Log("create temp screenshot directory");
    fs::create_directories(directory, ec);
  }
  co_await kz::EndOfFrame();

  // Must stay equal to ScreenshotPath(), which builds the same text for other callers.
  const std::string path = directory + "/screencapture.jpg";
  const bool written = texture ? kz::DesktopNative::EncodePictureToJpeg(texture->file, texture->width,
                                                                         texture->height, path)
                               : kz::DesktopNative::CaptureScreenToJpeg(path);
  // Without the picture there is nothing to share: the routine ends before the share sheet.
  if (!written) throw std::runtime_error("[CorvaneNativeShare]cannot write " + path);
  co_await kz::EndOfFrame();

  co_await kz::Wait(0.5);
  Instance()->Share(title, desc, url, path);
}
