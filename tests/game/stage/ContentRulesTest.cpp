// Content mistakes that load without complaint and then quietly spoil play, checked on every
// object template (every stage's as soon as its file exists) and every scene; the rules are in
// ContentRules.h. Each failure names the file, the object in it and what is wrong:
// - an animation track whose target path is not under its animator's object (the motion never
//   plays), or that sets a property its target cannot show (a sprite without an Image, a colour
//   without a graphic);
// - an item id the content names (a field such as beforeItemIds or trapSuccessItemId, a button's
//   or an animation's call that offers an item) that the master data lacks, or whose entry has no
//   picture or no name in one of its languages;
// - a drop zone that hides the object carrying its own animator (its reaction animation never
//   plays), a bad-end zone that cannot end the stage, and an afterItem list that
//   does not cover the accepted items.
// - a state or parameter name the game's code plays or sets by literal (Play("Move"), an
//   ending's .state = "Tv", SetInteger("Action", ...)) that no animator controller has.
// The same rules run over small fixtures (tests/fixtures/game/stage/rules), one per fault, so that
// each is seen to catch its fault and to leave sound content alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/stage/BuiltContent.h"
#include "game/stage/ContentRules.h"
#include "game/stage/StageTestSupport.h"

using namespace kz;
namespace rules = contentrules;

namespace {

std::string RulesAssets() { return std::string(KUZARO_TEST_FIXTURES) + "/game/stage/rules"; }

void ExpectNone(const rules::Faults& faults) {
  for (auto& f : faults) ADD_FAILURE() << f;
}

// Every rule of this file and of AnimationContractTest over one built file.
rules::Faults AllFaults(const builtcontent::Built& b) {
  rules::Faults faults;
  rules::TrackTargets(b, faults);
  auto items = Resources::Load<MaItemAsset>("ScriptableObjects/MaItems");
  if (items) rules::ItemIds(b, *items, faults);
  else faults.push_back("no ScriptableObjects/MaItems");
  rules::ZoneSetup(b, faults);
  rules::ZoneReactions(b, faults);
  std::set<std::pair<const AnimatorController*, std::string>> bad;
  rules::BadAnimations(b, bad, faults);
  rules::BlockerReleases(b, bad, faults);
  return faults;
}

class ContentRulesTest : public builtcontent::BuiltContentTest {};

// Names the game's code plays or sets by literal on an animator: Play("State"), an ending's
// .state = "State", SetInteger("Param", ...) and SetBool("Param", ...), with file and line. The
// stage pieces in game/stage play on whatever animator the content gives them; the content rules
// check those per object (a bad animator's "Action", a zone's "Action" parameter).
struct NamedInCode {
  std::string name, where;
};
void ScanCode(std::vector<NamedInCode>& states, std::vector<NamedInCode>& params) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(shelltest::GameAssets()).parent_path();
  static const std::regex play(R"re((?:->|\.)Play\("([^"]+)"\)|\.state\s*=\s*"([^"]+)")re");
  static const std::regex param(R"re((?:->|\.)Set(?:Integer|Bool)\("([^"]+)")re");
  std::vector<fs::path> files;
  for (auto& e : fs::recursive_directory_iterator(root / "game"))
    if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h") &&
        fs::relative(e.path(), root / "game").begin()->string() != "stage")
      files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    std::ifstream in(f);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      const size_t first = line.find_first_not_of(" \t");
      if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;  // examples in comments
      const std::string where = fs::relative(f, root).string() + ":" + std::to_string(n);
      for (std::sregex_iterator m(line.begin(), line.end(), play), end; m != end; ++m)
        states.push_back({(*m)[1].matched ? (*m)[1].str() : (*m)[2].str(), where});
      for (std::sregex_iterator m(line.begin(), line.end(), param), end; m != end; ++m) params.push_back({(*m)[1].str(), where});
    }
  }
}

class ContentRulesFixtureTest : public builtcontent::BuiltContentTest {
 protected:
  ContentRulesFixtureTest() : BuiltContentTest(RulesAssets()) {}
};

}  // namespace

TEST_F(ContentRulesTest, EveryAnimationTrackTargetsAnObjectUnderItsAnimatorThatCanShowIt) {
  int tracks = 0;
  rules::Faults faults;
  for (auto& b : BuiltAll()) tracks += rules::TrackTargets(b, faults);
  ExpectNone(faults);
  EXPECT_GT(tracks, 100);
}

TEST_F(ContentRulesTest, EveryItemIdTheContentNamesIsInTheMasterDataWithPictureAndNames) {
  auto items = Resources::Load<MaItemAsset>("ScriptableObjects/MaItems");
  ASSERT_TRUE(items);
  int uses = 0;
  rules::Faults faults;
  for (auto& b : BuiltAll()) uses += rules::ItemIds(b, *items, faults);
  ExpectNone(faults);
  EXPECT_GE(uses, 3);  // stage 1's mat, the practice room's source and its trap at least
}

TEST_F(ContentRulesTest, DropZonesCanPlayTheirReactionAndEndTheirStage) {
  int zones = 0;
  rules::Faults faults;
  for (auto& b : BuiltAll()) zones += rules::ZoneSetup(b, faults);
  ExpectNone(faults);
  EXPECT_GE(zones, 1);
}

// The runner and the tests fail when the code plays a missing state at run time; this catches a
// misspelt state or parameter in code that no script reaches yet.
TEST_F(ContentRulesTest, EveryStateAndParameterTheCodeNamesIsInSomeAnimatorController) {
  std::set<std::string> stateNames, paramNames;
  for (auto& f : builtcontent::JsonFilesUnder(std::filesystem::path(shelltest::GameAssets()) / "Resources" / "Animations")) {
    std::ifstream in(f);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("states")) continue;
    for (auto& st : j["states"])
      if (st.contains("name") && st["name"].is_string()) stateNames.insert(st["name"].get<std::string>());
    if (j.contains("parameters"))
      for (auto& p : j["parameters"])
        if (p.contains("name") && p["name"].is_string()) paramNames.insert(p["name"].get<std::string>());
  }
  std::vector<NamedInCode> states, params;
  ScanCode(states, params);
  EXPECT_GT(states.size(), 20u);  // Kuzaro's sequences alone
  for (auto& s : states)
    EXPECT_TRUE(stateNames.count(s.name)) << s.where << " plays the state \"" << s.name
                                          << "\", which no animator controller under Resources/Animations has";
  for (auto& p : params)
    EXPECT_TRUE(paramNames.count(p.name)) << p.where << " sets the parameter \"" << p.name
                                          << "\", which no animator controller under Resources/Animations has";
}

TEST_F(ContentRulesFixtureTest, SoundContentHasNoFaults) {
  auto b = builtcontent::BuildTemplate("Prefabs/Rules/AllRight", holder_);
  ASSERT_TRUE(b.root);
  rules::Faults faults;
  EXPECT_GT(rules::TrackTargets(b, faults), 0);
  auto items = Resources::Load<MaItemAsset>("ScriptableObjects/MaItems");
  ASSERT_TRUE(items);
  EXPECT_EQ(rules::ItemIds(b, *items, faults), 4);  // the trap, the mat, the shelf's button and the pit
  EXPECT_EQ(rules::ZoneSetup(b, faults), 2);
  EXPECT_EQ(rules::ZoneReactions(b, faults), 2);
  std::set<std::pair<const AnimatorController*, std::string>> bad;
  rules::BadAnimations(b, bad, faults);
  EXPECT_EQ(bad.size(), 1u);
  EXPECT_EQ(rules::BlockerReleases(b, bad, faults), 1);  // the curtain; the cat's bad animation is let off
  ExpectNone(faults);
}

TEST_F(ContentRulesFixtureTest, EachFaultIsCaughtAndNamesFileObjectAndWhatIsWrong) {
  struct Case {
    const char* file;  // under Prefabs/Rules
    const char* fault;
  } cases[] = {
      {"TrackToNowhere",
       "Prefabs/Rules/TrackToNowhere: TrackToNowhere: state \"Pop\" of Animations/Rules/Pop (clip an inline clip) "
       "animates \"Banner\" (scale), but TrackToNowhere has no child \"Banner\" (its children: banner)"},
      {"TwinTargets", "TwinTargets has 2 children named \"Banner\": only the first would move"},
      {"SpriteWithoutImage", "animates \"Face\" (sprite): it sets a sprite, but the target has no Image"},
      {"SpriteWithoutImage", "animates \"Face\" (alpha): it sets alpha, but the target has no CanvasGroup"},
      {"UnknownItem",
       "Prefabs/Rules/UnknownItem: UnknownItem: StagePrefabController.trapSuccessItemId names item 3, which "
       "ScriptableObjects/MaItems does not list"},
      {"ItemWithoutPicture", "DropController.beforeItemIds names item 7, which has no picture Sprite/ItemImage/item_7"},
      {"ItemWithoutJapanese",
       "ItemGetController.activeGetItemId names item 8, whose Japanese name (name_jp) is \"Kagi\""},
      {"ButtonOffersUnknownItem", "Button calls OnClickItemGetCheckItemMax(4), which ScriptableObjects/MaItems does not list"},
      {"ZoneHidesItsAnimator",
       "Prefabs/Rules/ZoneHidesItsAnimator: ZoneHidesItsAnimator (DropController): isOwnObjectHide hides the zone's "
       "own object, which carries its animator"},
      {"ZoneHidesItsParent", "ZoneHidesItsParent/Mat (DropController): HideOwnObject (ZoneHidesItsParent) holds the zone's animator (Mat)"},
      {"BadEndZoneWithoutStage", "stageForBadEnd (Nobody) has no StagePrefabController"},
      {"ShortAfterItem", "afterItem has 1 entries for 2 accepted items"},
      {"ReactionWithoutEnd",
       "the reaction to item 1 (\"React\") never calls EndAnimationEvent(0), EndAnimationForEndFlg (BadEnd counts only "
       "with stageForBadEnd): the input blocker would stay on"},
      {"ReactionEndsWithTheWrongIndex", "the reaction to item 2 (\"Second\") never calls EndAnimationEvent(1)"},
      {"ReactionWithoutAction", "nothing in Animations/Rules/Zone plays for Action 2 (item 2)"},
      {"AnimatorBesideTheZone", "its animator is on Body: the reaction's end events would not reach the zone"},
      {"BlockingForGood",
       "Prefabs/Rules/BlockingForGood: BlockingForGood: state \"Hold\" of Animations/Rules/Hold (an inline clip) "
       "switches the blocker on (AnimationStart) and neither it nor a state it leads to switches it off"},
      {"BlockingForGood", "it is the default state, so it plays whenever the object is shown"},
      {"BadAnimationBlocksLate",
       "the bad animation \"Action\" (an inline clip) must begin with AnimationStart at 0 s: the player waits a second "
       "for it (its first event is Stage1KuzaroSrip"},
  };
  for (auto& c : cases) {
    auto b = builtcontent::BuildTemplate(std::string("Prefabs/Rules/") + c.file, holder_);
    ASSERT_TRUE(b.root) << c.file;
    rules::Faults faults = AllFaults(b);
    bool found = false;
    for (auto& f : faults) found = found || f.find(c.fault) != std::string::npos;
    std::string all;
    for (auto& f : faults) all += "\n  " + f;
    EXPECT_TRUE(found) << c.file << ": expected a fault with\n  " << c.fault << "\nfound:" << (all.empty() ? " none" : all);
  }
}
