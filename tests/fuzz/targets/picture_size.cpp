// A picture resource's native size (Resources::ReadImageSize: an SVG's width/height or viewBox,
// a PNG's IHDR, a JPEG's frame header) and the limit on it. Input: the file's bytes. A picture
// that loads has a size from 1 to 4096 px a side; anything else loads as null.
#include <memory>

#include "platform/core/Resources.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (fuzz::Quiet(), true);
  (void)once;
  static const fuzz::Overlay overlay({"Resources/Sprite/Fuzz.svg"});
  overlay.Write("Resources/Sprite/Fuzz.svg", fuzz::AsText(data, size));
  kz::Resources::ClearCache();
  auto sprite = kz::Resources::Load<kz::Sprite>("Sprite/Fuzz");
  if (!sprite) return 0;
  fuzz::Expect(sprite->width >= 1 && sprite->width <= kz::Resources::kMaxPictureSide && sprite->height >= 1 &&
                   sprite->height <= kz::Resources::kMaxPictureSide,
               "a loaded picture is 1 to 4096 px a side",
               std::to_string(sprite->width) + " x " + std::to_string(sprite->height));
  return 0;
}
