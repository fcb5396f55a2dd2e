#pragma once
// JPEG files for the share sheet: a picture resource drawn at a size, or raw RGBA pixels.
#include <cstdint>
#include <string>

namespace kz::pictures {
// Loads an SVG (rasterised at width x height) or PNG and writes it as a JPEG.
bool EncodeFileToJpeg(const std::string& pictureFile, int width, int height, const std::string& jpegPath);
// Writes RGBA pixels (rows from the top) as a JPEG.
bool SaveRgbaJpeg(const uint8_t* rgba, int width, int height, const std::string& jpegPath);
// Makes SDL_image the check of kz::PictureDecoder (done at start; callable again).
void InstallPictureDecoder();
}  // namespace kz::pictures
