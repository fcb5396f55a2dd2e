// The ad configuration asset ("CVAdConfigData": which network serves each kind of ad). Input:
// the asset's text; the placement identifiers beside it are the shipped ones.
#include "tests/fuzz/targets/AdConfigRound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (fuzz::Quiet(), true);
  (void)once;
  static const fuzz::Overlay overlay({"Resources/ScriptableObjects/CVAdConfigData.json"});
  overlay.Write("Resources/ScriptableObjects/CVAdConfigData.json", fuzz::AsText(data, size));
  fuzz::AdConfigRound();
  return 0;
}
