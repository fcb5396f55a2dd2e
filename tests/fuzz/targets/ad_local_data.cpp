// The networks' placement identifiers ("AndroidConfig/CVADLocalData": a JSON object of
// strings). Input: the resource's text; the network choice beside it is the shipped one.
#include "tests/fuzz/targets/AdConfigRound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (fuzz::Quiet(), true);
  (void)once;
  static const fuzz::Overlay overlay({"Resources/AndroidConfig/CVADLocalData.json"});
  overlay.Write("Resources/AndroidConfig/CVADLocalData.json", fuzz::AsText(data, size));
  fuzz::AdConfigRound();
  return 0;
}
