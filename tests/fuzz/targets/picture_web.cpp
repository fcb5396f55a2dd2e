// A picture fetched for the house-ads panel. Input: the bytes of the reply. The two checks the
// panel makes before a picture becomes a button run as it runs them: the header's size
// (WebTexture::ReadSize: PNG or JPEG, at most 4096 px a side) and the decode check the front
// ends install (PictureDecoder with SDL_image). A picture that passes both must decode at the
// size the header gave, as the renderer will decode it from its file.
#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "platform/backends/common/Pictures.h"
#include "platform/core/PictureDecoder.h"
#include "services/houseads/WebTexture.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (fuzz::Quiet(), kz::pictures::InstallPictureDecoder(), true);
  (void)once;
  const std::vector<std::uint8_t> bytes(data, data + size);
  int w = 0, h = 0;
  std::string extension;
  if (!WebTexture::ReadSize(bytes, w, h, extension)) return 0;
  fuzz::Expect(w > 0 && h > 0 && w <= 4096 && h <= 4096, "the header check keeps to 4096 px a side");
  std::string why;
  if (!kz::PictureDecoder::Decodes(bytes, &why)) return 0;
  // The renderer reads the stored file by its extension.
  const auto file = fuzz::Scratch() / ("picture" + extension);
  fuzz::WriteFile(file, fuzz::AsText(data, size));
  SDL_Surface* s = IMG_Load(file.string().c_str());
  fuzz::Expect(s != nullptr, "a picture that passed the checks loads from its file", IMG_GetError());
  fuzz::Expect(s->w == w && s->h == h, "the picture decodes at the header's size",
               std::to_string(w) + " x " + std::to_string(h) + " in the header, " + std::to_string(s->w) + " x " +
                   std::to_string(s->h) + " decoded");
  SDL_FreeSurface(s);
  return 0;
}
