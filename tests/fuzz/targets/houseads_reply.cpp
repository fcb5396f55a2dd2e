// The house-ads service's reply ("Items", "Layout", "cfg_show_rate"). Input: the reply body.
// It is read as the list request reads it, and its "cfg_show_rate" as the ad facade reads the
// interstitial threshold. A reply that reads without an error has only items with text members,
// and a threshold that is 0 (none) or what the text says.
#include <string>

#include "services/ads/GameAdManager.h"
#include "services/houseads/LentroAdMsgParser.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (fuzz::Quiet(), true);
  (void)once;
  const std::string text = fuzz::AsText(data, size);
  std::string error = "not cleared";
  const SimpleWebview::WebAdInfo info = LentroAdMsgParser::ParseJson(text, &error);
  const int rate = GameAdManager::ParseShowRate(info.cfg_show_rate);
  if (rate != 0) {
    std::string digits = info.cfg_show_rate;
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back()))) digits.pop_back();
    const std::string magnitude = std::to_string(rate < 0 ? -static_cast<long long>(rate) : rate);
    fuzz::Expect(digits.size() >= magnitude.size() &&
                     digits.compare(digits.size() - magnitude.size(), std::string::npos, magnitude) == 0,
                 "the threshold is the number the text ends in", info.cfg_show_rate);
  }
  if (!error.empty()) {
    fuzz::Expect(error != "not cleared", "the parser clears the error on success");
    fuzz::Expect(info.Items.empty() && info.cfg_show_rate == "0", "a broken reply gives the defaults", error);
  }
  return 0;
}
