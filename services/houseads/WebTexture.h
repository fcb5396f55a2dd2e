#pragma once
// A picture fetched from the house-ads service, made into a texture the renderer can draw.
// Only PNG and JPEG are taken (recognised by their signatures, not by the address); the bytes
// go to a file under the data directory's "houseads" folder, which the renderer reads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Resources.h"

namespace WebTexture {
// What this run may keep in the "houseads" folder at most.
constexpr std::size_t kMaxFolderBytes = 32u << 20;

// Width and height from a PNG or JPEG header; false for anything else or a damaged header.
bool ReadSize(const std::vector<std::uint8_t>& bytes, int& width, int& height, std::string& extension);
// The texture, or null (with the reason in `error`) when the bytes are not a usable picture: not
// a PNG or JPEG of at most 4096 px a side, a body that does not decode, or a full folder.
std::shared_ptr<kz::Texture2D> FromBytes(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
}  // namespace WebTexture
