#pragma once
// The saved state of the crash-consistency test: one text per round counter, long enough that a
// write takes a while, and checkable as a whole ("round N:" ... ":end N" with filler from N).
#include <cstdlib>
#include <optional>
#include <string>

namespace crashstate {

inline std::string Text(long n) {
  std::string s = "round " + std::to_string(n) + ":";
  s.append(6000 + static_cast<std::size_t>(n % 977), static_cast<char>('a' + n % 26));
  return s + ":end " + std::to_string(n);
}

// The counter the text was made from, or none when the text is not a whole state.
inline std::optional<long> Round(const std::string& text) {
  if (text.rfind("round ", 0) != 0) return std::nullopt;
  char* end = nullptr;
  const long n = std::strtol(text.c_str() + 6, &end, 10);
  if (end == text.c_str() + 6 || n < 0 || Text(n) != text) return std::nullopt;
  return n;
}

}  // namespace crashstate
