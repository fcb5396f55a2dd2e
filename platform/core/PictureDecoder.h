#pragma once
// Whether bytes from outside (a downloaded picture) really decode as a picture. A header can be
// right while the body behind it is not; such a "picture" would draw as nothing. The front end
// installs the check that uses its image library; without one, every picture passes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kz::PictureDecoder {
// True when the bytes decode; otherwise false with the reason in `why`.
using Check = std::function<bool(const std::vector<std::uint8_t>& bytes, std::string* why)>;
void Install(Check check);
bool Decodes(const std::vector<std::uint8_t>& bytes, std::string* why = nullptr);
}  // namespace kz::PictureDecoder
