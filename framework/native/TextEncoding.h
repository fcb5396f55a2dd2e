#pragma once
// UTF-8 and UTF-16 conversions and checks shared by the framework's text utilities. Text in
// the game is UTF-8 in std::string.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text_encoding {

bool IsValidUtf8(std::string_view text);

// Code points of valid UTF-8; nullopt for malformed input.
std::optional<std::u32string> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view codePoints);

// UTF-16 little-endian bytes; nullopt when the text is not valid UTF-8 / the bytes are not
// valid UTF-16 (odd length, unpaired surrogate).
std::optional<std::vector<std::uint8_t>> Utf8ToUtf16Le(std::string_view text);
std::optional<std::string> Utf16LeToUtf8(const std::vector<std::uint8_t>& bytes);

// Ill-formed sequences replaced by U+FFFD, so the result is always valid UTF-8.
std::string SanitizeUtf8(std::string_view text);

// Removes every U+FEFF at the start and at the end.
std::string_view TrimByteOrderMarks(std::string_view text);

// Upper-cases each code point with the simple Unicode mapping (what an ordinal,
// case-insensitive comparison compares). Malformed bytes are kept as they are.
std::string FoldCase(std::string_view text);

}  // namespace text_encoding
