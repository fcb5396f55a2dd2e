// Stage-1 runner scripts that need more than the game's own assets (tests/game/stage/scripts),
// played by the game binary headless on a fresh data folder. The scripts that play the game as
// it is live in tests/game/stages/01 with their timeline.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "support/KuzaroBinary.h"
#include "support/TraceWatch.h"

#include "game/ShellTestSupport.h"

namespace fs = std::filesystem;

namespace {
struct ScriptRun {
  int code = -1;
  std::string output;
  kztest::TraceWatch trace = kztest::TraceWatch::FromText("");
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
    r.trace = kztest::TraceWatch::FromFile(trace.string());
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

TEST_F(StageScriptsTest, TheDoorWithAnEmptyTrapZoneOpensAndNothingElse) {
  ScriptRun r = Play("door_empty_trap.txt", AssetsWithTappableDoor());
  ASSERT_EQ(r.code, 0) << r.output;
  auto mark = r.trace.FirstLine("mark door");
  ASSERT_TRUE(mark);
  auto on = r.trace.FirstLine("blocker on", *mark), off = r.trace.FirstLine("blocker off", *mark);
  ASSERT_TRUE(on && off);
  EXPECT_NEAR(*off, *on, kFrame);  // released in the frame of the tap
  EXPECT_EQ(r.trace.Count("Stage01/CenterRoom/Kuzaro"), 0);
  EXPECT_EQ(r.trace.Count("tween Stage/StageSceneController/StageView/StageRoot/Stage01/Boku"), 0);
}

TEST_F(StageScriptsTest, TheEmptyDoorScriptNeedsTheTappableDoor) {
  // On the game's own assets the door takes no tap: the script fails where it taps it.
  ScriptRun r = Play("door_empty_trap.txt");
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("OnClickDoorButtonForTutorial"), std::string::npos) << r.output;
}
