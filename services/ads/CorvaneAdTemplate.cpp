/*
 * Registers the request and banner operations by name on the adapters' common base; Init and the
 * two callback-taking shows are not among them.
 */
#include "services/ads/CorvaneAdTemplate.h"

#include "platform/core/Registry.h"

KZ_REGISTER(CorvaneAdTemplate, kz::Component, t) {
  t.Op("RequestBanner", &CorvaneAdTemplate::RequestBanner);
  t.Op("RequestInterstitial", &CorvaneAdTemplate::RequestInterstitial);
  t.Op("RequestReward", &CorvaneAdTemplate::RequestReward);
  t.Op("ShowBanner", &CorvaneAdTemplate::ShowBanner);
  t.Op("HideBanner", &CorvaneAdTemplate::HideBanner);
}
