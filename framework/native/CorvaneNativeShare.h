#pragma once
// Shares a picture with a text through the system's share sheet: the picture (a given one, or
// a capture of the screen) is written as "/screencapture.jpg" in "/datas" under the persistent
// data directory, and the share opens half a second later.
#include <memory>
#include <string>

#include "framework/core/SingletonMono.h"
#include "platform/core/Resources.h"
#include "platform/time/Routine.h"

class CorvaneNativeShare : public SingletonMono<CorvaneNativeShare> {
 public:
  // Without a picture, shares a capture of the screen.
  void ShareTexture(const std::string& title, const std::string& desc, const std::string& url,
                    std::shared_ptr<kz::Texture2D> texture);
  void ShareScreenShot(const std::string& title, const std::string& desc, const std::string& url);
  // Opens the share sheet with the picture at imagePath (CVCoreUtils::SocialShare).
  void Share(const std::string& title, const std::string& desc, const std::string& url,
             const std::string& imagePath);

  static std::string ScreenshotDirectory();  // persistent data directory + "/datas"
  static std::string ScreenshotPath();       // ScreenshotDirectory() + "/screencapture.jpg"

 private:
  kz::Routine ShareRoutine(std::string title, std::string desc, std::string url,
                           std::shared_ptr<kz::Texture2D> texture);
};
