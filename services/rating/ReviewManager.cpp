/*
 * Opens the address that an installed callback returns, asking it afresh at each request, and logs
 * a warning when there is no callback or its answer is empty.
 */
#include "services/rating/ReviewManager.h"

#include "platform/core/Registry.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"

KZ_REGISTER(ReviewManager, kz::Component, t) { t.Op("Request", &ReviewManager::Request); }

namespace {
// Built on first use, so a source can be installed even during static initialisation.
std::function<std::string()>& Source() {
  static std::function<std::string()> source;
  return source;
}
}  // namespace

void ReviewManager::SetReviewUrlSource(std::function<std::string()> source) { Source() = std::move(source); }

std::string ReviewManager::ReviewUrl() { return Source() ? Source()() : std::string(); }

void ReviewManager::Request() {
  const std::string url = ReviewUrl();
  if (url.empty()) {
    kz::Debug::LogWarning("[ReviewManager] no review page address is known");
    return;
  }
  kz::Application::OpenURL(url);
}
