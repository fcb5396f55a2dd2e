// The content loader: what a template instance's "set" block writes.
#include <gtest/gtest.h>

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
// ListHolder adds no field of its own, so the one targets list can be reached through two
// registered types, the base and the derived one.
class HolderBase : public Component {
 public:
  std::vector<Ptr<GameObject>> targets;
};
class ListHolder : public HolderBase {};
}  // namespace

KZ_REGISTER(HolderBase, Component, t) { t.Field("targets", &HolderBase::targets); }
// The body is empty because "targets" is declared once, in the registration of HolderBase; naming
// HolderBase as the base is what links the two.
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
  // An empty handle is written as "null", so a reference that failed to resolve shows up in the
  // comparison instead of being dereferenced.
  for (auto& t : holder->targets) names.push_back(t ? t->name() : "null");
  EXPECT_EQ(names, (std::vector<std::string>{"B", "C", "A", "B", "C", "A", "B", "C"}));
}

TEST(JsonTextTest, DepthCountsArraysAndObjectsButNotWhatStringsHold) {
  EXPECT_EQ(JsonText::Depth("1"), 0);
  // Four brackets are open at the deepest point: the outer object, the array of "a", the object
  // inside it and the empty array of "b".
  EXPECT_EQ(JsonText::Depth(R"({"a": [1, {"b": []}]})"), 4);
  // The escaped quote does not end the string, so the braces after it are still string content and
  // only the outer object counts.
  EXPECT_EQ(JsonText::Depth(R"({"a": "[[[[[[\"{{{{"})"), 1);
  EXPECT_EQ(JsonText::Depth(std::string(100000, '[')), JsonText::kMaxDepth + 1) << "counting stops early";
  EXPECT_NO_THROW(JsonText::Parse(std::string(100, '[') + std::string(100, ']')));
  EXPECT_THROW(JsonText::Parse(std::string(101, '[') + std::string(101, ']')), JsonText::TooDeep);
}

TEST_F(ContentLoaderTest, ContentNestedFarTooDeepIsAContentErrorNamingTheFile) {
  const auto file = std::filesystem::temp_directory_path() / "kuzaro-deep-template.json";
  // The head opens two objects and each pass of the first loop opens an array and an object, which
  // gives 2 + 2 × 2000 = 4002 levels. The second loop and the final "}}" close them in reverse
  // order, so the text is well formed and its depth is the only thing to object to.
  std::string text = R"({"root": {"name": "R")";
  for (int i = 0; i < 2000; ++i) text += R"(, "children": [{"name": "C")";
  for (int i = 0; i < 2000; ++i) text += "}]";
  text += "}}";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Validate opens it.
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
