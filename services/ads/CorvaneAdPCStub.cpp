/*
 * Stands in for an ad network without loading anything: each show writes a trace line and runs the
 * success callback, if one was given, before returning; the failure callback stays unused.
 */
#include "services/ads/CorvaneAdPCStub.h"

#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "services/ads/plugins/AdSimulation.h"

KZ_REGISTER(CorvaneAdPCStub, CorvaneAdTemplate, t) {}

void CorvaneAdPCStub::Init() { kz::Debug::LogWarning("[CorvaneAdPCStub::Init] Init CorvaneAdPCStub"); }

void CorvaneAdPCStub::ShowRewardAd(Action successCallback, Action) {
  AdSim::Trace("stub video shown");
  if (successCallback) successCallback();
}

void CorvaneAdPCStub::ShowInterstitial(Action successCallback, Action) {
  AdSim::Trace("stub inst shown");
  if (successCallback) successCallback();
}
