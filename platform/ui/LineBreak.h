#pragma once
// Line breaking and fitting for text labels, independent of any font library: the caller
// hands in how wide a run of text is (and how tall a line is at a size), so the same rules
// run in the renderer, in tests and in content checks.
//
// Where a line may break comes from the Unicode line-breaking rules (libunibreak), so no
// line starts with a closing mark (」、。）!?) and none ends with an opening one (「（“),
// in Japanese, both Chinese scripts and English alike. On top of them:
//  - Japanese written with spaces between phrases (as the game's texts are) breaks at those
//    spaces; inside a phrase only when the phrase alone is wider than the line.
//  - Small kana and the long vowel mark never start a line (the strict Japanese rule).
//  - "\n" always breaks; spaces at a break hang past the line's end and are dropped.
//  - A piece wider than the whole line is cut between characters, as much as fits per line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kz::text {

// Width of a run of UTF-8 text, in the caller's units (pixels).
using MeasureFn = std::function<int(std::string_view)>;

// "ja", "zh" or "en" by the script the text is written in: kana make it Japanese, Han
// characters without kana Chinese, anything else English. Tailors the breaking rules.
std::string GuessLanguage(std::string_view text);

// Breaks `text` into lines no wider than `maxWidth` (0 or less: only at "\n").
// `language` as GuessLanguage gives it; empty: guessed from the text.
std::vector<std::string> BreakLines(std::string_view text, int maxWidth, const MeasureFn& width,
                                    std::string_view language = {});

// Where a label's text ends up: the size it is drawn at and its lines.
struct FittedText {
  int size = 0;
  std::vector<std::string> lines;
  int width = 0;     // the widest line
  int height = 0;    // lines x line height
  bool fits = true;  // false: even the smallest size overflows the box
};

struct FitRequest {
  int boxWidth = 0;    // 0 or less: any width
  bool wrap = true;    // lines wrap at boxWidth; false: only "\n" breaks (the width is still checked)
  int boxHeight = 0;   // 0 or less: any height
  int size = 0;        // the size the label asks for
  int minSize = 0;     // shrink down to this size when the text does not fit (<= 0 or >= size: never)
};

// Width of `text` at `size`, and the distance between two lines' tops at `size`.
using SizedMeasureFn = std::function<int(int size, std::string_view text)>;
using LineHeightFn = std::function<int(int size)>;

// The largest size from `size` down to `minSize` whose lines fit the box, with its lines;
// the smallest size (marked !fits) when none does.
FittedText FitText(std::string_view text, const FitRequest& request, const SizedMeasureFn& width,
                   const LineHeightFn& lineHeight, std::string_view language = {});

}  // namespace kz::text
