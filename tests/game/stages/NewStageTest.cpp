// tools/new_stage.py, run for real into a temporary copy of the repository's tools and assets:
// the skeleton it writes compiles, its template passes the content check, its scripts pass on
// the game's own scenes and its timeline holds. The stage's controller is stood in for by a type
// registered here (the generated unit is compiled, but not into this binary).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <typeindex>

#include "game/ShellTestSupport.h"
#include "game/stage/StagePrefabController.h"
#include "platform/backends/headless/ScriptRunner.h"
#include "platform/core/Content.h"
#include "platform/core/Registry.h"
#include "platform/device/Settings.h"
#include "support/KuzaroBinary.h"
#include "support/StageTimeline.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRepo = fs::path(KUZARO_TEST_FIXTURES).parent_path().parent_path();

// The skeleton's controller adds nothing to the base yet.
class SkeletonStageController : public StagePrefabController {};

std::string Two(int n) {
  char nn[8];
  std::snprintf(nn, sizeof nn, "%02d", n);
  return nn;
}

kztest::RunResult Shell(const std::string& cmd) {
  kztest::RunResult r;
  FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  const int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class NewStageTest : public shelltest::ShellTest {
 protected:
  void TearDown() override {
    kz::Settings::Clear();
    shelltest::ShellTest::TearDown();
  }

  // The stage the tool begins in the copy: the first that has not begun, else the last one,
  // whose files are then taken out of the copy first (its controller is stood in for below).
  static int StageToBegin() {
    for (int n = 2; n <= 20; ++n)
      if (!kz::Registry::Find("Stage" + Two(n) + "PrefabController") &&
          Shell("/usr/bin/python3 " + kztest::Quote((kRepo / "tools/new_stage.py").string()) + " --dry-run " + Two(n))
                  .code == 0)
        return n;
    return 20;
  }

  // What of stage `nn` the copy holds and the tool would write (or refuse to write over).
  static void RemoveStage(const fs::path& root, const std::string& nn) {
    for (const std::string f : {"assets/Resources/Prefabs/Stages/Stage" + nn + ".json", "tools/art/stage" + nn + ".py",
                                "tools/strings/hints_stage" + nn + ".json"})
      fs::remove(root / f);
    fs::remove_all(root / ("assets/Resources/Sprite/Stages/Stage" + nn));
  }

  // tools/ and assets/ copied (the tool writes into both), empty folders for the rest.
  void CopyRepository(const fs::path& root) {
    const auto opts = fs::copy_options::recursive | fs::copy_options::copy_symlinks;
    fs::create_directories(root);
    fs::copy(kRepo / "tools", root / "tools", opts);
    fs::copy(kRepo / "assets", root / "assets", opts);
    for (const char* d : {"docs/stages", "docs/images", "game/stages", "tests/game/stages"}) fs::create_directories(root / d);
  }

  kztest::TempDir dir_{"kuzaro-new-stage"};
};

}  // namespace

TEST_F(NewStageTest, TheSkeletonCompilesLoadsAndItsScriptsPass) {
  const int n = StageToBegin();
  const std::string nn = Two(n);
  const fs::path root = dir_.path() / "repo";
  CopyRepository(root);
  RemoveStage(root, nn);
  const std::string repoTemplate = Read(kRepo / ("assets/Resources/Prefabs/Stages/Stage" + nn + ".json"));
  const std::string repoArt = Read(kRepo / ("tools/art/stage" + nn + ".py"));

  auto run = Shell("/usr/bin/python3 " + kztest::Quote((root / "tools/new_stage.py").string()) + " " + nn);
  ASSERT_EQ(run.code, 0) << run.output;
  const std::string files[] = {
      "game/stages/stage" + nn + ".h",      "game/stages/stage" + nn + ".cpp",
      "assets/Resources/Prefabs/Stages/Stage" + nn + ".json", "tools/art/stage" + nn + ".py",
      "tools/strings/hints_stage" + nn + ".json", "docs/stages/" + nn + ".md",
      "tests/game/stages/" + nn + "/clear.txt", "tests/game/stages/" + nn + "/bad_end_door.txt",
      "tests/game/stages/" + nn + "/screenshots.txt", "tests/game/stages/" + nn + "/timeline",
      // written by the art generator it runs
      "assets/Resources/Sprite/Stages/Stage" + nn + "/room_center.svg",
      "assets/Resources/Sprite/Stages/Stage" + nn + "/door_closed.svg", "docs/art-stages/stage" + nn + ".md",
  };
  for (auto& f : files) EXPECT_TRUE(fs::is_regular_file(root / f)) << f << "\n" << run.output;
  // Nothing of it lands in the repository itself.
  EXPECT_EQ(Read(kRepo / ("assets/Resources/Prefabs/Stages/Stage" + nn + ".json")), repoTemplate);
  EXPECT_EQ(Read(kRepo / ("tools/art/stage" + nn + ".py")), repoArt);

  // The unit compiles against the game's headers and registers its controller by name.
  auto compiled = Shell(kztest::Quote(KUZARO_CXX_COMPILER) + " -std=c++20 -fsyntax-only -Wall -Wextra -Werror -Wno-unused-parameter -I" +
                        kztest::Quote(root.string()) + " -I" + kztest::Quote(kRepo.string()) + " " +
                        kztest::Quote((root / ("game/stages/stage" + nn + ".cpp")).string()));
  EXPECT_EQ(compiled.code, 0) << compiled.output;
  EXPECT_NE(Read(root / ("game/stages/stage" + nn + ".cpp"))
                .find("KZ_REGISTER(Stage" + nn + "PrefabController, StagePrefabController, t)"),
            std::string::npos);

  // The template passes the content check against the copy's pictures, with the skeleton's
  // controller standing in for the stage's own (put back when the test ends).
  const std::string controller = "Stage" + nn + "PrefabController";
  struct StandIn {
    std::unique_ptr<kz::TypeInfo> real;
    explicit StandIn(const std::string& name) : real(kz::Registry::Remove(name)) {
      kz::TypeRegistrar<SkeletonStageController, StagePrefabController> registered(name.c_str(), nullptr);
    }
    ~StandIn() {
      if (real) kz::Registry::Restore(std::move(real));
    }
  } standIn(controller);
  ASSERT_NE(kz::Registry::Find(controller), nullptr);
  EXPECT_EQ(kz::Registry::Find(controller)->type, std::type_index(typeid(SkeletonStageController)));
  kz::Application::SetAssetsPath((root / "assets").string());
  kz::Settings::LoadFile((root / "assets/settings.json").string());
  EXPECT_NO_THROW(kz::Content::Validate((root / ("assets/Resources/Prefabs/Stages/Stage" + nn + ".json")).string()));

  // Its scripts pass on the game's scenes, and its timeline holds.
  const fs::path stageDir = root / "tests/game/stages" / nn;
  const kztest::Timeline timeline = kztest::ReadTimeline(stageDir / "timeline", n);
  EXPECT_TRUE(timeline.errors.empty()) << timeline.errors.front();
  EXPECT_FALSE(timeline.rows.empty());
  const auto scripts = kztest::FindStageScripts(root / "tests/game/stages");
  ASSERT_EQ(scripts.size(), 2u);  // clear.txt and bad_end_door.txt (screenshots.txt is not a test)
  for (auto& s : scripts) {
    SCOPED_TRACE(s.file.filename().string());
    const fs::path data = dir_.path() / ("data-" + s.file.stem().string());
    fs::create_directories(data);
    kz::Application::SetPersistentDataPath(data.string());
    std::ostringstream messages, trace;
    kz::ScriptOptions o;
    o.messages = &messages;
    o.traceStream = &trace;
    ASSERT_EQ(kz::RunScript(s.file.string(), o), 0) << messages.str();
    kz::Engine::Reset();
    const auto events = kztest::TraceWatch::FromText(trace.str());
    for (auto& row : timeline.rows)
      if (row.script == s.file.filename().string()) {
        EXPECT_EQ(kztest::CheckTimelineRow(events, row), "");
      }
  }
  kz::Application::SetPersistentDataPath(dataDir_.string());

  // A second run refuses and leaves the stage as it is; --check lists what is still the skeleton's.
  const std::string header = Read(root / ("game/stages/stage" + nn + ".h"));
  auto again = Shell("/usr/bin/python3 " + kztest::Quote((root / "tools/new_stage.py").string()) + " " + nn);
  EXPECT_EQ(again.code, 2) << again.output;
  EXPECT_NE(again.output.find("has begun already"), std::string::npos) << again.output;
  EXPECT_EQ(Read(root / ("game/stages/stage" + nn + ".h")), header);
  auto left = Shell("/usr/bin/python3 " + kztest::Quote((root / "tools/new_stage.py").string()) + " --check " + nn);
  EXPECT_EQ(left.code, 1) << left.output;
  EXPECT_NE(left.output.find("game/stages/stage" + nn + ".h:2: // Stage " + std::to_string(n) + ": SKELETON"),
            std::string::npos)
      << left.output;
  EXPECT_NE(left.output.find("HINT_STAGE" + std::to_string(n) + "_0 is still the placeholder"), std::string::npos)
      << left.output;
}

TEST(NewStage, RefusesWhatIsNotAStageToBegin) {
  kztest::TempDir dir("kuzaro-new-stage-ids");
  for (const char* id : {"1", "01", "21", "99", "x"}) {
    auto r = Shell("/usr/bin/python3 " + kztest::Quote((kRepo / "tools/new_stage.py").string()) + " --dry-run --root " +
                   kztest::Quote(dir.path().string()) + " " + id);
    EXPECT_EQ(r.code, 2) << id << ": " << r.output;
    EXPECT_NE(r.output.find("a stage id is 02 ... 20"), std::string::npos) << id << ": " << r.output;
  }
  EXPECT_TRUE(fs::is_empty(dir.path()));
}
