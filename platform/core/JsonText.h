#pragma once
// JSON text from outside the code (content files, saves, settings, replies): parsed only when it
// is nested no deeper than kMaxDepth. The parser itself copes with any depth, but walking such a
// value (loading a scene, printing it into an error message) recurses once per level, and a few
// thousand levels of "[[[[" would overflow the stack.
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kz::JsonText {

// Far deeper than anything the game writes or ships (its deepest scene nests 16 levels).
constexpr int kMaxDepth = 100;

class TooDeep : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The deepest nesting of arrays and objects in the text, strings skipped; counting stops at
// `stopAt` (so a huge text costs no more than it must).
int Depth(std::string_view text, int stopAt = kMaxDepth + 1);

// Throws TooDeep ("nested deeper than 100 levels") when the text is too deep.
void CheckDepth(std::string_view text);

// CheckDepth, then nlohmann's parse (which throws its own parse_error for malformed text).
template <class Json = nlohmann::json>
Json Parse(std::string_view text) {
  CheckDepth(text);
  return Json::parse(text);
}

}  // namespace kz::JsonText
