/*
 * Runs the text steps of house ads through tables, with no server involved. A request address is
 * built from the host setting and escaped values; a reply body is trimmed, tested for the shape of
 * an object and parsed into a list with defaults. The packaged switch file and the platform keys
 * are covered too. The setting, assets path, platform and screen size are process-wide, so a test
 * that changes one restores or clears it before it ends.
 */
#include "services/houseads/LentroAdMsgParser.h"

#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "services/houseads/LentroAdAdc.h"
#include "services/houseads/SimpleWebview.h"

#include <gtest/gtest.h>

namespace {

using Info = SimpleWebview::WebAdInfo;
using Item = Info::AdItem;

// The initial values of layout and rate are the strings the parser leaves when a reply has no
// usable value. A row that names just its items therefore checks these defaults as well.
struct ParseCase {
  const char* name;
  std::string msg;
  std::vector<std::pair<std::string, std::string>> items;  // Link, Image
  std::string layout = "null";
  std::string rate = "0";
  bool error = false;
};

// Text that does not start with an opening brace gives an empty result without an error. Text that
// starts with one but fails to parse gives the same empty result with an error. Members of the
// wrong type fall back one by one, and a list entry that is no object still takes its place as an
// empty item.
TEST(LentroAdMsgParser, ParseJsonTable) {
  const std::vector<ParseCase> cases = {
      {"empty text", "", {}},
      {"array", R"([{"Items":[{"Link":"a","Image":"b"}]}])", {}},
      {"leading space is not an object start", R"( {"cfg_show_rate":"3"})", {}},
      {"empty object keeps the defaults", "{}", {}},
      {"full reply",
       R"({"Items":[{"Link":"https://a","Image":"https://a.png"},{"Link":"market://b","Image":"https://b.jpg"}],"Layout":"grid","cfg_show_rate":"5"})",
       {{"https://a", "https://a.png"}, {"market://b", "https://b.jpg"}},
       "grid",
       "5"},
      {"wrong member types read as defaults", R"({"Items":null,"Layout":7,"cfg_show_rate":4})", {}},
      {"entries keep their places", R"({"Items":[{"Link":"a"},3,{"Image":"i","Extra":1}]})",
       {{"a", ""}, {"", ""}, {"", "i"}}},
      {"broken json", "{Items: []}", {}, "null", "0", true},
      {"text after the object", R"({"Items":[]}})", {}, "null", "0", true},
  };
  for (const auto& c : cases) {
    // Filled beforehand to show that a parse without an error clears the caller's string and does
    // not leave an old message in it.
    std::string error = "stale";
    Info info = LentroAdMsgParser::ParseJson(c.msg, &error);
    EXPECT_EQ(!error.empty(), c.error) << c.name << ": " << error;
    // Has to stop the test on a mismatch, because the loop below indexes info.Items by the
    // expected size.
    ASSERT_EQ(info.Items.size(), c.items.size()) << c.name;
    for (size_t i = 0; i < c.items.size(); ++i) {
      EXPECT_EQ(info.Items[i].Link, c.items[i].first) << c.name;
      EXPECT_EQ(info.Items[i].Image, c.items[i].second) << c.name;
    }
    EXPECT_EQ(info.Layout, c.layout) << c.name;
    EXPECT_EQ(info.cfg_show_rate, c.rate) << c.name;
  }
  // The bytes FF and FE never occur in valid UTF-8. No exception may escape, even when the caller
  // passes no error string.
  EXPECT_NO_THROW(LentroAdMsgParser::ParseJson("{\"Items\":[{\"Link\":\"\xff\xfe\"}]}"));
}

TEST(LentroAdAdcReply, TrimmingAndTheJsonObjectRule) {
  // Blanks, line breaks, semicolons and commas are cut from the end in any mix, and nothing is cut
  // from the start. What is left must begin with "{" and end with "}": "{} x" keeps its x and is
  // refused, and "  {}" is refused for its leading blanks. A semicolon inside a string value
  // stays.
  const std::vector<std::tuple<std::string, std::string, bool>> cases = {
      {"{\"a\":1};\n", "{\"a\":1}", true},
      {"{}\r\n ;,;", "{}", true},
      {"{} x", "{} x", false},
      {"[{}]", "[{}]", false},
      {"  {}", "  {}", false},
      {";\n", "", false},
      {"{\"a\":\"b;\"}", "{\"a\":\"b;\"}", true},
  };
  for (const auto& [body, trimmed, accepted] : cases) {
    EXPECT_EQ(LentroAdAdc::TrimReply(body), trimmed) << body;
    EXPECT_EQ(LentroAdAdc::LooksLikeJsonObject(LentroAdAdc::TrimReply(body)), accepted) << body;
  }
}

TEST(LentroAdAdcReply, HouseAdsUrlEncodesQueryValues) {
  // These characters pass unchanged. The rest become % and two upper-case hex digits per byte,
  // with a blank as %20 and not as a plus sign.
  EXPECT_EQ(LentroAdAdc::EscapeQueryValue("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(LentroAdAdc::EscapeQueryValue("a b&c=d/e?f#g+h%"), "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh%25");
  EXPECT_EQ(LentroAdAdc::EscapeQueryValue("ü"), "%C3%BC");

  kz::Settings::Set(LentroAdAdc::kHostSetting, "https://ads.example.com:8443//");
  EXPECT_EQ(LentroAdAdc::HouseAdsUrl({{"p", "ios"}, {"b", "com.a b"}, {"f", "json"}}),
            "https://ads.example.com:8443/ads/?p=ios&b=com.a%20b&f=json");
  kz::Settings::Set(LentroAdAdc::kHostSetting, "");
  // Without a host just the path remains, an address HTTPReqJson refuses because it has no scheme.
  EXPECT_EQ(LentroAdAdc::HouseAdsUrl({{"f", "json"}}), "/ads/?f=json");
}

TEST(LentroGameAdConf, OnlyAnExplicitFalseHidesThePanel) {
  // A missing, broken or oddly typed file leaves the panel on. It takes an object with the boolean
  // false to hide it, so the string "false" and the number 0 do not count. A UTF-8 byte order mark
  // before the object is skipped.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"", true},
      {"{}", true},
      {R"({"IsShowable": true})", true},
      {R"({"IsShowable": false})", false},
      {"\xEF\xBB\xBF{\"IsShowable\": false}", false},
      {R"({"IsShowable": "false"})", true},
      {R"({"IsShowable": 0})", true},
      {"[false]", true},
      {"IsShowable: false", true},
  };
  for (const auto& [text, showable] : cases)
    EXPECT_EQ(SimpleWebview::ParseGameAdConf(text).IsShowable, showable) << text;
}

TEST(LentroGameAdConf, ReadFromTheAssetsFolder) {
  const std::string saved = kz::Application::assetsPath();
  const std::string fixtures = std::string(KUZARO_TEST_FIXTURES) + "/services/houseads";
  kz::Application::SetAssetsPath(fixtures + "/hidden");
  EXPECT_FALSE(SimpleWebview::ReadGameAdConf().IsShowable);
  // The name climbs out of the assets folder and back into the same one. The empty answer is what
  // a caller gets for such a path.
  EXPECT_EQ(SimpleWebview::ReadPackagedText("../hidden/lentro_game_ad.json"), "");
  kz::Application::SetAssetsPath(fixtures + "/server");  // no such file there
  EXPECT_TRUE(SimpleWebview::ReadGameAdConf().IsShowable);
  kz::Application::SetAssetsPath(saved);
}

TEST(SimpleWebviewStatics, PlatformKeysAndScreenShape) {
  const auto savedPlatform = kz::Application::platform();
  const int w = kz::Screen::width(), h = kz::Screen::height();
  // The two functions agree on phones and differ elsewhere: on Linux PlatformKey falls back to
  // android and GetRuntimePlatform to ios, so one cannot stand in for the other.
  const std::vector<std::tuple<kz::RuntimePlatform, std::string, std::string>> cases = {
      {kz::RuntimePlatform::Android, "android", "android"},
      {kz::RuntimePlatform::IPhonePlayer, "ios", "ios"},
      {kz::RuntimePlatform::LinuxPlayer, "android", "ios"},
  };
  for (const auto& [platform, key, runtime] : cases) {
    kz::Application::SetPlatform(platform);
    EXPECT_EQ(SimpleWebview::PlatformKey(platform), key);
    EXPECT_EQ(SimpleWebview::GetRuntimePlatform(), runtime);
  }
  kz::Screen::SetSize(1136, 640);
  EXPECT_TRUE(SimpleWebview::IsLandscape());
  // A square screen counts as portrait, since the width has to exceed the height.
  kz::Screen::SetSize(640, 640);
  EXPECT_FALSE(SimpleWebview::IsLandscape());
  kz::Screen::SetSize(w, h);
  kz::Application::SetPlatform(savedPlatform);
}

}  // namespace
