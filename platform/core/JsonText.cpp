/*
 * Measures how deeply brackets and braces nest in raw JSON text with one flat scan, so overly deep
 * text can be refused without recursion.
 */
#include "platform/core/JsonText.h"

namespace kz::JsonText {

int Depth(std::string_view text, int stopAt) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    // Brackets inside strings do not count, and a backslash hides the next character, so an
    // escaped quote does not end the string.
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > deepest && (deepest = depth) >= stopAt) return deepest;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return deepest;
}

void CheckDepth(std::string_view text) {
  if (Depth(text) > kMaxDepth) throw TooDeep("nested deeper than " + std::to_string(kMaxDepth) + " levels");
}

}  // namespace kz::JsonText
