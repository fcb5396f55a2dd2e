// The stage-1 runner scripts of tests/game/stage/scripts, played by the game binary headless on
// a fresh data folder, with the door sequences' times read back from the trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "support/KuzaroBinary.h"

#include "game/ShellTestSupport.h"

namespace fs = std::filesystem;

namespace {
struct ScriptRun {
  int code = -1;
  std::string output;
  std::vector<std::pair<double, std::string>> trace;  // time, "kind details"

  std::optional<double> First(const std::string& text, double from = 0) const {
    for (auto& [t, line] : trace)
      if (t + 1e-9 >= from && line.find(text) != std::string::npos) return t;
    return std::nullopt;
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (auto& [t, line] : trace) n += line.find(text) != std::string::npos;
    return n;
  }
};

class StageScriptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kuzaro-stage-script-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  ScriptRun Play(const std::string& script, const std::string& assets = "") {
    const std::string file = std::string(KUZARO_TEST_FIXTURES) + "/../game/stage/scripts/" + script;
    const fs::path trace = dir_ / (script + ".trace");
    std::string args = "--data-dir " + kztest::Quote((dir_ / "data").string()) + " --trace " + kztest::Quote(trace.string());
    if (!assets.empty()) args += " --assets " + kztest::Quote(assets);
    args += " script " + kztest::Quote(file);
    ScriptRun r;
    auto run = kztest::RunKuzaro(args);
    r.code = run.code;
    r.output = std::move(run.output);
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("T=", 0) != 0) continue;
      size_t sp = line.find(' ');
      r.trace.emplace_back(std::stod(line.substr(2, sp - 2)), line.substr(sp + 1));
    }
    return r;
  }

  // The game's assets with stage 1's closed door made a button for the tutorial's door operation.
  std::string AssetsWithTappableDoor() {
    const fs::path game = shelltest::GameAssets();
    const fs::path out = dir_ / "assets";
    auto mirror = [](const fs::path& from, const fs::path& to, const std::string& except) {
      fs::create_directories(to);
      for (auto& e : fs::directory_iterator(from))
        if (e.path().filename() != except) fs::create_symlink(e.path(), to / e.path().filename());
    };
    mirror(game, out, "Resources");
    mirror(game / "Resources", out / "Resources", "Prefabs");
    mirror(game / "Resources/Prefabs", out / "Resources/Prefabs", "Stages");
    mirror(game / "Resources/Prefabs/Stages", out / "Resources/Prefabs/Stages", "Stage01.json");
    std::ifstream in(game / "Resources/Prefabs/Stages/Stage01.json");
    nlohmann::json stage = nlohmann::json::parse(in);
    bool patched = false;
    for (auto& room : stage["root"]["children"])
      if (room.value("name", "") == "CenterRoom")
        for (auto& part : room["children"])
          if (part.value("name", "") == "DoorClose") {
            for (auto& c : part["components"])
              if (c["type"] == "Image") c["raycastTarget"] = true;
            part["components"].push_back(
                {{"type", "Button"},
                 {"onClick", {{{"target", {{"ref", ""}}}, {"type", "Stage01PrefabController"},
                               {"op", "OnClickDoorButtonForTutorial"}}}}});
            patched = true;
          }
    EXPECT_TRUE(patched) << "stage 1 has no CenterRoom/DoorClose any more";
    std::ofstream(out / "Resources/Prefabs/Stages/Stage01.json") << stage.dump(1);
    return out.string();
  }

  fs::path dir_;
};

constexpr double kFrame = 1e-3;  // the trace stamps to the millisecond
}  // namespace

TEST_F(StageScriptsTest, TheTutorialFromTheStageListAndTheTimesOfItsDoor) {
  ScriptRun r = Play("tutorial_from_stage_list.txt");
  ASSERT_EQ(r.code, 0) << r.output;
  auto mark = r.First("mark door");
  ASSERT_TRUE(mark);
  auto tapped = r.First("blocker on", *mark);
  ASSERT_TRUE(tapped);
  const std::string K = "Stage/StageSceneController/StageView/StageRoot/Stage01/CenterRoom/Kuzaro ";
  auto looking = r.First("anim " + K + "Looking", *mark);
  auto topple = r.First("anim " + K + "Topple", *mark);
  auto leaves = r.First("tween Stage/StageSceneController/StageView/StageRoot/Stage01/Boku ", *mark);
  auto step8 = r.First("mark step8", *mark);
  ASSERT_TRUE(looking && topple && leaves && step8) << r.output;
  EXPECT_NEAR(*looking - *tapped, 0.0, kFrame);
  EXPECT_NEAR(*topple - *tapped, 1.0, kFrame);
  EXPECT_NEAR(*leaves - *tapped, 2.3, kFrame);
  EXPECT_NEAR(*step8 - *tapped, 4.3, kFrame);
  // The slip is heard when he topples.
  auto slip = r.First("play Sounds/SE/button10", *mark);
  ASSERT_TRUE(slip);
  EXPECT_NEAR(*slip - *tapped, 1.0, kFrame);
}

TEST_F(StageScriptsTest, TheTutorialFromTheTutorialButton) {
  ScriptRun r = Play("tutorial_from_method.txt");
  EXPECT_EQ(r.code, 0) << r.output;
}

TEST_F(StageScriptsTest, SkipFromTheStageList) {
  ScriptRun r = Play("skip_from_stage_list.txt");
  EXPECT_EQ(r.code, 0) << r.output;
}

TEST_F(StageScriptsTest, SkipFromTheTutorialButton) {
  ScriptRun r = Play("skip_from_method.txt");
  EXPECT_EQ(r.code, 0) << r.output;
}

TEST_F(StageScriptsTest, RetryFromStepEight) {
  ScriptRun r = Play("retry_from_step8.txt");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.Count("scene load Stage"), 2) << r.output;
}

TEST_F(StageScriptsTest, TheDoorWithAnEmptyTrapZoneOpensAndNothingElse) {
  ScriptRun r = Play("door_empty_trap.txt", AssetsWithTappableDoor());
  ASSERT_EQ(r.code, 0) << r.output;
  auto mark = r.First("mark door");
  ASSERT_TRUE(mark);
  auto on = r.First("blocker on", *mark), off = r.First("blocker off", *mark);
  ASSERT_TRUE(on && off);
  EXPECT_NEAR(*off, *on, kFrame);  // released in the frame of the tap
  EXPECT_EQ(r.Count("Stage01/CenterRoom/Kuzaro"), 0);
  EXPECT_EQ(r.Count("tween Stage/StageSceneController/StageView/StageRoot/Stage01/Boku"), 0);
}

TEST_F(StageScriptsTest, TheEmptyDoorScriptNeedsTheTappableDoor) {
  // On the game's own assets the door takes no tap: the script fails where it taps it.
  ScriptRun r = Play("door_empty_trap.txt");
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("OnClickDoorButtonForTutorial"), std::string::npos) << r.output;
}

TEST_F(StageScriptsTest, ThePracticeRoomsStandardEndingBothWays) {
  const std::string K = "Stage/StageSceneController/StageView/StageRoot/Tutorial/CenterRoom/Kuzaro ";
  {
    ScriptRun r = Play("practice_clear.txt");
    ASSERT_EQ(r.code, 0) << r.output;
    auto tapped = r.First("blocker on", *r.First("mark door"));
    ASSERT_TRUE(tapped);
    EXPECT_NEAR(*r.First("anim " + K + "Looking", *tapped) - *tapped, 1.0, kFrame);
    EXPECT_NEAR(*r.First("anim " + K + "Topple", *tapped) - *tapped, 2.0, kFrame);
    EXPECT_NEAR(*r.First("tween Stage/StageSceneController/StageView/StageRoot/Tutorial/Boku ", *tapped) - *tapped, 3.3,
                kFrame);
    EXPECT_NEAR(*r.First("show Stage/StageSceneController/GameClearDialog", *tapped) - *tapped, 5.3, kFrame);
  }
  {
    fs::remove_all(dir_ / "data");
    fs::create_directories(dir_ / "data");
    ScriptRun r = Play("practice_bad_end.txt");
    ASSERT_EQ(r.code, 0) << r.output;
    auto tapped = r.First("blocker on", *r.First("mark door"));
    ASSERT_TRUE(tapped);
    EXPECT_NEAR(*r.First("anim " + K + "Looking", *tapped) - *tapped, 1.0, kFrame);
    EXPECT_NEAR(*r.First("anim " + K + "TakeAway", *tapped) - *tapped, 2.0, kFrame);
    EXPECT_NEAR(*r.First("show Stage/StageSceneController/GameOverDialog", *tapped) - *tapped, 6.0, kFrame);
  }
}
