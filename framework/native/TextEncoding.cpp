/*
 * Converts between UTF-8, code points and little-endian UTF-16, and checks, repairs, trims and
 * upper-cases UTF-8. The functions that decode UTF-8 step through it with SequenceAt, so they
 * agree on what is well-formed and differ in what they do when it returns 0: fail, put U+FFFD in
 * its place or copy the byte. Code points are turned back into bytes by AppendUtf8. The one piece
 * of shared state is the locale that FoldCase uses.
 */
#include "framework/native/TextEncoding.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace text_encoding {
namespace {
// Length of the well-formed sequence at text[i], or 0 when it is ill-formed.
std::size_t SequenceAt(std::string_view text, std::size_t i, char32_t& cp) {
  // Read as unsigned, since a plain char may be signed and a byte above 0x7F would then compare as
  // negative.
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  std::size_t len;
  char32_t min;
  if ((c & 0xE0) == 0xC0) {
    len = 2;
    cp = c & 0x1F;
    // The smallest code point that needs this length. The last check uses it to refuse overlong
    // forms: C0 80 decodes to 0, which is below 0x80.
    min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3;
    cp = c & 0x0F;
    min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4;
    cp = c & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is ill-formed, and this check keeps the loop below
  // inside the view.
  if (i + len > text.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    // For E2 82 AC the lead byte leaves 2, the next byte makes it 0x82 and the last one 0x20AC.
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// Created at the first call and kept for the life of the process. The handle is null when the
// system can't supply this locale, so a caller has to test it.
locale_t Utf8Locale() {
  static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return loc;
}
}  // namespace

bool IsValidUtf8(std::string_view text) {
  char32_t cp;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = SequenceAt(text, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
  std::u32string out;
  char32_t cp;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = SequenceAt(text, i, cp);
    if (n == 0) return std::nullopt;
    out.push_back(cp);
    i += n;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  std::string out;
  for (char32_t cp : codePoints) AppendUtf8(out, cp);
  return out;
}

std::optional<std::vector<std::uint8_t>> Utf8ToUtf16Le(std::string_view text) {
  auto cps = DecodeUtf8(text);
  if (!cps) return std::nullopt;
  std::vector<std::uint8_t> out;
  auto put = [&](char16_t u) {
    out.push_back(static_cast<std::uint8_t>(u & 0xFF));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
  };
  for (char32_t cp : *cps) {
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600 here. Its upper ten bits, 0x3D, give 0xD83D and its lower ten,
      // 0x200, give 0xDE00, stored as 3D D8 00 DE.
      cp -= 0x10000;
      put(static_cast<char16_t>(0xD800 + (cp >> 10)));
      put(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      put(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::optional<std::string> Utf16LeToUtf8(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t u = bytes[i] | (bytes[i + 1] << 8);
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 3 >= bytes.size()) return std::nullopt;
      char32_t low = bytes[i + 2] | (bytes[i + 3] << 8);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
      // Skips the low surrogate just used; the loop's own step then passes the high one.
      i += 2;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      return std::nullopt;
    }
    AppendUtf8(out, u);
  }
  return out;
}

std::string SanitizeUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  char32_t cp;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = SequenceAt(text, i, cp);
    if (n == 0) {
      AppendUtf8(out, 0xFFFD);
      // Moves on by one byte, so a valid character right after a bad byte survives. A cut-off E2
      // 82 therefore yields two U+FFFD.
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

// The result is a view into the caller's text and lives no longer than that text.
std::string_view TrimByteOrderMarks(std::string_view text) {
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  while (text.starts_with(bom)) text.remove_prefix(bom.size());
  while (text.ends_with(bom)) text.remove_suffix(bom.size());
  return text;
}

std::string FoldCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const locale_t loc = Utf8Locale();
  char32_t cp;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = SequenceAt(text, i, cp);
    if (n == 0) {
      out.push_back(text[i]);
      ++i;
      continue;
    }
    // ASCII is mapped by hand, so it folds the same way even when the locale is missing.
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp >= 'a' && cp <= 'z' ? cp - 'a' + 'A' : cp));
    } else if (loc != static_cast<locale_t>(0)) {
      AppendUtf8(out, static_cast<char32_t>(towupper_l(static_cast<wint_t>(cp), loc)));
    } else {
      out.append(text.substr(i, n));
    }
    i += n;
  }
  return out;
}

}  // namespace text_encoding
