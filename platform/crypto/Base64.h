#pragma once
// Standard Base64 (RFC 4648 alphabet with '=' padding), as the phone's utilities use it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kz::Base64 {
std::string Encode(std::span<const std::uint8_t> bytes);
std::string Encode(std::string_view bytes);
// Whitespace is ignored; anything else that is not well-formed Base64 gives nullopt.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
}  // namespace kz::Base64
