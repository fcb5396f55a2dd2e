#include "platform/ui/LineBreak.h"

#include <linebreak.h>

#include <algorithm>
#include <mutex>

namespace kz::text {

namespace {

// Decodes the code point at s[i] and advances i; a broken byte comes back on its own.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  if (i + len > s.size()) len = 1;
  char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < len; ++k) {
    const unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc >> 6) != 0x2) {
      len = 1;
      cp = c;
      break;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += len;
  return cp;
}

bool IsKana(char32_t c) { return (c >= 0x3041 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F); }
bool IsHan(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Small kana and the long vowel mark: the rules allow a break before them in loose
// Japanese; a careful typesetter does not.
bool SmallKana(char32_t c) {
  static constexpr std::u32string_view kSet = U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿーｧｨｩｪｫｬｭｮｯｰ";
  return kSet.find(c) != std::u32string_view::npos;
}

// Marks after which a Japanese line breaks as naturally as at a space.
bool EndsClause(char32_t c) {
  static constexpr std::u32string_view kSet = U"、。！？」』）】…";
  return kSet.find(c) != std::u32string_view::npos;
}

// What no line starts with, and what none ends with, for a cut the rules give no place for.
bool NoLineStart(char32_t c) {
  static constexpr std::u32string_view kSet = U"、。，．・：；？！）］｝〕〉》」』】〙〗〟’”｠»…‥,.!?;:)]}%";
  return SmallKana(c) || kSet.find(c) != std::u32string_view::npos;
}
bool NoLineEnd(char32_t c) {
  static constexpr std::u32string_view kSet = U"（［｛〔〈《「『【〘〖〝‘“｟«([{";
  return kSet.find(c) != std::u32string_view::npos;
}

// One piece a line may end after: its bytes, and its width without the spaces it ends in.
struct Piece {
  size_t begin, end;     // bytes of the paragraph, trailing spaces included
  size_t inkEnd;         // end without the trailing spaces
  char32_t lastChar;
  bool phraseEnd;        // the break after it follows a space or a Japanese mark that ends a clause
};

// The places a line may break inside `para` (one paragraph, no "\n"), as pieces.
std::vector<Piece> Pieces(std::string_view para, const std::string& language) {
  static std::once_flag once;
  std::call_once(once, [] { init_linebreak(); });
  std::vector<char> brks(para.size());
  if (!para.empty())
    set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(para.data()), para.size(),
                        language.empty() ? nullptr : language.c_str(), brks.data());
  std::vector<Piece> pieces;
  size_t begin = 0, i = 0;
  char32_t last = 0;
  while (i < para.size()) {
    const char32_t cp = NextCodePoint(para, i);
    const size_t at = i - 1;  // the rules mark the last byte of a character
    bool mayBreak = i >= para.size() || brks[at] == LINEBREAK_ALLOWBREAK || brks[at] == LINEBREAK_MUSTBREAK;
    if (mayBreak && i < para.size()) {
      size_t j = i;
      if (SmallKana(NextCodePoint(para, j))) mayBreak = false;
    }
    last = cp;
    if (!mayBreak) continue;
    size_t inkEnd = i;
    while (inkEnd > begin) {
      size_t k = inkEnd - 1;
      while (k > begin && (static_cast<unsigned char>(para[k]) >> 6) == 0x2) --k;
      size_t probe = k;
      if (!IsSpace(NextCodePoint(para, probe))) break;
      inkEnd = k;
    }
    pieces.push_back({begin, i, inkEnd, last, IsSpace(last) || EndsClause(last)});
    begin = i;
  }
  return pieces;
}

// Cuts `s` into runs no wider than maxWidth, between characters (at least one per run).
void CutBetweenCharacters(std::string_view s, int maxWidth, const MeasureFn& width, std::vector<std::string>& out,
                          std::string& rest) {
  std::string_view left = s;
  while (!left.empty() && width(left) > maxWidth) {
    size_t fit = 0, i = 0;
    while (i < left.size()) {
      size_t j = i;
      NextCodePoint(left, j);
      if (fit > 0 && width(left.substr(0, j)) > maxWidth) break;
      fit = i = j;
    }
    if (fit >= left.size()) break;
    // Even a forced cut keeps closing marks off the next line's start and opening ones off
    // this line's end, where a character can move.
    for (size_t back = fit; back > 0;) {
      size_t prev = back - 1;
      while (prev > 0 && (static_cast<unsigned char>(left[prev]) >> 6) == 0x2) --prev;
      size_t a = prev, b = back;
      const char32_t before = NextCodePoint(left, a), after = NextCodePoint(left, b);
      if (!NoLineStart(after) && !NoLineEnd(before)) {
        fit = back;
        break;
      }
      back = prev;
    }
    out.emplace_back(left.substr(0, fit));
    left = left.substr(fit);
  }
  rest = std::string(left);
}

void BreakParagraph(std::string_view para, int maxWidth, const MeasureFn& width, const std::string& language,
                    std::vector<std::string>& out) {
  std::vector<Piece> pieces = Pieces(para, language);
  if (pieces.empty()) {
    out.emplace_back();
    return;
  }
  // Japanese written with spaces between its phrases (a space every ten characters or so, not
  // one stray space in a long sentence): a phrase is the run of pieces up to a space or a
  // clause's end, and lines break between phrases.
  size_t letters = 0, gaps = 0;
  bool inGap = false;
  for (size_t i = 0; i < para.size();) {
    const bool space = IsSpace(NextCodePoint(para, i));
    if (space && !inGap) ++gaps;
    if (!space) ++letters;
    inGap = space;
  }
  const bool phrases = language == "ja" && gaps > 0 && letters <= 10 * (gaps + 1);
  struct Unit {
    size_t first, last;  // pieces [first, last]
  };
  std::vector<Unit> units;
  for (size_t k = 0; k < pieces.size(); ++k) {
    if (phrases && !units.empty() && !pieces[units.back().last].phraseEnd)
      units.back().last = k;
    else
      units.push_back({k, k});
  }

  size_t lineBegin = 0;     // byte where the current line starts
  size_t lineInkEnd = 0;    // its end without trailing spaces
  int lineWidth = 0;        // the width of that much
  bool lineEmpty = true;
  auto ink = [&](size_t end) { return para.substr(lineBegin, end - lineBegin); };
  // The line's width if it ran on to `end`. Measuring only what is added keeps a paragraph
  // from being measured over and over; near the limit the whole line is measured, so
  // kerning across the joint cannot push it over.
  auto widthTo = [&](size_t end) {
    const int added = lineWidth + width(para.substr(lineInkEnd, end - lineInkEnd));
    return added * 10 <= maxWidth * 9 ? added : width(ink(end));
  };
  auto flush = [&] {
    out.emplace_back(ink(lineInkEnd));
    lineEmpty = true;
  };
  auto startLine = [&](size_t begin, size_t inkEnd, int w) {
    lineBegin = begin;
    lineInkEnd = inkEnd;
    lineWidth = w;
    lineEmpty = false;
  };
  auto place = [&](const Piece& p) {
    // One piece onto the current line, or onto a new one when it does not fit.
    if (!lineEmpty) {
      const int w = widthTo(p.inkEnd);
      if (w <= maxWidth) {
        lineInkEnd = p.inkEnd;
        lineWidth = w;
        return;
      }
      flush();
    }
    std::string_view self = para.substr(p.begin, p.inkEnd - p.begin);
    int w = width(self);
    size_t begin = p.begin;
    if (w > maxWidth) {
      std::string rest;
      CutBetweenCharacters(self, maxWidth, width, out, rest);
      begin = p.inkEnd - rest.size();
      w = width(rest);
    }
    startLine(begin, p.inkEnd, w);
  };

  for (const Unit& u : units) {
    const Piece& first = pieces[u.first];
    const Piece& last = pieces[u.last];
    if (u.first == u.last) {
      place(first);
      continue;
    }
    // A whole phrase fits on this line, or on a line of its own; else it breaks inside.
    if (!lineEmpty) {
      const int w = widthTo(last.inkEnd);
      if (w <= maxWidth) {
        lineInkEnd = last.inkEnd;
        lineWidth = w;
        continue;
      }
    }
    const int phraseWidth = width(para.substr(first.begin, last.inkEnd - first.begin));
    if (phraseWidth <= maxWidth) {
      if (!lineEmpty) flush();
      startLine(first.begin, last.inkEnd, phraseWidth);
    } else {
      for (size_t k = u.first; k <= u.last; ++k) place(pieces[k]);
    }
  }
  if (!lineEmpty) flush();
}

// Characters of a line that count as its own (closing marks ride on the one before them).
size_t OwnCharacters(std::string_view line) {
  size_t n = 0;
  for (size_t i = 0; i < line.size();) {
    const char32_t c = NextCodePoint(line, i);
    if (!IsSpace(c) && !NoLineStart(c)) ++n;
  }
  return n;
}

// A paragraph whose last line would hold a single character ("す。") is broken again a little
// narrower, so that line takes a few more along, as long as that costs no extra line.
void BreakWithoutOrphan(std::string_view para, int maxWidth, const MeasureFn& width, const std::string& language,
                        std::vector<std::string>& out) {
  std::vector<std::string> lines;
  BreakParagraph(para, maxWidth, width, language, lines);
  if (lines.size() >= 2 && OwnCharacters(lines.back()) <= 1) {
    for (int k = 1; k <= 4; ++k) {
      std::vector<std::string> narrower;
      BreakParagraph(para, maxWidth - k * maxWidth / 16, width, language, narrower);
      if (narrower.size() != lines.size()) break;
      if (OwnCharacters(narrower.back()) > 1) {
        lines = std::move(narrower);
        break;
      }
    }
  }
  out.insert(out.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

}  // namespace

std::string GuessLanguage(std::string_view text) {
  bool han = false;
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = NextCodePoint(text, i);
    if (IsKana(cp)) return "ja";
    han = han || IsHan(cp);
  }
  return han ? "zh" : "en";
}

std::vector<std::string> BreakLines(std::string_view text, int maxWidth, const MeasureFn& width,
                                    std::string_view language) {
  const std::string lang = language.empty() ? GuessLanguage(text) : std::string(language);
  std::vector<std::string> lines;
  size_t pos = 0;
  while (true) {
    const size_t nl = text.find('\n', pos);
    std::string_view para = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (maxWidth <= 0 || para.empty())
      lines.emplace_back(para);
    else
      BreakWithoutOrphan(para, maxWidth, width, lang, lines);
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return lines;
}

FittedText FitText(std::string_view text, const FitRequest& request, const SizedMeasureFn& width,
                   const LineHeightFn& lineHeight, std::string_view language) {
  const std::string lang = language.empty() ? GuessLanguage(text) : std::string(language);
  auto layOut = [&](int size) {
    FittedText f;
    f.size = size;
    const MeasureFn measure = [&](std::string_view s) { return width(size, s); };
    f.lines = BreakLines(text, request.wrap ? request.boxWidth : 0, measure, lang);
    for (const auto& l : f.lines) f.width = std::max(f.width, measure(l));
    f.height = static_cast<int>(f.lines.size()) * lineHeight(size);
    f.fits = (request.boxWidth <= 0 || f.width <= request.boxWidth) &&
             (request.boxHeight <= 0 || f.height <= request.boxHeight);
    return f;
  };
  const int top = std::max(1, request.size);
  FittedText best = layOut(top);
  if (best.fits || request.minSize <= 0 || request.minSize >= top) return best;
  // Fitting only gets easier as the size goes down: search for the largest size that fits.
  int lo = std::max(1, request.minSize), hi = top - 1;
  FittedText smallest = layOut(lo);
  if (!smallest.fits) return smallest;
  best = smallest;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    FittedText f = layOut(mid);
    if (f.fits) {
      best = std::move(f);
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

}  // namespace kz::text
