/*
 * Checks two services of FrameworkUtils: the random user id and the JSON helpers. The id tests use
 * a fixture with a scratch data directory, because the id is kept in PlatformPrefs and must
 * outlive a reload of them. The JSON tests need no fixture: they compare exact output text, then
 * feed good, blank, malformed and too deeply nested input to the reader. Blank input and JSON null
 * give an empty optional, while bad text throws.
 */
#include "framework/native/FrameworkUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "framework/FrameworkTestSupport.h"
#include "platform/core/JsonText.h"
#include "platform/device/Application.h"
#include "platform/storage/PlatformPrefs.h"
#include "support/EngineFixture.h"

namespace {

// Declared out of alphabetical order, so the serializer tests can tell sorted keys from
// declaration order.
struct Record {
  std::string name;
  int count = 0;
  float ratio = 0;
  std::vector<std::string> tags;
};
// The generated reader looks up each listed member with at(), so JSON that lacks one of them
// throws instead of leaving a default.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, name, count, ratio, tags)

class RandomUserIdTest : public ::testing::Test {
 protected:
  void SetUp() override { kz::PlatformPrefs::Reload(); }
  // The platform setting outlives a test, so it is put back to LinuxPlayer. Otherwise the test
  // that expects the "player" prefix would depend on the order of the tests.
  void TearDown() override {
    kz::Application::SetPlatform(kz::RuntimePlatform::LinuxPlayer);
    kz::PlatformPrefs::Reload();
  }
  fwtest::ScratchDataDir data;
};

TEST_F(RandomUserIdTest, StableAcrossCallsAndRestartsWithThePlatformPrefix) {
  const std::string id = FrameworkUtils::GetRandomUserId();
  EXPECT_TRUE(std::regex_match(id, std::regex("player[0-9a-f]{32}"))) << id;
  EXPECT_EQ(FrameworkUtils::GetRandomUserId(), id);
  kz::PlatformPrefs::Reload();  // a new run reads the preference file
  EXPECT_EQ(FrameworkUtils::GetRandomUserId(), id);
  EXPECT_EQ(kz::PlatformPrefs::GetString("player-uuid"), id);
}

TEST_F(RandomUserIdTest, PrefixPerPlatform) {
  kz::Application::SetPlatform(kz::RuntimePlatform::Android);
  const std::string android = FrameworkUtils::GetRandomUserId();
  EXPECT_TRUE(std::regex_match(android, std::regex("android[0-9a-f]{32}"))) << android;
  // The stored id includes its prefix and is returned as long as it exists, so the key must go
  // before another platform can produce a new one.
  kz::PlatformPrefs::DeleteKey("player-uuid");
  kz::Application::SetPlatform(kz::RuntimePlatform::IPhonePlayer);
  const std::string ios = FrameworkUtils::GetRandomUserId();
  EXPECT_TRUE(std::regex_match(ios, std::regex("ios[0-9a-f]{32}"))) << ios;
  // Cutting 3 characters ("ios") and 7 ("android") leaves the 32 hex digits, which must differ
  // between two generated ids.
  EXPECT_NE(ios.substr(3), android.substr(7));
}

TEST(JsonTest, SerializeCompactAndIndented) {
  Record r{"k", 3, 0.5f, {"a", "b"}};
  // The default nlohmann object sorts its keys, hence count before name. The ratio 0.5 is exact in
  // binary, so its text carries no rounding digits.
  EXPECT_EQ(FrameworkUtils::JsonSerialize(r, false), R"({"count":3,"name":"k","ratio":0.5,"tags":["a","b"]})");
  EXPECT_EQ(FrameworkUtils::JsonSerialize(r, true),
            "{\n  \"count\": 3,\n  \"name\": \"k\",\n  \"ratio\": 0.5,\n  \"tags\": [\n    \"a\",\n    \"b\"\n  ]\n}");
  // ordered_json keeps insertion order, so z stays ahead of a. The double 1.0 keeps its ".0", and
  // empty containers stay on one line.
  nlohmann::ordered_json ordered{{"z", 1.0}, {"a", nlohmann::ordered_json::object()}, {"l", nlohmann::ordered_json::array()}};
  EXPECT_EQ(FrameworkUtils::JsonSerialize(ordered, false), R"({"z":1.0,"a":{},"l":[]})");
  // The line separator U+2028 is written as an escape, while the control byte 0x7F passes through
  // raw.
  EXPECT_EQ(FrameworkUtils::JsonSerialize(std::string("line\u2028sep\x7f"), false), "\"line\\u2028sep\x7f\"");
  // 0xFF can't occur in UTF-8. It becomes the replacement character U+FFFD (EF BF BD) instead of
  // making the serializer throw.
  EXPECT_EQ(FrameworkUtils::JsonSerialize(std::string("bad \xff byte"), false), "\"bad \xEF\xBF\xBD byte\"");
}

TEST(JsonTest, DeserializeTrimsByteOrderMarksAtBothEnds) {
  // Two marks in front and one behind, so trimming a single leading mark would not be enough. The
  // integer 1 also has to convert to the float ratio.
  auto r = FrameworkUtils::JsonDeserialize<Record>(
      "\xEF\xBB\xBF\xEF\xBB\xBF{\"name\":\"x\",\"count\":2,\"ratio\":1,\"tags\":[]}\xEF\xBB\xBF");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->name, "x");
  EXPECT_EQ(r->count, 2);
  auto map = FrameworkUtils::JsonDeserialize<std::map<std::string, std::string>>("{\"a\":\"1\",\"b\":\"2\"}");
  ASSERT_TRUE(map.has_value());
  EXPECT_EQ(map->at("b"), "2");
}

TEST(JsonTest, DeserializeOfNothingIsNoneAndMalformedTextThrows) {
  EXPECT_FALSE(FrameworkUtils::JsonDeserialize<Record>("null").has_value());
  EXPECT_FALSE(FrameworkUtils::JsonDeserialize<Record>("  ").has_value());
  EXPECT_FALSE(FrameworkUtils::JsonDeserialize<Record>("\xEF\xBB\xBF").has_value());
  EXPECT_THROW(FrameworkUtils::JsonDeserialize<Record>("{\"name\":"), nlohmann::json::exception);
  // This text parses, and the failure comes later, when the number is converted to the string
  // member. Both kinds of error share the base class nlohmann::json::exception.
  EXPECT_THROW(FrameworkUtils::JsonDeserialize<Record>("{\"name\":1}"), nlohmann::json::exception);
}

TEST(JsonTest, DeserializeIsStrictAndRefusesTextNestedTooDeep) {
  // Comments are no JSON: a settings-store payload with one is refused like any malformed text.
  EXPECT_THROW(FrameworkUtils::JsonDeserialize<nlohmann::json>("{/* c */\"a\":1}"), nlohmann::json::exception);
  EXPECT_THROW(FrameworkUtils::JsonDeserialize<nlohmann::json>("{\"a\":1} // c"), nlohmann::json::exception);
  // The brackets balance, so the text is well-formed and only its depth of 10000 can be the reason
  // for refusing it.
  const std::string deep = std::string(10000, '[') + std::string(10000, ']');
  EXPECT_THROW(FrameworkUtils::JsonDeserialize<nlohmann::json>(deep), kz::JsonText::TooDeep);
  EXPECT_THROW(FrameworkUtils::JsonDeserialize<nlohmann::ordered_json>(deep), std::exception);
}

}  // namespace
