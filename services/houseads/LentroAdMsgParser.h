#pragma once
// Turns the house-ads reply text into its record.
#include <string>
#include <string_view>

#include "services/houseads/SimpleWebview.h"

class LentroAdMsgParser {
 public:
  // Patterns for the service's older HTML form of the list; ParseJson does not use them.
  static constexpr const char* partten = "<a (?<link>.*?)>(?<imgur>.*?)</a>";
  static constexpr const char* parttenLink = "href=\"(?<link>.*?)\"";
  static constexpr const char* parttenImgur = "src=\"(?<imgur>.*?)\">";

  // A text starting with "{" is parsed; anything else gives the defaults. Members of the
  // wrong type read as their defaults. When the text is not valid JSON the defaults come
  // back and, if `error` is given, it receives the parser's message (it is cleared otherwise),
  // so callers can treat that as a failure.
  static SimpleWebview::WebAdInfo ParseJson(std::string_view msg, std::string* error = nullptr);
};
