// The whole game in one run, from a fresh start: the opening, the tutorial, stages 2 to 20 by the
// clear paths of their own scripts (tests/game/stages/NN/clear.txt), one after the other from the
// stage list as a player goes, and the ending. Progress must grow stage by stage. Prints the run's
// game time against its wall time (how fast the headless game plays; a figure, not a check).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "support/KuzaroBinary.h"

namespace fs = std::filesystem;

namespace {
const fs::path kTests = fs::path(KUZARO_TEST_FIXTURES).parent_path();

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A stage's script as a step of the whole game: its own "save" lines (which set up a start in the
// middle of the game) are left out, and so is everything from `stopAt` on.
std::string Step(const fs::path& file, const std::string& stopAt = "") {
  std::istringstream in(Read(file));
  std::string line, out = "# ---- " + file.parent_path().filename().string() + "/" + file.filename().string() + "\n";
  while (std::getline(in, line)) {
    if (!stopAt.empty() && line.find(stopAt) != std::string::npos) break;
    if (line.rfind("save ", 0) == 0) continue;
    out += line + "\n";
  }
  return out;
}

std::string BackToTheList(int clearedStage) {
  const std::string button = "Stage/StageSceneController/GameClearDialog/Panel/StageListButton";
  return "until " + button + " active 5\n" + "expect save ClearStageId " + std::to_string(clearedStage) + "\n" +
         "tap " + button + "\n";
}
}  // namespace

TEST(WholeGame, FromTheOpeningThroughEveryStageToTheEnding) {
  std::string script = Step(kTests / "game" / "scripts" / "first_run.txt");
  script += Step(kTests / "game" / "stages" / "01" / "tutorial_from_stage_list.txt", "NextStageButton");
  script += BackToTheList(1);
  for (int n = 2; n <= 20; ++n) {
    const std::string nn = (n < 10 ? "0" : "") + std::to_string(n);
    const fs::path clear = kTests / "game" / "stages" / nn / "clear.txt";
    ASSERT_TRUE(fs::exists(clear)) << clear;
    script += "expect save StageId " + std::to_string(n - 1) + "\n";
    script += Step(clear);
    script += "expect save StageId " + std::to_string(n) + "\n";
    if (n < 20) script += BackToTheList(n);
  }
  // Stage 20 leads to the ending, which leaves "ClearStageId" as stage 19 left it.
  script += "expect save ClearStageId 19\nexpect scene Top loaded\n";

  kztest::TempDir dir("kuzaro-whole-game");
  fs::create_directories(dir.path() / "data");
  const fs::path file = dir.path() / "whole_game.txt";
  std::ofstream(file) << script;
  const auto began = std::chrono::steady_clock::now();
  auto run = kztest::RunKuzaro("--data-dir " + kztest::Quote((dir.path() / "data").string()) + " script " +
                                   kztest::Quote(file.string()),
                               "", dir.path().string());
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  ASSERT_EQ(run.code, 0) << run.output.substr(run.output.size() > 6000 ? run.output.size() - 6000 : 0);
  // The runner's summary: "... N commands passed, X s of game time".
  const auto at = run.output.find(" s of game time");
  if (at != std::string::npos) {
    const auto from = run.output.rfind(", ", at);
    const double game = std::stod(run.output.substr(from + 2, at - from - 2));
    std::cout << "whole game: " << game << " s of game time in " << wall << " s of wall time ("
              << (wall > 0 ? game / wall : 0) << " x real time)\n";
  }
}
