// Every content file of the game loads: scenes, object templates, animator controllers (with
// their clips), data assets, pictures and string tables. Content loading is strict, so a
// reference to a missing sprite, sound, template or operation fails here with file and object.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "game/data/MasterData.h"
#include "game/defs/StageImageConsts.h"
#include "platform/anim/Animator.h"
#include "platform/core/Content.h"
#include "platform/core/Registry.h"
#include "platform/core/Resources.h"
#include "game/ShellTestSupport.h"

namespace fs = std::filesystem;
using namespace kz;

namespace {
// The helpers share one scheme: FilesUnder lists what is on disk, and ResourcePath turns a listed
// file into the name that Resources::Load and the content files use, so tests can compare the two
// as plain strings.
class ContentTest : public shelltest::ShellTest {
 protected:
  static std::vector<fs::path> FilesUnder(const fs::path& dir, const std::string& ext) {
    std::vector<fs::path> out;
    // A missing folder gives an empty list, not an exception, so a loop over the result would pass
    // having checked nothing. Several callers assert that the list is not empty for this reason.
    if (!fs::exists(dir)) return out;
    for (auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
    // Directory iteration has no defined order; sorting makes failures appear in the same order on
    // every machine.
    std::sort(out.begin(), out.end());
    return out;
  }
  // The path is taken relative to the Resources folder and loses its extension:
  // Resources/Sprite/ItemImage/item_3.svg becomes "Sprite/ItemImage/item_3".
  static std::string ResourcePath(const fs::path& file) {
    std::string rel = fs::relative(file, fs::path(shelltest::GameAssets()) / "Resources").replace_extension("").string();
    return rel;
  }
  // Parsing throws on malformed text and also on a file that could not be opened, since the stream
  // then yields no JSON value.
  static nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
  }
};
}  // namespace

TEST_F(ContentTest, EverySceneLoads) {
  auto scenes = FilesUnder(fs::path(shelltest::GameAssets()) / "Scenes", ".json");
  ASSERT_FALSE(scenes.empty());
  for (auto& f : scenes) {
    SCOPED_TRACE(f.string());
    // A non-fatal check keeps the loop going, so one run reports each broken scene, with its path
    // from the trace above.
    EXPECT_NO_THROW(Content::Validate(f.string()));
  }
}

// The folder scan above can only judge files that are there; a deleted or renamed scene has to be
// looked for by name.
TEST_F(ContentTest, TheShellScenesExist) {
  for (const char* name : {"Bootstrap", "Start", "Top", "Ending"})
    EXPECT_TRUE(fs::exists(fs::path(shelltest::GameAssets()) / "Scenes" / (std::string(name) + ".json"))) << name;
}

TEST_F(ContentTest, EveryTemplateLoads) {
  auto templates = FilesUnder(fs::path(shelltest::GameAssets()) / "Resources" / "Prefabs", ".json");
  ASSERT_FALSE(templates.empty());
  for (auto& f : templates) {
    SCOPED_TRACE(f.string());
    EXPECT_NO_THROW(Content::Validate(f.string()));
  }
}

TEST_F(ContentTest, EveryAnimatorControllerLoadsWithItsClips) {
  int controllers = 0;
  for (auto& f : FilesUnder(fs::path(shelltest::GameAssets()) / "Resources" / "Animations", ".json")) {
    SCOPED_TRACE(f.string());
    nlohmann::json j;
    // This one is fatal because the steps below need the parsed document.
    ASSERT_NO_THROW(j = ReadJson(f));
    if (!j.contains("states")) continue;  // a clip: loaded through the controllers that use it
    ++controllers;
    // Catching here puts the loader's own message into the failure and lets the remaining
    // controllers be tried.
    try {
      EXPECT_TRUE(Resources::Load<AnimatorController>(ResourcePath(f)));
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
  // Counts controllers, not files, so a folder holding nothing but clips fails too.
  EXPECT_GT(controllers, 0);
}

// Collects two sets of resource paths, the clip files on disk and the clips named by states or
// template overrides, then requires the first to lie within the second.
TEST_F(ContentTest, EveryClipIsUsedByAController) {
  std::set<std::string> clips, used;
  for (auto& f : FilesUnder(fs::path(shelltest::GameAssets()) / "Resources" / "Animations", ".json")) {
    auto j = ReadJson(f);
    if (!j.contains("states")) {
      clips.insert(ResourcePath(f));
      continue;
    }
    // Only a clip given as a string names a file; any other form adds nothing to the used set.
    for (auto& s : j["states"])
      if (s.contains("clip") && s["clip"].is_string()) used.insert(s["clip"].get<std::string>());
  }
  // A template may put a clip in place of one state's for its own animator.
  std::function<void(const nlohmann::json&)> overrides = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      for (auto& [key, value] : j.items()) {
        // The key is matched by substring, so one with an object path in front of
        // "Animator.overrides" counts as well.
        if (key.find("Animator.overrides") != std::string::npos && value.is_array())
          for (auto& entry : value)
            if (entry.contains("clip") && entry["clip"].is_string()) used.insert(entry["clip"].get<std::string>());
        // Descends into every member, matched or not, because templates nest objects to any depth.
        // Visiting an override list again does no harm to a set.
        overrides(value);
      }
    } else if (j.is_array()) {
      for (auto& value : j) overrides(value);
    }
  };
  for (auto& f : FilesUnder(fs::path(shelltest::GameAssets()) / "Resources" / "Prefabs", ".json")) overrides(ReadJson(f));
  for (auto& c : clips) EXPECT_TRUE(used.count(c)) << c << " is played by no controller";
}

TEST_F(ContentTest, EveryPictureHasANativeSize) {
  auto pictures = FilesUnder(fs::path(shelltest::GameAssets()) / "Resources" / "Sprite", ".svg");
  ASSERT_FALSE(pictures.empty());
  for (auto& f : pictures) {
    // Starting from 0 makes a reader that reports success without filling in both sides fail.
    int w = 0, h = 0;
    EXPECT_TRUE(Resources::ReadImageSize(f.string(), w, h) && w > 0 && h > 0) << f;
  }
}

TEST_F(ContentTest, DataAssetsAndStringTablesAreValidJson) {
  for (auto& f : FilesUnder(fs::path(shelltest::GameAssets()) / "Resources" / "ScriptableObjects", ".json")) {
    SCOPED_TRACE(f.string());
    EXPECT_TRUE(Resources::Load<DataAsset>(ResourcePath(f)));
  }
}

TEST_F(ContentTest, MasterDataCoversEveryItemPictureAndEveryStage) {
  auto items = Resources::Load<MaItemAsset>("ScriptableObjects/MaItems");
  auto stages = Resources::Load<MaStageAsset>("ScriptableObjects/MaStages");
  ASSERT_TRUE(items);
  ASSERT_TRUE(stages);
  std::set<int> itemIds;
  for (auto& m : items->maItemModels) {
    // insert().second is false when the id is already in the set, which is how a duplicate shows.
    EXPECT_TRUE(itemIds.insert(m.id).second) << "item " << m.id << " is listed twice";
    EXPECT_FALSE(m.name_jp.empty()) << m.id;
    EXPECT_FALSE(m.name_en.empty()) << m.id;
    EXPECT_TRUE(Resources::Load<Sprite>("Sprite/ItemImage/item_" + std::to_string(m.id))) << "no picture for item " << m.id;
  }
  const std::regex itemFile("item_([0-9]+)");
  for (auto& f : FilesUnder(fs::path(shelltest::GameAssets()) / "Resources" / "Sprite" / "ItemImage", ".svg")) {
    std::smatch m;
    std::string stem = f.stem().string();
    // The whole stem must match: "item_12" yields 12, while "item_12b" ends the test here, before
    // stoi could be given an empty group.
    ASSERT_TRUE(std::regex_match(stem, m, itemFile)) << f;
    EXPECT_TRUE(itemIds.count(std::stoi(m[1]))) << "item " << m[1] << " has a picture but no master data";
  }
  // The stage icons are item pictures too.
  for (size_t i = 0; i < StageImageConsts::idNames.size(); ++i)
    EXPECT_TRUE(Resources::Load<Sprite>(StageImageConsts::GetStageImagePath(int(i)))) << "stage icon " << i;

  // Fatal, because the loop below indexes up to element 19.
  ASSERT_EQ(stages->maStageModels.size(), 20u);
  for (int id = 1; id <= 20; ++id) {
    // Ids start at 1 and positions at 0, so the list must also be in id order: stage 20 is
    // expected at index 19.
    const MaStageModel& s = stages->maStageModels[id - 1];
    EXPECT_EQ(s.id, id);
    for (const std::string* text : {&s.name_jp, &s.description_jp, &s.hint1_jp, &s.hint2_jp, &s.hint3_jp, &s.name_en,
                                    &s.description_en, &s.hint1_en, &s.hint2_en, &s.hint3_en})
      EXPECT_FALSE(text->empty()) << "stage " << id;
  }
}

TEST_F(ContentTest, EveryLocalizedPictureExistsInAllFourLanguages) {
  const fs::path root = fs::path(shelltest::GameAssets()) / "Resources" / "Sprite" / "Localize";
  // The names are the union over all four folders, so a picture found only in En is reported three
  // times, once for each folder lacking it.
  std::set<std::string> names;
  for (const char* folder : {"Ja", "En", "ZhCN", "ZhTW"})
    for (auto& f : FilesUnder(root / folder, ".svg")) names.insert(f.stem().string());
  ASSERT_FALSE(names.empty());
  for (auto& n : names)
    for (const char* folder : {"Ja", "En", "ZhCN", "ZhTW"})
      EXPECT_TRUE(fs::exists(root / folder / (n + ".svg"))) << folder << "/" << n;
}

TEST_F(ContentTest, SettingsFileHasTheStoreAndHostSettings) {
  Settings::LoadFile(shelltest::GameAssets() + "/settings.json");
  for (const char* name : {"IOS_APPSTORE_APP_ID", "BUNDLE_ID", "STORE_HOST", "PUBLISHER_HOME_URL",
                           "OTHER_GAME_PACKAGE_ID"})
    EXPECT_FALSE(Settings::Get(name).empty()) << name;
  // Named but empty by default: the game then shows its own privacy text.
  EXPECT_TRUE(Settings::Has("PRIVACY_HOST"));
  // Settings are global state; clearing them keeps these values out of later tests. The checks
  // above are non-fatal, so this line is still reached.
  Settings::Clear();
}

// A picture with writing is swapped for the player's language only by an ImageManager on its object.
// The stand-in ad panels of the desktop ad layer (Prefabs/Ads) are the ad networks' own look and
// stay as they are; the framework's system panels (Prefabs/Native) stand for the phone's own
// dialogs, which the game does not localize either.
TEST_F(ContentTest, EveryLocalizedPictureInTheGamesContentHasAnImageManager) {
  std::vector<fs::path> files = FilesUnder(fs::path(shelltest::GameAssets()) / "Scenes", ".json");
  const fs::path prefabs = fs::path(shelltest::GameAssets()) / "Resources" / "Prefabs";
  // The first folder below Prefabs decides: Ads/Panel.json gives "Ads" and is left out.
  for (auto& f : FilesUnder(prefabs, ".json"))
    if (auto top = fs::relative(f, prefabs).begin()->string(); top != "Ads" && top != "Native") files.push_back(f);
  std::function<void(const nlohmann::json&, const std::string&, const fs::path&)> walk =
      [&](const nlohmann::json& node, const std::string& path, const fs::path& file) {
        if (!node.is_object()) return;
        std::string here = path + "/" + node.value("name", std::string("?"));
        // Both flags belong to this one object, so an ImageManager on a parent or child does not
        // count.
        bool localized = false, swapped = false;
        if (node.contains("components"))
          for (auto& c : node["components"]) {
            std::string type = c.value("type", "");
            // rfind with position 0 tests for a prefix: the sprite path must begin with
            // "Sprite/Localize/".
            if (type == "Image" && c.contains("sprite") && c["sprite"].is_string() &&
                c["sprite"].get<std::string>().rfind("Sprite/Localize/", 0) == 0)
              localized = true;
            if (type == "ImageManager") swapped = true;
          }
        EXPECT_TRUE(!localized || swapped) << file.filename().string() << ": " << here;
        if (node.contains("children"))
          for (auto& ch : node["children"]) walk(ch, here, file);
      };
  for (auto& f : files) {
    auto j = ReadJson(f);
    // Files with an "objects" list have several top-level objects, those with "root" a single one;
    // both forms are walked.
    if (j.contains("objects"))
      for (auto& o : j["objects"]) walk(o, "", f);
    if (j.contains("root")) walk(j["root"], "", f);
  }
}

TEST_F(ContentTest, TheSharePictureIsATexture) {
  auto picture = Resources::Load<Texture2D>("screenshare");
  ASSERT_TRUE(picture);
  EXPECT_GT(picture->width, 0);
  EXPECT_GT(picture->height, 0);
}
