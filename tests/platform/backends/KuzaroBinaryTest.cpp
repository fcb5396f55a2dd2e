// The real kuzaro binary: its options, and scripts that pass and fail on purpose against a
// fixture assets folder that has its own Bootstrap scene.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Resources.h"
#include "support/KuzaroBinary.h"

namespace {

namespace fs = std::filesystem;

// Each test builds a command line, runs the real program through Kuzaro() and judges it from
// outside: exit code, printed output and the files left behind. Every run happens in a scratch
// folder made for that test, so relative names such as trace.txt or data are read back from under
// dir_. The expected codes form a contract: 0 for success, 1 when a well-formed run fails, 2 when
// the options or the script cannot be accepted. The fixture's scripts and assets are read from the
// test tree, outside the scratch folder.
const std::string kFixture = std::string(KUZARO_TEST_FIXTURES) + "/platform/runner";

using Outcome = kztest::RunResult;
using kztest::Quote;

// Holds the scratch folder and the helpers that compose shell-ready arguments. A test may call
// Kuzaro() several times, and files from an earlier call stay in dir_ for the later ones.
class KuzaroBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps test processes running side by side, and tests within one
    // process, out of each other's folders.
    dir_ = fs::temp_directory_path() / ("kuzaro-bin-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a crashed run may have left a folder of this name; its old save
    // or trace could satisfy a check by mistake.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs kuzaro in the test's own folder, with its own XDG homes so nothing of the user's is touched.
  Outcome Kuzaro(const std::string& args) {
    // The arguments are pasted into a shell command as they are, so callers quote any path or
    // value with spaces. Unsetting the two KUZARO_ variables keeps a developer's environment from
    // overriding the folders under test, and SDL's dummy drivers let it run without a display or
    // sound device.
    return kztest::RunKuzaro(args, "cd " + Quote(dir_.string()) +
                                       " && env -u KUZARO_DATA_DIR -u KUZARO_ASSETS_DIR XDG_DATA_HOME=" +
                                       Quote((dir_ / "xdg-data").string()) +
                                       " XDG_CONFIG_HOME=" + Quote((dir_ / "xdg-config").string()) +
                                       " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
  }

  // The command changes into dir_ first, so the fixture path has to be absolute to be found from
  // there.
  std::string Script(const std::string& name) { return Quote(kFixture + "/scripts/" + name); }
  std::string Assets() { return "--assets " + Quote(kFixture + "/assets"); }

  std::string Read(const fs::path& p) {
    // A file that cannot be opened reads as an empty string, so a check against "" holds both for
    // an empty file and for one never created.
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  fs::path dir_;
};

TEST_F(KuzaroBinaryTest, PassingScriptExitsZeroWithTraceScreenshotAndSaves) {
  Outcome r = Kuzaro(Assets() + " --data-dir data --trace trace.txt script " + Script("pass.txt"));
  ASSERT_EQ(r.code, 0) << r.output;
  // Times are whole frames of 1/60 s, rounded to three decimals: frame 1 is 0.017, frame 3 is
  // 0.050 and frame 35 is 0.583. Each expected line is searched for separately, newline included,
  // so its time and full ending must match.
  std::string trace = Read(dir_ / "trace.txt");
  // The first expectation runs the first frame; each tap takes two (down, then up).
  for (const char* line : {
           "T=0.017 scene load Bootstrap\n",
           "T=0.017 scene loaded Bootstrap\n",
           "T=0.033 input tap Bootstrap/Canvas/PlayButton\n",
           "T=0.050 sound Bootstrap/Canvas/Speaker play Sounds/beep\n",
           "T=0.050 mark played\n",
           "T=0.067 input tap Bootstrap/Canvas/LampButton\n",
           "T=0.083 anim Bootstrap/Canvas/Lamp On\n",
           "T=0.583 log Screenshot saved to frame.png\n",
       })
    EXPECT_NE(trace.find(line), std::string::npos) << line << "in:\n" << trace;
  int w = 0, h = 0;
  ASSERT_TRUE(kz::Resources::ReadImageSize((dir_ / "frame.png").string(), w, h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 1136);
  std::string save = Read(dir_ / "data" / "save.json");
  EXPECT_NE(save.find("StageId"), std::string::npos) << save;
  EXPECT_NE(save.find("Boku and Kuzaro"), std::string::npos) << save;
}

TEST_F(KuzaroBinaryTest, FailingScriptNamesItsLineAndExitsOne) {
  Outcome r = Kuzaro(Assets() + " --data-dir data script " + Script("fail.txt"));
  EXPECT_EQ(r.code, 1) << r.output;
  // The message carries the script's line number, the object's path and the state found, so a
  // change to fail.txt that shifts its lines must be followed here.
  EXPECT_NE(r.output.find("line 5: expected Bootstrap/Canvas/Panel inactive, found it active"), std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("line 6:"), std::string::npos) << "the run stops at the first failure";
}

TEST_F(KuzaroBinaryTest, UnparsableScriptExitsTwoNamingEveryBadLine) {
  Outcome r = Kuzaro(Assets() + " --data-dir data --trace trace.txt script " + Script("unparsable.txt"));
  EXPECT_EQ(r.code, 2) << r.output;
  EXPECT_NE(r.output.find("line 3: unknown command \"wiat\""), std::string::npos) << r.output;
  // Two bad lines reported by one run show that parsing goes on past the first error, unlike
  // running, which stops at the first failure.
  EXPECT_NE(r.output.find("line 4: usage: tap TARGET"), std::string::npos) << r.output;
  EXPECT_EQ(Read(dir_ / "trace.txt"), "") << "nothing ran";
  // A script file that does not exist gets the same code as one that does not parse.
  EXPECT_EQ(Kuzaro("script " + Quote((dir_ / "missing.txt").string())).code, 2);
}

TEST_F(KuzaroBinaryTest, ScriptWithoutDataDirLeavesThePlayersProgressAlone) {
  Outcome r = Kuzaro(Assets() + " script " + Script("pass.txt"));
  ASSERT_EQ(r.code, 0) << r.output;
  // With no --data-dir, the place to look is the XDG data home that Kuzaro() redirects into dir_;
  // pass.txt does write a save when given a folder, as the first test shows.
  EXPECT_FALSE(fs::exists(dir_ / "xdg-data" / "kuzaro" / "save.json"));
}

TEST_F(KuzaroBinaryTest, BadOptionsAreOneLineAndExitTwo) {
  // Besides malformed values, the list has missing values, unknown commands, surplus arguments and
  // options that clash with the chosen command, such as --seed without monkey or --data-dir with
  // it.
  const char* bad[] = {"--bogus",
                       "--screen 1080",
                       "--screen 8x8",
                       "--screen 1080x2340x3",
                       "--network maybe",
                       "--system-language 'ja jp'",
                       "--language Klingon",
                       "--data-dir",
                       "--set NOVALUE",
                       "--set =x",
                       "--assets /nonexistent/assets",
                       "--trace /nonexistent/dir/trace.txt script x.txt",
                       "--fullscreen=yes",
                       "play",
                       "script",
                       "script a.txt b.txt",
                       "--seed 1",
                       "--keep-scripts script a.txt",
                       "monkey extra",
                       "monkey --runs 0",
                       "monkey --seed x",
                       "monkey --actions -1",
                       "monkey --run 5 --runs 3",
                       "monkey --stage 99",
                       "--data-dir /tmp/x monkey"};
  for (const char* args : bad) {
    Outcome r = Kuzaro(args);
    EXPECT_EQ(r.code, 2) << args << ": " << r.output;
    // Exactly one newline means one complete line, with no usage text or log output around it.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << args << ": " << r.output;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(r.output.rfind("kuzaro: ", 0), 0u) << args << ": " << r.output;
  }
}

TEST_F(KuzaroBinaryTest, HelpListsEveryOptionAndTheKeys) {
  Outcome r = Kuzaro("--help");
  ASSERT_EQ(r.code, 0);
  for (const char* word : {"--help", "--version", "--data-dir", "--system-language", "--language", "--network", "--screen",
                           "--fullscreen", "--windowed", "--log-file", "--trace", "--assets", "--set", "--font",
                           "script FILE", "monkey", "--seed", "--runs", "--stage", "--run", "--actions",
                           "--findings", "--keep-scripts", "10000", "F11", "Alt+Enter", "F12", "window.json"})
    EXPECT_NE(r.output.find(word), std::string::npos) << word;
  Outcome v = Kuzaro("--version");
  EXPECT_EQ(v.code, 0);
  EXPECT_EQ(v.output.rfind("kuzaro ", 0), 0u) << v.output;
}

TEST_F(KuzaroBinaryTest, GoodOptionsAreTakenAndAMissingFontStopsTheStart) {
  std::ofstream(dir_ / "probe.txt") << "expect active Panel\nscreenshot shot.png\n";
  // Both spellings, --data-dir=data and --screen 1080x2340, are covered. FONT_PATH names a missing
  // file, yet the run must pass, so the font given by --font has to prevail; that font must be
  // installed on the machine running the test.
  Outcome r = Kuzaro(Assets() + " --data-dir=data --screen 1080x2340 --system-language zh-Hant --network off"
                            " --set FONT_PATH=/nonexistent.ttf --font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
                            " --log-file log.txt script probe.txt");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(Read(dir_ / "log.txt").find("Screenshot saved to shot.png"), std::string::npos) << "the log file gets the log";
  // The same bad FONT_PATH without --font now stops the start. The code is 1 and not 2 because the
  // option itself is well formed.
  Outcome missingFont = Kuzaro(Assets() + " --set FONT_PATH=/nonexistent.ttf script probe.txt");
  EXPECT_EQ(missingFont.code, 1) << missingFont.output;
  EXPECT_NE(missingFont.output.find("/nonexistent.ttf is missing"), std::string::npos) << missingFont.output;
}

}  // namespace
