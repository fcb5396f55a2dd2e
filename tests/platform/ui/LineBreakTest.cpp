// Line breaking with a made-up font: a wide (CJK) character is 10 units, anything else 5.
#include "platform/ui/LineBreak.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::u32string Decode(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

int Width(std::string_view s) {
  int w = 0;
  for (char32_t c : Decode(s)) w += c >= 0x2E80 ? 10 : 5;
  return w;
}

std::vector<std::string> Break(std::string_view text, int maxWidth) { return kz::text::BreakLines(text, maxWidth, Width); }

const std::u32string kClosing = U"、。，．！？：；」』）】”’!?,.;:)]…ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮー";
const std::u32string kOpening = U"「『（【“‘([";

// Joins lines back, so a test can see that nothing but the spaces at breaks went missing.
std::string WithoutSpaces(std::string s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

}  // namespace

TEST(LineBreak, NoLineStartsWithClosingPunctuationOrEndsWithAnOpeningBracket) {
  const std::vector<std::string> texts = {
      "シンデレラは「ガラスのくつ」をなくした。まどをタップして、中によんでね！",
      "ちょっとまって。キッチンのパン（やきたて）をもっていこう…？",
      "他说：“快开门！”然后（偷偷地）把胶水放在门口。",
      "他說：「快開門！」然後（偷偷地）把膠水放在門口。",
      "Tap the door (quickly!) and \"run\", then wait... for Kuzaro.",
  };
  for (const auto& text : texts) {
    for (int maxWidth = 40; maxWidth <= 160; maxWidth += 5) {
      const auto lines = Break(text, maxWidth);
      std::string joined;
      for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(text + " at " + std::to_string(maxWidth) + ", line " + std::to_string(i) + ": " + lines[i]);
        const std::u32string line = Decode(lines[i]);
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(kClosing.find(line.front()), std::u32string::npos);
        EXPECT_EQ(kOpening.find(line.back()), std::u32string::npos);
        EXPECT_NE(line.back(), U' ');
        joined += lines[i];
      }
      EXPECT_EQ(WithoutSpaces(joined), WithoutSpaces(text)) << maxWidth;
    }
  }
}

TEST(LineBreak, ClosingMarksStayWithTheCharacterBeforeThem) {
  struct Case {
    std::string text;
    int maxWidth;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"你好，世界。", 30, {"你好，", "世界。"}},
      {"你好，世界。", 20, {"你", "好，", "世", "界。"}},
      {"門を開けて「ドア」を見よう", 50, {"門を開けて", "「ドア」を", "見よう"}},
      {"快开门！（马上）", 40, {"快开门！", "（马上）"}},
      {"Open it (now), Boku.", 50, {"Open it", "(now),", "Boku."}},
      {"ちょっとまって", 30, {"ちょっ", "とまっ", "て"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Break(c.text, c.maxWidth), c.lines) << c.text << " at " << c.maxWidth;
}

TEST(LineBreak, JapaneseWithSpacesBreaksBetweenPhrases) {
  // Every phrase fits a line of 130: none is cut, though breaking anywhere would fill the
  // first line up to "シンデレラは ガラスのくつ".
  EXPECT_EQ(Break("シンデレラは ガラスのくつを かたほう なくしたみたい。", 130),
            (std::vector<std::string>{"シンデレラは", "ガラスのくつを かたほう", "なくしたみたい。"}));
  EXPECT_EQ(Break("ふたりが なかよくなると、右の部屋の かぼちゃの家が あくよ。", 200),
            (std::vector<std::string>{"ふたりが なかよくなると、右の部屋の", "かぼちゃの家が あくよ。"}));
  // A comma or full stop ends a phrase as a space does.
  EXPECT_EQ(Break("おさらに のせてから、門をタップ。", 120),
            (std::vector<std::string>{"おさらに のせてから、", "門をタップ。"}));
  // One stray space in a long sentence is not that way of writing: lines fill up as usual.
  EXPECT_EQ(Break("ドアを開けたら、外のクザローにすぐ見つかっちゃう。ドアをすこしだけ開けてね？ リビングを見よう。", 200),
            (std::vector<std::string>{"ドアを開けたら、外のクザローにすぐ見つ", "かっちゃう。ドアをすこしだけ開けてね？",
                                      "リビングを見よう。"}));
  // A phrase longer than the line breaks inside it by the usual rules.
  EXPECT_EQ(Break("あ ちょっとまってね", 40), (std::vector<std::string>{"あ", "ちょっと", "まってね"}));
}

TEST(LineBreak, NewlinesSpacesAndOverlongWords) {
  struct Case {
    std::string text;
    int maxWidth;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"A\n\nB", 100, {"A", "", "B"}},
      {"one two\r\nthree", 0, {"one two", "three"}},
      {"Tap   the door", 25, {"Tap", "the", "door"}},
      {"Supercalifragilistic", 30, {"Superc", "alifra", "gilist", "ic"}},
      {"Go Supercalifragilistic", 30, {"Go", "Superc", "alifra", "gilist", "ic"}},
      {"", 50, {""}},
      {"x", 1, {"x"}},
      {"\xff\xfe ab", 20, {"\xff\xfe", "ab"}},  // broken bytes are kept, one character each
  };
  for (const auto& c : cases) EXPECT_EQ(Break(c.text, c.maxWidth), c.lines) << c.text << " at " << c.maxWidth;
}

TEST(LineBreak, TheLastLineIsNotASingleCharacter) {
  // Filled up, the lines of 20 would leave "。" and one more alone; a little narrower they do not.
  EXPECT_EQ(Break("あいうえおかきくけこさしすせそたちつてとな。", 200),
            (std::vector<std::string>{"あいうえおかきくけこさしすせそたちつ", "てとな。"}));
  EXPECT_EQ(Break("データフォルダーを消せば、すべて消えます。", 200),
            (std::vector<std::string>{"データフォルダーを消せば、すべて消え", "ます。"}));
  // When taking more along would cost a line, the short last line stays.
  std::string many;
  for (int i = 0; i < 101; ++i) many += "あ";
  const auto lines = Break(many, 100);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines.back(), "あ");
}

TEST(LineBreak, GuessesTheLanguageFromTheScript) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"右の部屋の かぼちゃ", "ja"}, {"カギ", "ja"}, {"把胶水放在门口", "zh"}, {"把膠水放在門口", "zh"},
      {"Kuzaro每天早上", "zh"},     {"Tap the door", "en"}, {"", "en"},
  };
  for (const auto& [text, lang] : cases) EXPECT_EQ(kz::text::GuessLanguage(text), lang) << text;
}

TEST(LineBreak, FitTextShrinksToTheLargestSizeThatFits) {
  // At size s a wide character is s units and a line s units tall.
  auto width = [](int size, std::string_view s) { return Width(s) * size / 10; };
  auto lineHeight = [](int size) { return size; };
  const std::string text = "かぼちゃを タップして ボクを かくしたら、ドアを あけよう！";
  kz::text::FitRequest req;
  req.boxWidth = 200;
  req.boxHeight = 60;
  req.size = 24;
  req.minSize = 12;
  const auto fitted = kz::text::FitText(text, req, width, lineHeight);
  ASSERT_TRUE(fitted.fits);
  EXPECT_LE(fitted.height, 60);
  EXPECT_LE(fitted.width, 200);
  // One size up does not fit: it is the largest.
  req.size = fitted.size + 1;
  req.minSize = 0;
  EXPECT_FALSE(kz::text::FitText(text, req, width, lineHeight).fits);

  // Without a smaller size allowed, the text keeps its size and reports the overflow.
  req.size = 24;
  const auto unshrunk = kz::text::FitText(text, req, width, lineHeight);
  EXPECT_EQ(unshrunk.size, 24);
  EXPECT_FALSE(unshrunk.fits);
  // When even the smallest size overflows, that size is used and said to overflow.
  req.boxHeight = 5;
  req.minSize = 10;
  const auto tooSmall = kz::text::FitText(text, req, width, lineHeight);
  EXPECT_EQ(tooSmall.size, 10);
  EXPECT_FALSE(tooSmall.fits);
  // A text that is not wrapped is still measured against the width.
  req.wrap = false;
  req.boxHeight = 0;
  req.minSize = 4;
  const auto oneLine = kz::text::FitText("Sponsored card title", req, width, lineHeight);
  EXPECT_EQ(oneLine.lines.size(), 1u);
  EXPECT_TRUE(oneLine.fits);
  EXPECT_LE(oneLine.width, 200);
  EXPECT_GT(oneLine.size, 4);
}
