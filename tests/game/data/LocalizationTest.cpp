/*
 * Follows the chosen language from the device or the save store to the texts and pictures on
 * screen. SetLanguage stores a language derived from the device when none is saved, and lookups
 * then pick the table for the stored or the given language. TextManager and ImageManager localize
 * their object as soon as they are added, so a test must save the language and set up the label or
 * picture first. Failed lookups fall back visibly: to the id for a text, to the scene's own sprite
 * for a picture, with a log line for the picture.
 */
#include <gtest/gtest.h>

#include "game/data/DataManager.h"
#include "game/data/ImageManager.h"
#include "game/data/LocalizeManager.h"
#include "game/data/TextManager.h"
#include "game/defs/SaveKeyConsts.h"
#include "platform/ui/UI.h"
#include "game/ShellTestSupport.h"

using namespace kz;

namespace {
class LocalizationTest : public shelltest::ShellTest {
 protected:
  LocalizationTest() : ShellTest(shelltest::Fixtures()) {}
  void SetUp() override {
    // The base set-up runs first; the dictionaries are emptied on top of it.
    ShellTest::SetUp();
    // The tables are static: start every test from a clean load.
    LocalizeManager::jpDict.clear();
    LocalizeManager::enDict.clear();
    LocalizeManager::cnDict.clear();
    LocalizeManager::twDict.clear();
  }
  // Writes to the store alone. LocalizeManager's languageType keeps its old value until
  // SetLanguage runs.
  void UseLanguage(const std::string& language) {
    DataManager::Instance()->SaveData<std::string>(SaveKeyConsts::Localize, language);
  }
  // An image object under a canvas, carrying `sprite` at `pos` with `size`, localized on creation.
  Image* MakeImage(const std::string& sprite, Vector2 pos, Vector2 size) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* g = GameObject::Create("Picture", canvas);
    g->transform().localPosition = {pos.x, pos.y, 0};
    g->transform().sizeDelta = size;
    auto* image = g->AddComponent<Image>();
    // Sprite, position and size must be in place before ImageManager is added, since adding it
    // swaps the sprite at once and its sizing depends on all three.
    image->sprite = Resources::Load<Sprite>(sprite);
    g->AddComponent<ImageManager>();
    return image;
  }
};
}  // namespace

// A device language tag and the language it must store. The script outweighs the region:
// zh-Hans-HK gives SChinese, while zh_HK, which names no script, gives TChinese.
struct DeviceCase {
  std::string tag;
  std::string stored;
};

TEST_F(LocalizationTest, FirstBootStoresTheLanguageDerivedFromTheDevice) {
  // Only Traditional Chinese is told apart; every other device language reads as Simplified Chinese.
  const std::vector<DeviceCase> cases = {
      {"ja", "SChinese"},       {"en", "SChinese"},    {"zh", "SChinese"},   {"zh-Hans", "SChinese"},
      {"zh-CN", "SChinese"},    {"zh-Hant", "TChinese"}, {"zh-TW", "TChinese"}, {"zh_HK", "TChinese"},
      {"zh-Hant-TW", "TChinese"}, {"zh-Hans-HK", "SChinese"}, {"fr", "SChinese"},
  };
  for (auto& c : cases) {
    // Without the deletion, the language stored by the previous case would stay and the new device
    // tag would have no effect.
    DataManager::Instance()->DeleteData(SaveKeyConsts::Localize);
    Application::SetSystemLanguage(c.tag);
    // Many cases log the same language, so an old line would pass for the new one.
    log.Clear();
    LocalizeManager::Instance()->SetLanguage();
    EXPECT_EQ(DataManager::Instance()->GetData<std::string>(SaveKeyConsts::Localize), c.stored) << c.tag;
    EXPECT_EQ(LocalizeManager::Instance()->languageType, c.stored) << c.tag;
    EXPECT_TRUE(log.Contains("言語 : " + c.stored)) << c.tag;
  }
}

TEST_F(LocalizationTest, AStoredLanguageStaysWhateverTheDevice) {
  UseLanguage("English");
  // The device disagrees with the stored language, so the result shows which of the two wins.
  Application::SetSystemLanguage("zh-Hant");
  LocalizeManager::Instance()->SetLanguage();
  EXPECT_EQ(LocalizeManager::Instance()->languageType, "English");
  EXPECT_EQ(LocalizeManager::Instance()->GetLanguage(), "English");
}

TEST_F(LocalizationTest, GetLanguageReadsTheStoreOnEveryCall) {
  UseLanguage("English");
  LocalizeManager::Instance()->SetLanguage();
  // Changes the store after SetLanguage: GetLanguage follows at once, languageType still holds the
  // language of the last SetLanguage.
  UseLanguage("Japanese");
  EXPECT_EQ(LocalizeManager::Instance()->GetLanguage(), "Japanese");
  EXPECT_EQ(LocalizeManager::Instance()->languageType, "English");
}

TEST_F(LocalizationTest, LookupCases) {
  LocalizeManager* loc = LocalizeManager::Instance();
  EXPECT_EQ(loc->GetLocalizedText("START_TEXT", "Japanese"), "スタート");  // BOMs at both ends trimmed
  EXPECT_EQ(loc->GetLocalizedText("START_TEXT", "TChinese"), "開始");
  // The expected text holds a real line break, not the two characters backslash and n.
  EXPECT_EQ(loc->GetLocalizedText("MULTI", "English"), "first\nsecond");
  EXPECT_EQ(loc->GetLocalizedText("MULTI", "Japanese"), "一行目\n二行目");
  EXPECT_EQ(loc->GetLocalizedText("NO_SUCH_ID", "English"), "NO_SUCH_ID");
  // The id is unknown and comes back as the text, but its backslash-n is still turned into a line
  // break.
  EXPECT_EQ(loc->GetLocalizedText("ID\\nWITH_BREAK", "English"), "ID\nWITH_BREAK");
  // An unknown language has no table, so the id is returned as for an unknown text.
  EXPECT_EQ(loc->GetLocalizedText("START_TEXT", "Klingon"), "START_TEXT");
  EXPECT_TRUE(loc->IsInitialized);
}

TEST_F(LocalizationTest, TheOneArgumentLookupUsesTheStoredLanguage) {
  // SetLanguage is not called, so the lookup has to take the language from the store itself.
  UseLanguage("SChinese");
  EXPECT_EQ(LocalizeManager::Instance()->GetLocalizedText("START_TEXT"), "开始");
}

TEST_F(LocalizationTest, TextManagerShowsItsTextAndEmptyForAValueOutsideTheTable) {
  UseLanguage("English");
  GameObject* g = GameObject::Create("Label");
  auto* label = g->AddComponent<Text>();
  // A text that no table gives, so the label can read "Start" only if the component replaced it.
  label->text = "placeholder";
  auto* tm = g->AddComponent<TextManager>();  // localizes at creation with startText
  EXPECT_EQ(label->text, "Start");
  tm->localizeTextEnum = LocalizeTextEnums::commonItemLockText;
  tm->ChangeForLocalize();
  EXPECT_EQ(label->text, "It's locked.");
  // 7 is a gap in the enumeration and has no text id. The label must be emptied, not left with the
  // previous text.
  tm->localizeTextEnum = static_cast<LocalizeTextEnums>(7);
  tm->ChangeForLocalize();
  EXPECT_EQ(label->text, "");
}

TEST_F(LocalizationTest, TextManagerWithoutALabelOnlyLogs) {
  GameObject::Create("Bare")->AddComponent<TextManager>();
  EXPECT_TRUE(log.Contains("テキストがアタッチされていません"));
}

TEST_F(LocalizationTest, ImageSwapAwayFromTheOriginTakesTheNativeSize) {
  UseLanguage("English");
  Image* image = MakeImage("Sprite/Scene/sign", {10, 20}, {200, 80});
  // Asserted before the sprite is dereferenced below.
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->path, "Sprite/Localize/En/sign");
  // The position (10, 20) is off the origin, so the scene's 200 x 80 gives way to the localized
  // sprite's own 300 x 100.
  EXPECT_EQ(image->transform().sizeDelta, (Vector2{300, 100}));
}

TEST_F(LocalizationTest, ImageSwapAtTheOriginKeepsTheSceneSize) {
  UseLanguage("Japanese");
  Image* image = MakeImage("Sprite/Scene/sign", {0, 0}, {200, 80});
  EXPECT_EQ(image->sprite->path, "Sprite/Localize/Ja/sign");
  // At (0, 0) the sprite is still swapped, but the size set in the scene stays.
  EXPECT_EQ(image->transform().sizeDelta, (Vector2{200, 80}));
}

TEST_F(LocalizationTest, ImageLargerThanTheLayoutBothWaysIsCutToIt) {
  UseLanguage("English");
  Image* away = MakeImage("Sprite/Scene/poster", {5, 0}, {100, 100});  // native 720 x 1300
  // Both sides exceed the layout, 720 over 640 and 1300 over 1136, so the size becomes 640 x 1136.
  EXPECT_EQ(away->transform().sizeDelta, (Vector2{640, 1136}));
  // At the origin the scene's 700 x 1200 would be kept, but it too exceeds the layout both ways.
  // The cut therefore applies after either choice of size.
  Image* origin = MakeImage("Sprite/Scene/poster", {0, 0}, {700, 1200});
  EXPECT_EQ(origin->transform().sizeDelta, (Vector2{640, 1136}));
}

TEST_F(LocalizationTest, ImageTallerButNotWiderThanTheLayoutKeepsItsSize) {
  UseLanguage("Japanese");
  Image* image = MakeImage("Sprite/Scene/poster", {5, 0}, {100, 100});  // native 600 x 1300
  // 600 is within 640, so the height of 1300 alone does not trigger the cut.
  EXPECT_EQ(image->transform().sizeDelta, (Vector2{600, 1300}));
}

TEST_F(LocalizationTest, MissingLocalizedSpriteKeepsTheScenesSprite) {
  UseLanguage("SChinese");  // ZhCN has no "sign"
  Image* image = MakeImage("Sprite/Scene/sign", {10, 20}, {200, 80});
  EXPECT_EQ(image->sprite->path, "Sprite/Scene/sign");
  // A failed load leaves the size alone as well, even though the picture is off the origin.
  EXPECT_EQ(image->transform().sizeDelta, (Vector2{200, 80}));
  EXPECT_TRUE(log.Contains("画像ロードエラー"));
}

TEST_F(LocalizationTest, UnknownLanguageFailsTheLoad) {
  // The language is stored without being checked; the failure shows only when a localized sprite
  // is looked for.
  UseLanguage("Klingon");
  Image* image = MakeImage("Sprite/Scene/sign", {10, 20}, {200, 80});
  EXPECT_EQ(image->sprite->path, "Sprite/Scene/sign");
  EXPECT_TRUE(log.Contains("画像ロードエラー"));
}

TEST_F(LocalizationTest, ImageManagerWithoutASpriteOnlyLogs) {
  GameObject* g = GameObject::Create("Empty");
  // The Image is there but has no sprite, so there is nothing to localize; the component must log
  // that and not fail.
  g->AddComponent<Image>();
  g->AddComponent<ImageManager>();
  EXPECT_TRUE(log.Contains("画像がアタッチされていません"));
}
