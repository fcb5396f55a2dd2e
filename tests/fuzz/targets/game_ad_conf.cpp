// "lentro_game_ad.json", the packaged switch of the house-ads panel. Input: the file, placed in
// the assets folder and read as the launch routine reads it. Only an explicit
// {"IsShowable": false} turns the panel off.
#include <string>

#include "services/houseads/SimpleWebview.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (fuzz::Quiet(), true);
  (void)once;
  static const fuzz::Overlay overlay({SimpleWebview::kGameAdConfFile});
  const std::string text = fuzz::AsText(data, size);
  overlay.Write(SimpleWebview::kGameAdConfFile, text);
  const bool fromFile = SimpleWebview::ReadGameAdConf().IsShowable;
  const bool fromText = SimpleWebview::ParseGameAdConf(text).IsShowable;
  fuzz::Expect(fromFile == fromText, "the packaged file reads as its text");
  if (!fromText) fuzz::Expect(text.find("false") != std::string::npos, "only an explicit false turns the panel off", text);
  return 0;
}
