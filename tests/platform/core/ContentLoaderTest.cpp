// The content loader: what a template instance's "set" block writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Content.h"
#include "platform/core/JsonText.h"
#include "platform/core/Registry.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

using namespace kz;

namespace {
// The list belongs to this base type, and the derived type only inherits it, so one vector can be
// addressed under two registered type names.
class HolderBase : public Component {
 public:
  std::vector<Ptr<GameObject>> targets;
};
// Adds no field, so a list written through this type and one written through HolderBase end up in
// the same vector.
class ListHolder : public HolderBase {};
}  // namespace

KZ_REGISTER(HolderBase, Component, t) { t.Field("targets", &HolderBase::targets); }
KZ_REGISTER(ListHolder, HolderBase, t) {}

namespace {
class ContentLoaderTest : public kztest::EngineTest {};
}  // namespace

TEST_F(ContentLoaderTest, AListWrittenTwiceThroughBaseAndOwnTypeKeepsTheLastWrite) {
  auto prefab = Resources::Load<Prefab>("Prefabs/Lists/TwiceSet");
  ASSERT_TRUE(prefab);
  GameObject* g = Instantiate(prefab);
  ASSERT_NE(g, nullptr);
  auto* holder = g->GetComponent<ListHolder>();
  ASSERT_NE(holder, nullptr);
  std::vector<std::string> names;
  for (auto& t : holder->targets) names.push_back(t ? t->name() : "null");
  // Length, order and repeats all count: entries left over from the earlier write would make the
  // list differ.
  EXPECT_EQ(names, (std::vector<std::string>{"B", "C", "A", "B", "C", "A", "B", "C"}));
}

TEST(JsonTextTest, DepthCountsArraysAndObjectsButNotWhatStringsHold) {
  EXPECT_EQ(JsonText::Depth("1"), 0);
  // The outer object, the array "a", the object in it and the empty array "b" make 1 + 1 + 1 + 1 =
  // 4; an empty container counts as a level too.
  EXPECT_EQ(JsonText::Depth(R"({"a": [1, {"b": []}]})"), 4);
  // The escaped quote must not end the string; if it did, the four braces after it would count and
  // give 5.
  EXPECT_EQ(JsonText::Depth(R"({"a": "[[[[[[\"{{{{"})"), 1);
  EXPECT_EQ(JsonText::Depth(std::string(100000, '[')), JsonText::kMaxDepth + 1) << "counting stops early";
  // The limit is inclusive: 100 levels parse, 101 throw.
  EXPECT_NO_THROW(JsonText::Parse(std::string(100, '[') + std::string(100, ']')));
  EXPECT_THROW(JsonText::Parse(std::string(101, '[') + std::string(101, ']')), JsonText::TooDeep);
}

TEST_F(ContentLoaderTest, ContentNestedFarTooDeepIsAContentErrorNamingTheFile) {
  const auto file = std::filesystem::temp_directory_path() / "kuzaro-deep-template.json";
  // Each round opens an array and an object, so the text nests 2 + 2 * 2000 = 4002 levels. It is
  // closed properly, so the depth is what must stop it, not a syntax error.
  std::string text = R"({"root": {"name": "R")";
  for (int i = 0; i < 2000; ++i) text += R"(, "children": [{"name": "C")";
  for (int i = 0; i < 2000; ++i) text += "}]";
  text += "}}";
  std::ofstream(file) << text;
  try {
    Content::Validate(file.string());
    FAIL() << "no error";
  } catch (const ContentError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("kuzaro-deep-template.json"), std::string::npos) << m;
    EXPECT_NE(m.find("nested deeper than 100 levels"), std::string::npos) << m;
  }
  std::filesystem::remove(file);
}

// A name that is no text is a fault of the file like any other: a ContentError naming the file
// and object, never an exception of the JSON library escaping the check.
TEST_F(ContentLoaderTest, ANameThatIsNoTextIsAContentErrorNamingTheFile) {
  const auto dir = std::filesystem::temp_directory_path() / ("kuzaro-names-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Scenes");
  std::filesystem::create_directories(dir / "Resources" / "Prefabs");
  std::ofstream(dir / "Resources" / "Prefabs" / "Numbered.json") << R"({"root": {"name": 7}})";
  Application::SetAssetsPath(dir.string());
  // The bad name sits on a top-level object, on a child, and on the root of a template that a
  // child uses.
  const std::vector<std::string> scenes = {
      R"({"objects": [{"name": 5}]})",
      R"({"objects": [{"name": "A", "children": [{"name": {"x": 1}}]}]})",
      R"({"objects": [{"name": "A", "children": [{"template": "Prefabs/Numbered"}]}]})",
  };
  for (const auto& text : scenes) {
    SCOPED_TRACE(text);
    std::ofstream(dir / "Scenes" / "Names.json") << text;
    try {
      Content::Validate((dir / "Scenes" / "Names.json").string());
      // Unlike FAIL, this does not leave the test, so the other scenes are still tried and the
      // folder is removed.
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(".json"), std::string::npos) << m;
      EXPECT_NE(m.find("\"name\" must be a string"), std::string::npos) << m;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "not a ContentError: " << e.what();
    }
    // Drops what was logged before, so the check below can only be met by this load.
    log.Clear();
    SceneManager::LoadNow("Names");  // playing logs the fault and goes on
    EXPECT_TRUE(log.Contains("\"name\" must be a string"));
    SceneManager::UnloadNow("Names");
  }
  std::filesystem::remove_all(dir);
}
