// The monkey (random play) on a small toy scene whose "bad" button misbehaves in the way the
// run's save asks for: it must find each kind of fault, name the run, write a script that
// replays to the same fault, and stay quiet about sequences that only take long.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/anim/Animator.h"
#include "platform/backends/headless/Monkey.h"
#include "platform/backends/headless/ScriptRunner.h"
#include "platform/core/Registry.h"
#include "platform/device/Application.h"
#include "platform/device/ScriptHooks.h"
#include "platform/log/Log.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"
#include "support/KuzaroBinary.h"

using namespace kz;

namespace {

class MonkeyToy : public Component {
 public:
  Ptr<GameObject> blocker, panel, lamp;

  void Awake() override {
    ScriptHooks::SetBlockerProvider([this]() -> std::optional<bool> { return blocker && blocker->activeSelf(); });
  }
  void OnDestroy() override {
    ScriptHooks::SetBlockerProvider(nullptr);
    if (SaveStore::LoadString("Toy").value_or("") == "Spite") Debug::LogError("the toy spites");
  }

  // A short sequence behind the blocker, as every reaction of the game has.
  void Calm() { StartCoroutine(Blocked(2.0)); }

  void Bad() {
    std::string how = SaveStore::LoadString("Toy").value_or("");
    if (how == "Jam") blocker->SetActive(true);  // on, and nothing ever turns it off
    else if (how == "Throw") throw std::runtime_error("the toy broke");
    else if (how == "Complain") Debug::LogError("the toy complains");
    else if (how == "Grumble") Debug::LogWarning("the toy grumbles");  // a warning of the game's own
    else if (how == "Unheard") lamp->GetComponent<Animator>()->Play("On");  // the lamp has no controller
    else if (how == "Vanish") panel->SetActive(false);
    else if (how == "Busy") StartCoroutine(Blocked(30.0));  // long, but the lamp keeps blinking
    else if (how == "Treadmill") StartCoroutine(Blocked(1e9));
    else if (how == "Abort") std::abort();
    else Calm();
  }

 private:
  Routine Blocked(double seconds) {
    blocker->SetActive(true);
    for (double t = 0; t < seconds; t += 1.0) {
      co_await Wait(1.0);
      lamp->SetActive(!lamp->activeSelf());
    }
    blocker->SetActive(false);
  }
};
KZ_REGISTER(MonkeyToy, Component, t) {
  t.Field("blocker", &MonkeyToy::blocker);
  t.Field("panel", &MonkeyToy::panel);
  t.Field("lamp", &MonkeyToy::lamp);
  t.Op("Calm", &MonkeyToy::Calm);
  t.Op("Bad", &MonkeyToy::Bad);
}

struct Campaign {
  int code = -1;
  std::string out;
};

class MonkeyTest : public kztest::EngineTest {
 protected:
  MonkeyTest() : EngineTest("platform/monkey") {}

  void SetUp() override {
    EngineTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() /
           ("kuzaro-monkey-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    oldData_ = Application::persistentDataPath();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Application::SetPersistentDataPath(oldData_);
    SaveStore::Reload();
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    std::filesystem::remove_all(dir_);
  }

  MonkeyOptions Options(const std::string& toy, std::uint64_t seed, int runs, int actions = 80) {
    MonkeyOptions o;
    o.seed = seed;
    o.runs = runs;
    o.actionsPerRun = actions;
    o.stages = {1};
    o.firstScene = "Toys";
    o.findingsDir = (dir_ / "findings").string();
    o.prelude = [toy](int) { return std::vector<std::string>{"save Toy string " + toy}; };
    return o;
  }

  Campaign Play(MonkeyOptions o) {
    std::ostringstream out;
    o.out = &out;
    Campaign c;
    c.code = RunMonkey(o);
    c.out = out.str();
    return c;
  }

  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // The script a finding named ("  script: PATH").
  static std::string ScriptOf(const std::string& out) {
    auto at = out.find("  script: ");
    if (at == std::string::npos) return "";
    at += 10;
    return out.substr(at, out.find('\n', at) - at);
  }

  std::filesystem::path dir_;
  std::string oldData_;
};

TEST_F(MonkeyTest, FindsEachKindOfFaultAndNamesTheRun) {
  struct Case {
    const char* toy;
    const char* finding;  // "" for none
  } cases[] = {
      {"Calm", ""},
      {"Busy", ""},  // 30 s behind the blocker, but something moves every second
      {"Jam", "stuck: the input blocker has been on for 2"},
      {"Treadmill", "stuck: the input blocker has been on for 6"},  // moving, but never ending
      {"Vanish", "stuck: nothing on screen has reacted for 2"},
      {"Throw", "crash: line "},
      {"Complain", "error: error line: the toy complains"},
      {"Grumble", ""},
      {"Spite", "error: error line as the run ended: the toy spites"},
      {"Unheard", "error: content warning: Animator.Play(\"On\"): Toys/Canvas/Panel/Lamp has no controller"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toy);
    Campaign r = Play(Options(c.toy, 7, 3, 150));
    if (!*c.finding) {
      EXPECT_EQ(r.code, 0) << r.out;
      EXPECT_NE(r.out.find("no findings (seed 7)"), std::string::npos) << r.out;
      EXPECT_NE(r.out.find("01         3      450        0       0      0"), std::string::npos) << r.out;
      continue;
    }
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("finding: seed 7 run 0 stage 1: " + std::string(c.finding)), std::string::npos) << r.out;
    std::string script = ScriptOf(r.out);
    ASSERT_FALSE(script.empty()) << r.out;
    EXPECT_NE(Read(script).find("# Monkey finding, "), std::string::npos);
  }
  // A crash is the game raising an error while a line ran.
  Campaign thrown = Play(Options("Throw", 7, 1, 150));
  EXPECT_NE(thrown.out.find("the game failed: the toy broke"), std::string::npos) << thrown.out;
}

TEST_F(MonkeyTest, AStuckRunsScriptReplaysToTheSameStuckState) {
  Campaign r = Play(Options("Jam", 11, 1, 200));
  ASSERT_EQ(r.code, 1) << r.out;
  std::string script = ScriptOf(r.out);
  ASSERT_FALSE(script.empty()) << r.out;
  std::string text = Read(script);
  ASSERT_NE(text.find("\nexpect blocker off\n"), std::string::npos) << text;
  int lines = 0;
  for (char ch : text) lines += ch == '\n';

  // Replayed by the runner, every action holds and the last line finds the blocker still on.
  std::ostringstream messages;
  ScriptOptions so;
  so.messages = &messages;
  so.firstScene = "Toys";
  Application::SetPersistentDataPath((dir_ / "replay").string());
  std::filesystem::create_directories(dir_ / "replay");
  SaveStore::Reload();
  EXPECT_EQ(RunScript(script, so), 1) << messages.str();
  EXPECT_EQ(messages.str(), "line " + std::to_string(lines) + ": expected the blocker off, found it on\n");
}

TEST_F(MonkeyTest, ASeedAndARunNumberMakeTheSameRunAgain) {
  auto scriptOf = [&](std::uint64_t seed, std::optional<int> only) {
    MonkeyOptions o = Options("Jam", seed, 3, 200);
    o.onlyRun = only;
    std::filesystem::remove_all(dir_ / "findings");
    Campaign r = Play(o);
    std::string path = (dir_ / "findings" / ("monkey-s" + std::to_string(seed) + "-r2-stage01.txt")).string();
    std::string text = Read(path);
    // Everything but the first comment line, which says what was found.
    return text.substr(text.find('\n') + 1);
  };
  std::string whole = scriptOf(5, std::nullopt);
  ASSERT_NE(whole.find("tap-point "), std::string::npos) << whole;
  EXPECT_EQ(scriptOf(5, 2), whole) << "run 2 alone differs from run 2 in its campaign";
  EXPECT_NE(scriptOf(6, std::nullopt), whole) << "another seed played the same run";
}

TEST_F(MonkeyTest, EachRunStartsFromAnEmptyDataFolder) {
  // Run 0 writes the toy into its save; if run 1 saw run 0's folder it would read "Jam" and
  // stick. Its prelude saves nothing, so it must find the blocker's button calm.
  MonkeyOptions o = Options("Jam", 3, 2, 150);
  auto n = std::make_shared<int>(0);
  o.prelude = [n](int) {
    return (*n)++ == 0 ? std::vector<std::string>{"save Toy string Jam"} : std::vector<std::string>{};
  };
  // Each folder is settled (saves still being written finish) while it is there, then removed.
  std::filesystem::create_directories(dir_ / "tmp");
  const char* oldTmp = std::getenv("TMPDIR");
  std::string keepTmp = oldTmp ? oldTmp : "";
  ::setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
  std::vector<std::string> settled;
  o.settle = [&] {
    std::string d = Application::persistentDataPath();
    if (std::filesystem::is_directory(d)) settled.push_back(d);
  };
  Campaign r = Play(o);
  if (oldTmp) ::setenv("TMPDIR", keepTmp.c_str(), 1);
  else ::unsetenv("TMPDIR");
  EXPECT_NE(r.out.find("finding: seed 3 run 0 stage 1: stuck"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("run 1 stage 1"), std::string::npos) << r.out;
  ASSERT_EQ(settled.size(), 2u);
  EXPECT_NE(settled[0], settled[1]);
  EXPECT_EQ(settled[0].rfind((dir_ / "tmp" / "kuzaro-monkey-").string(), 0), 0u) << settled[0];
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "tmp")) << "a run's data folder was left behind";
}

TEST_F(MonkeyTest, AFatalSignalNamesTheRunAndItsScript) {
  MonkeyOptions o = Options("Abort", 9, 1, 200);
  std::string script = (dir_ / "findings" / "monkey-s9-r0-stage01.txt").string();
  EXPECT_EXIT(
      {
        Debug::SetEchoToStderr(false);
        ::setenv("TMPDIR", dir_.c_str(), 1);  // the run's data folder, which the signal leaves behind
        std::ostringstream sink;
        o.out = &sink;
        RunMonkey(o);
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGABRT),
      "monkey: crash: SIGABRT in seed 9 run 0 stage 1; its actions so far: " + script);
  std::string text = Read(script);
  EXPECT_NE(text.find("save Toy string Abort\n"), std::string::npos) << text;
  EXPECT_NE(text.find("tap-point "), std::string::npos) << text;
}

// The game itself, through the binary, on a phone of another shape: runs of a stage leave
// scripts that name the options they were played with and replay line for line, every line
// holding.
TEST(MonkeyBinaryTest, KeptScriptsOfTheRealGameReplayWithEveryLineHolding) {
  auto dir = std::filesystem::temp_directory_path() / ("kuzaro-monkey-bin-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  kztest::RunResult r = kztest::RunKuzaro("--screen 720x1280 monkey --seed 4 --stage 3 --runs 2 --actions 60 --keep-scripts --findings " +
                                          kztest::Quote(dir.string()));
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("03         2      120        0       0      0"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("no findings (seed 4)"), std::string::npos) << r.output;
  int replayed = 0;
  for (const char* name : {"monkey-s4-r0-stage03.txt", "monkey-s4-r1-stage03.txt"}) {
    std::string script = (dir / name).string();
    ASSERT_TRUE(std::filesystem::exists(script)) << name;
    std::ifstream in(script);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("# Replay:   kuzaro --screen 720x1280 script " + std::string(name) + "\n"),
              std::string::npos)
        << text.str();
    kztest::RunResult again = kztest::RunKuzaro("--screen 720x1280 script " + kztest::Quote(script));
    EXPECT_EQ(again.code, 0) << name << ": " << again.output;
    EXPECT_NE(again.output.find("commands passed"), std::string::npos) << again.output;
    ++replayed;
  }
  EXPECT_EQ(replayed, 2);
  std::filesystem::remove_all(dir);
}

}  // namespace
