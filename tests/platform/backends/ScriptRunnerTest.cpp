// The script runner in this process, with components only this test binary knows: targets,
// taps through whatever covers the point, drags onto zones, waits, notifications and the trace.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/backends/headless/ScriptRunner.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/device/Application.h"
#include "platform/device/ScriptHooks.h"
#include "platform/log/Log.h"
#include "platform/log/Trace.h"
#include "platform/storage/SaveStore.h"
#include "platform/time/Tween.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"
#include "support/MissingStates.h"

using namespace kz;

namespace {

// Gives an object a number that a script can read with `expect field TARGET ProbeMarker.id N`, so
// a test can tell which object a target resolved to. The target table uses 0 for "must fail", so
// an object meant to be found there needs an id other than 0.
class ProbeMarker : public Component {
 public:
  int id = 0;
};
KZ_REGISTER(ProbeMarker, Component, t) { t.Field("id", &ProbeMarker::id); }

// Receives the presses in these tests: the buttons call its ops, and its references serve as
// targets such as `@ProbePresser.door`. It is also what the blocker provider in the fixture asks.
class ProbePresser : public Component {
 public:
  // Counts presses that arrived, so a script can show that a tap did not get through: it stays at
  // 2 when the Door is tapped under the blocker.
  int count = 0;
  Ptr<GameObject> door, blocker, clock;
  // Reached by index from scripts, with negative numbers counting from the end. One entry,
  // `spots[2]`, is expected to be empty, to check how a null reference is reported.
  std::vector<Ptr<GameObject>> spots;
  void Awake() override {
    // Logs only when the save exists, so runs without a `save StageId` line have no stage entry in
    // their trace. Reading it in Awake shows that saves written at the top of a script are there
    // before the first scene starts.
    if (auto stage = SaveStore::LoadInt("StageId")) Debug::Log("stage " + std::to_string(*stage));
  }
  void Start() override { StartCoroutine(StopClock()); }
  Routine StopClock() {
    // Start runs in frame 1 and one second is 60 frames, so the clock goes inactive in frame 61,
    // at T=1.017. The `until` test depends on this time.
    co_await Wait(1.0);
    clock->SetActive(false);
  }
  void Press(int which) {
    ++count;
    // The argument comes from the button that was pressed, so the log tells the Door (1) from the
    // Window (2), which the count alone could not.
    Debug::Log("pressed " + std::to_string(which));
  }
  void ShowBlocker() { blocker->SetActive(true); }
};
// These strings are the names scripts use: fields after `@ProbePresser.`, ops after `&`. Renaming
// one here breaks the scripts below, and a member left out cannot be reached by a target, as the
// `nothing` case shows.
KZ_REGISTER(ProbePresser, Component, t) {
  t.Field("count", &ProbePresser::count);
  t.Field("door", &ProbePresser::door);
  t.Field("blocker", &ProbePresser::blocker);
  t.Field("clock", &ProbePresser::clock);
  t.Field("spots", &ProbePresser::spots);
  t.Op("Press", &ProbePresser::Press);
  t.Op("ShowBlocker", &ProbePresser::ShowBlocker);
}

// An item of the bar that follows the finger. The handlers work as a pair around the drag: the
// first takes the image out of raycasts and the last puts it back. Both use the Image without a
// check, so one must sit on the same object.
class ProbeDragItem : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  int itemId = 0;
  void OnBeginDrag(PointerEventData&) override {
    // The item must not hide the zone under the finger from the drop.
    GetComponent<Image>()->raycastTarget = false;
  }
  void OnDrag(PointerEventData& e) override {
    // The event carries a screen position while the item is placed in canvas units, so the point
    // is converted before use.
    Vector2 c = ScreenToCanvas(e.position);
    transform().SetPosition({c.x, c.y, 0});
  }
  void OnEndDrag(PointerEventData&) override { GetComponent<Image>()->raycastTarget = true; }
};
KZ_REGISTER(ProbeDragItem, Component, t) { t.Field("itemId", &ProbeDragItem::itemId); }

class ProbeDropZone : public Component, public IDropHandler {
 public:
  void OnDrop(PointerEventData& e) override {
    // The name is logged before the item is deactivated, and a drop with no dragged object is
    // logged as "nothing" instead of being dereferenced.
    Debug::Log(std::string("dropped ") + (e.pointerDrag ? e.pointerDrag->name() : "nothing"));
    if (e.pointerDrag) e.pointerDrag->SetActive(false);  // used up, as the game's zones do
  }
};
KZ_REGISTER(ProbeDropZone, Component, t) {}

// Turns each platform callback into a log line, so the order in which the components heard them
// can be read from the trace.
class TestLifeProbe : public Component {
 public:
  void OnApplicationPause(bool p) override { Debug::Log(std::string("pause ") + (p ? "true" : "false")); }
  void OnApplicationFocus(bool f) override { Debug::Log(std::string("focus ") + (f ? "true" : "false")); }
  void OnApplicationQuit() override { Debug::Log("quit"); }
};
KZ_REGISTER(TestLifeProbe, Component, t) {}

// Produces one trace line of several kinds at known times, for the test that compares the whole
// trace. Moving a statement across a Wait, or adding one that is traced, changes the expected text
// there.
class TestRoutineProbe : public Component {
 public:
  Ptr<GameObject> lamp;
  void Start() override { StartCoroutine(Run()); }
  Routine Run() {
    Debug::Log("probe start");
    co_await Wait(0.5);
    lamp->SetActive(false);
    Trace::Emit("blocker", "on");
    // The tween does not hold up the routine: it lasts 0.8 s, but the next wait counts from the
    // same moment, so "probe end" comes at 0.517 + 1.0 = 1.517.
    Tween::MoveTo(gameObject(), {{"x", 1080.f}, {"y", 0.f}, {"time", 0.8f}});
    co_await Wait(1.0);
    Debug::LogWarning("probe end");
    Trace::Emit("blocker", "off");
  }
};
KZ_REGISTER(TestRoutineProbe, Component, t) { t.Field("lamp", &TestRoutineProbe::lamp); }

struct Result {
  // In these tests 0 means that the script passed, 1 that a line failed while running, and 2 that
  // the script was refused before anything ran. The starting value of -1 is none of these.
  int code = -1;
  std::string messages;
  std::string trace;
};

// Runs each script inside this process, which is why settings that outlive a run (data path,
// hooks, network state) are set in SetUp and put back in TearDown.
class ScriptRunnerTest : public kztest::EngineTest {
 protected:
  ScriptRunnerTest() : EngineTest("platform/runner/inprocess") {}

  void SetUp() override {
    EngineTest::SetUp();
    // The process id and the test's name keep tests that run at the same time from sharing a
    // script file or saves. The folder is removed first in case an earlier process with the same
    // id left one behind.
    dir_ = std::filesystem::temp_directory_path() /
           ("kuzaro-runner-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "data");
    // The old path must be read before it is replaced, and the store reloaded after, so that saves
    // are looked for in the test's own folder.
    oldData_ = Application::persistentDataPath();
    Application::SetPersistentDataPath((dir_ / "data").string());
    SaveStore::Reload();
    // The bar is worked out anew on each call from the items found in the scene. An item that a
    // zone has deactivated drops out of it, which is how `expect items 26,5` becomes `expect items
    // 26` after item 5 is used.
    ScriptHooks::SetInventoryProvider([] {
      std::vector<std::pair<int, GameObject*>> bar;
      for (auto* item : FindObjectsOfType<ProbeDragItem>()) bar.emplace_back(item->itemId, item->gameObject());
      return bar;
    });
    // No presser, or one without a blocker, gives nullopt, meaning "no answer", which is kept
    // apart from false, meaning "off".
    ScriptHooks::SetBlockerProvider([]() -> std::optional<bool> {
      auto* p = FindObjectOfType<ProbePresser>();
      if (!p || !p->blocker) return std::nullopt;
      return p->blocker->activeSelf();
    });
  }
  void TearDown() override {
    // The hooks belong to the process, not to the fixture, so they would otherwise stay in place
    // for the tests that follow.
    ScriptHooks::SetInventoryProvider(nullptr);
    ScriptHooks::SetBlockerProvider(nullptr);
    EngineTest::TearDown();
    Application::SetPersistentDataPath(oldData_);
    SaveStore::Reload();
    // A script with `network off` leaves the process unreachable after its run; this keeps that
    // from reaching later tests.
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // Removed last, once the data path no longer points into it.
    std::filesystem::remove_all(dir_);
  }

  // Writes the script to a file, runs it from the given scene and gathers the exit code and both
  // outputs. Several calls in one test reuse the same file name and the same data folder.
  Result Run(const std::string& script, const std::string& firstScene = "Bootstrap") {
    auto file = dir_ / "script.txt";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before RunScript opens it. Opening it also empties it, so nothing of a longer script from
    // the previous call remains.
    std::ofstream(file) << script;
    std::ostringstream messages, trace;
    ScriptOptions o;
    // The options hold pointers to these local streams, so the streams must live until RunScript
    // returns; their text is copied into the result afterwards.
    o.messages = &messages;
    o.traceStream = &trace;
    o.firstScene = firstScene;
    Result r;
    r.code = RunScript(file.string(), o);
    r.messages = messages.str();
    r.trace = trace.str();
    return r;
  }

  std::filesystem::path dir_;
  std::string oldData_;
};

TEST_F(ScriptRunnerTest, RoutineTraceHasTheRightTimes) {
  Result r = Run("wait 2\nmark done\n", "Routine");
  // The comparison below is of the whole trace, so an extra line fails it as much as a wrong time.
  ASSERT_EQ(r.code, 0) << r.messages;
  // Start runs in the first frame (1/60 s); a wait of 0.5 s resumes 30 frames later, then 1 s
  // is 60 more; `wait 2` is 120 frames from the start.
  EXPECT_EQ(r.trace,
            "T=0.017 scene load Routine\n"
            "T=0.017 scene loaded Routine\n"
            "T=0.017 log probe start\n"
            "T=0.517 hide Routine/Probe/Lamp\n"
            "T=0.517 blocker on\n"
            "T=0.517 tween Routine/Probe 1080,0,0 0.8\n"
            "T=1.517 warn probe end\n"
            "T=1.517 blocker off\n"
            "T=2.000 mark done\n");
}

// The code playing a state the animator lacks is a content fault the run must not pass over.
TEST_F(ScriptRunnerTest, PlayingAStateTheAnimatorLacksFailsTheRunAtThatLine) {
  // A first run with the good button alone shows that the scene and its animator work, so the
  // failure of the second run comes from the bad button.
  Result ok = Run("tap GoodButton\nexpect state Lamp On\n", "Actor");
  ASSERT_EQ(ok.code, 0) << ok.messages;
  kztest::AllowMissingStates onPurpose;
  Result r = Run("tap GoodButton\nwait 0.1\ntap BadButton\nmark never\n", "Actor");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.messages.find("line 3: Animator.Play: no state \"Dance\" on Actor/Canvas/Lamp (controller Animations/Lamp)"),
            std::string::npos)
      << r.messages;
  EXPECT_NE(r.trace.find("error Animator.Play: no state \"Dance\""), std::string::npos) << r.trace;
  EXPECT_EQ(r.trace.find("mark never"), std::string::npos) << "the run went on after the fault";
}

TEST_F(ScriptRunnerTest, TargetsNameTheObjectsTheyShould) {
  struct Case {
    const char* target;
    // For a positive number the target must resolve to the object with that ProbeMarker id; the
    // message is compared only in the failing cases.
    int marker;  // 0: the line must fail
    const char* message = "";
  } cases[] = {
      {"Door", 2},
      {"Bootstrap/Canvas/Room/Window", 3},
      {"Room/Shelf/#1", 6},
      {"Room/Shelf/#-1", 7},
      {"Plate", 7},  // not active, but the only object of that name
      {"Bootstrap/Logic", 13},
      {"@ProbePresser", 13},
      {"@ProbeDragItem#1", 11},
      {"@ProbeDragItem#-2", 10},
      {"@ProbePresser.door", 2},
      {"@ProbePresser.spots[1]", 8},
      {"@ProbePresser.spots[-3]", 3},
      {"&Press(2)", 3},
      {"&ProbePresser.Press(1)", 2},
      {"&ShowBlocker/..", 0, "has no child \"..\""},
      {"@ProbePresser.door/..", 0, "has no child"},
      {"Room/Shelf/Cup", 0, "2 children named \"Cup\""},
      {"Twin", 0, "2 active objects named \"Twin\""},
      {"Nobody", 0, "no object named \"Nobody\""},
      {"Room/#9", 0, "has 3 children, no #9"},
      {"@Image", 0, "ambiguous"},
      {"@ProbeDragItem#2", 0, "there are 2 live ProbeDragItem, no #2"},
      {"@NoSuchType", 0, "no registered component type NoSuchType"},
      {"@ProbePresser.nothing", 0, "ProbePresser has no registered field nothing"},
      {"@ProbePresser.spots[2]", 0, "is empty (null)"},
      {"@ProbePresser.count", 0, "not an object reference"},
      {"&Press", 0, "2 objects call it (ambiguous)"},
      {"&Press(3)", 0, "no active button or event trigger calling Press(3)"},
      {"&ProbeMarker.Press", 0, "no active button or event trigger"},
  };
  for (auto& c : cases) {
    std::string line = std::string("expect field ") + c.target + " ProbeMarker.id " + std::to_string(c.marker) + "\n";
    Result r = Run("frames 1\n" + line);
    if (c.marker) {
      EXPECT_EQ(r.code, 0) << c.target << ": " << r.messages;
    } else {
      EXPECT_EQ(r.code, 1) << c.target;
      // A target that wrongly resolved would also end with code 1, because its id is not 0. Asking
      // for "target " in the message tells a failed lookup from a failed comparison.
      EXPECT_NE(r.messages.find("line 2: target "), std::string::npos) << c.target << ": " << r.messages;
      EXPECT_NE(r.messages.find(c.message), std::string::npos) << c.target << ": " << r.messages;
    }
  }
}

TEST_F(ScriptRunnerTest, ABaseStandsForTheTargetBeforeRelativeOnes) {
  struct Case {
    const char* script;
    // A relative target without a base gives 2, since it is found before play; one whose base is
    // set but whose object does not exist gives 1, since only the scene can tell.
    int code;
    const char* message = "";
  } cases[] = {
      {"base Bootstrap/Canvas/Room\nexpect field ./Window ProbeMarker.id 3\n", 0},
      {"base Room/Shelf\nexpect field ./#1 ProbeMarker.id 6\nexpect field ./#-1 ProbeMarker.id 7\n", 0},
      // A base of any form; "." is the base itself; a base may be relative to the one before.
      {"base @ProbePresser.door\nexpect field . ProbeMarker.id 2\n", 0},
      {"base Bootstrap/Canvas\nbase ./Room/\nexpect field ./Window ProbeMarker.id 3\n", 0},
      // Targets without "./" are read as always; a new base replaces the old one.
      {"base Room/Shelf\nexpect field Door ProbeMarker.id 2\nbase Bootstrap/Canvas/Room\n"
       "expect field ./Window ProbeMarker.id 3\n", 0},
      // The failure names the whole target.
      {"base Bootstrap/Canvas/Room\nexpect field ./Nothing ProbeMarker.id 3\n", 1,
       "line 2: target Bootstrap/Canvas/Room/Nothing: "},
      {"expect field ./Window ProbeMarker.id 3\n", 2, "line 1: target \"./Window\" is relative, but no base is set"},
      {"base Room\nbase\nexpect field ./Window ProbeMarker.id 3\n", 2, "line 3: target \"./Window\" is relative"},
      {"base @\n", 2, "line 1: bad type name"},
      {"base Room Shelf\n", 2, "line 1: usage: base TARGET"},
  };
  for (auto& c : cases) {
    Result r = Run(c.script);
    EXPECT_EQ(r.code, c.code) << c.script << r.messages;
    // Cases without a message hold an empty string, which find locates at position 0, so this
    // check passes for them.
    EXPECT_NE(r.messages.find(c.message), std::string::npos) << c.script << ": " << r.messages;
  }
}

TEST_F(ScriptRunnerTest, TapGoesToWhateverCoversThePoint) {
  // Each press is confirmed before the next step, so the final count of 2 can only mean that the
  // last tap on the Door never reached it.
  Result r = Run(
      "tap &Press(1)\n"
      "expect log pressed 1\n"
      "tap Window\n"
      "expect log pressed 2\n"
      "expect blocker off\n"
      "tap &ShowBlocker\n"
      "expect blocker on\n"
      "tap Door\n"  // under the blocker now: the blocker takes it
      "expect field Logic ProbePresser.count 2\n");
  ASSERT_EQ(r.code, 0) << r.messages;
  // Down in one frame, up in the next: the first press lands in frame 2.
  EXPECT_NE(r.trace.find("T=0.033 input tap Bootstrap/Canvas/Room/Door\n"), std::string::npos) << r.trace;
  // The click is made by the release, one frame after the press: 3/60 = 0.050.
  EXPECT_NE(r.trace.find("T=0.050 log pressed 1\n"), std::string::npos) << r.trace;
  EXPECT_NE(r.trace.find("show Bootstrap/Canvas/Blocker\n"), std::string::npos) << r.trace;
  // The script asked for the Door, but the trace names the object that took the tap.
  EXPECT_NE(r.trace.find("input tap Bootstrap/Canvas/Blocker\n"), std::string::npos) << r.trace;
}

TEST_F(ScriptRunnerTest, TapPointPressesWhatIsTopmostThere) {
  // The same point is tapped twice with the same count expected after both, so what changed is
  // only what lies on top there. The last tap, near the corner, has no expectation of its own: it
  // must simply not fail the run.
  Result r = Run(
      "tap-point 120 268\n"  // the door's centre, in layout points
      "expect field Logic ProbePresser.count 1\n"
      "tap-point 520 868\n"  // the blocker's button
      "tap-point 120 268\n"  // the door again, under the blocker now
      "expect field Logic ProbePresser.count 1\n"
      "tap-point 5 5\n");
  ASSERT_EQ(r.code, 0) << r.messages;
  EXPECT_NE(r.trace.find("T=0.033 input tap Bootstrap/Canvas/Room/Door\n"), std::string::npos) << r.trace;
  EXPECT_NE(r.trace.find("input tap Bootstrap/Canvas/Blocker\n"), std::string::npos) << r.trace;
}

TEST_F(ScriptRunnerTest, AHeldGestureDropsWhereItIsLetGoAfterWaitingHalfway) {
  // The wait in the middle must advance frames with the pointer still down. The drop then comes in
  // frame 2 + 1 + 90 + 1 + 1 = 95, and 95/60 = 1.583.
  Result held = Run(
      "press-point 120 1048\n"  // Item26
      "move-point 150 900\n"
      "wait 1.5\n"              // held halfway
      "move-point 320 568\n"
      "release-point 320 568\n"  // over the zone
      "expect log dropped Item26\n"
      "press-point 120 268\n"  // the door: down and up on it is a click
      "release-point 120 268\n"
      "expect field Logic ProbePresser.count 1\n");
  ASSERT_EQ(held.code, 0) << held.messages;
  // Down in frame 2, one move, 90 frames held, one move, up: the drop lands at frame 95.
  EXPECT_NE(held.trace.find("T=1.583 input drop Bootstrap/Canvas/Zone\n"), std::string::npos) << held.trace;
}

TEST_F(ScriptRunnerTest, DragTakesAnItemFromTheBarOntoAZone) {
  // The last line is meant to fail: both items have been used up by then, so the bar is empty and
  // item 7 cannot be in it.
  Result r = Run(
      "expect items 26,5\n"
      "drag 5 Zone\n"
      "expect log dropped Item5\n"
      "expect items 26\n"
      "drag-point 120 1048 320 568\n"  // from Item26's centre to the zone's, in layout points
      "expect log dropped Item26\n"
      "drag 7 Zone\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.messages.find("line 7: item 7 is not in the inventory bar (bar: none)"), std::string::npos)
      << r.messages;
  EXPECT_NE(r.trace.find("input drop Bootstrap/Canvas/Zone\n"), std::string::npos) << r.trace;
  // Press, twelve moves over 0.2 s, release: 14 frames after the first.
  EXPECT_NE(r.trace.find("T=0.250 input drop Bootstrap/Canvas/Zone\n"), std::string::npos) << r.trace;
}

TEST_F(ScriptRunnerTest, WithoutTheGamesAnswersItemAndBlockerLinesFail) {
  // Undoes what SetUp installed. `expect items none` and `expect blocker off` are chosen because
  // an empty bar or an inactive blocker would satisfy them, so they show that a missing answer is
  // not taken for either.
  ScriptHooks::SetInventoryProvider(nullptr);
  ScriptHooks::SetBlockerProvider(nullptr);
  for (const char* line : {"expect items none", "drag 26 Zone", "expect blocker off"}) {
    Result r = Run(std::string(line) + "\n");
    EXPECT_EQ(r.code, 1) << line;
    EXPECT_NE(r.messages.find("line 1: the game has not told the runner"), std::string::npos) << r.messages;
  }
}

TEST_F(ScriptRunnerTest, UntilAdvancesFrameByFrameAndGivesUp) {
  // The first `until` ends as soon as its condition holds, well before its 2 s limit, and the mark
  // falls in the same frame. Nothing switches the clock on again, so the second one runs out its
  // 0.5 s.
  Result r = Run(
      "until Clock inactive 2\n"
      "mark gone\n"
      "until Clock active 0.5\n");
  EXPECT_EQ(r.code, 1);
  // The clock stops 1 s after the first frame's Start: in frame 61.
  EXPECT_NE(r.trace.find("T=1.017 mark gone\n"), std::string::npos) << r.trace;
  EXPECT_NE(r.messages.find("line 3: waited 0.5 s for Clock to be active; it is inactive"), std::string::npos)
      << r.messages;
}

TEST_F(ScriptRunnerTest, WaitRoundsUpToWholeFrames) {
  // At 60 frames a second, 0.01 s is 0.6 of a frame and becomes one: 1/60 = 0.017. Three more make
  // 4/60 = 0.067, and another 60 make 64/60 = 1.067.
  Result r = Run("wait 0.01\nmark a\nframes 3\nmark b\nwait 1\nmark c\n");
  ASSERT_EQ(r.code, 0) << r.messages;
  EXPECT_NE(r.trace.find("T=0.017 mark a\n"), std::string::npos) << r.trace;
  EXPECT_NE(r.trace.find("T=0.067 mark b\n"), std::string::npos) << r.trace;
  EXPECT_NE(r.trace.find("T=1.067 mark c\n"), std::string::npos) << r.trace;
}

TEST_F(ScriptRunnerTest, SavesBeforePlayAreSeenByTheFirstScene) {
  // A string save takes the rest of its line, spaces included and without quotes. The last
  // expectation is wrong on purpose, to see that the message gives the value found and its type.
  Result r = Run(
      "save StageId int 9\n"
      "save Name string Boku and Kuzaro\n"
      "save CheckOpening bool true\n"
      "expect log stage 9\n"
      "expect save StageId 9\n"
      "expect save Name Boku and Kuzaro\n"
      "expect save CheckOpening true\n"
      "expect save HintOpen absent\n"
      "expect save StageId 10\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.messages.find("line 9: expected save StageId = 10, found 9 (int)"), std::string::npos) << r.messages;
  EXPECT_EQ(r.trace.find("error"), std::string::npos) << "reading a save must not log errors: " << r.trace;
}

TEST_F(ScriptRunnerTest, PlatformNotificationsReachTheComponents) {
  Result r = Run(
      "app pause true\n"
      "app focus false\n"
      "app focus true\n"
      "app pause false\n"
      "network off\n"
      "app quit\n"
      "expect log quit\n");
  ASSERT_EQ(r.code, 0) << r.messages;
  // A line that is not in the trace gives npos, the largest value, so it fails the comparison in
  // which it stands on the left. The quit line never stands there; the check for it right after
  // `app quit` covers it.
  auto at = [&](const char* s) { return r.trace.find(s); };
  ASSERT_NE(at("log pause true"), std::string::npos) << r.trace;
  EXPECT_LT(at("log pause true"), at("log focus false"));
  EXPECT_LT(at("log focus false"), at("log focus true"));
  EXPECT_LT(at("log focus true"), at("log pause false"));
  EXPECT_LT(at("log pause false"), at("log quit"));
  // The trace says what the platform told the game, just before the game heard it.
  EXPECT_NE(at("app pause true\nT=0.017 log pause true\n"), std::string::npos) << r.trace;
  EXPECT_NE(at("app quit\nT=0.017 log quit\n"), std::string::npos) << r.trace;
  // No component logs the network change, so it is read from Application, where it remains after
  // the run.
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
}

TEST_F(ScriptRunnerTest, ScriptsThatCannotBeParsedRunNothing) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"wiat 1", "unknown command \"wiat\""},
      {"wait -1", "not a number of seconds"},
      {"wait soon", "not a number of seconds"},
      {"frames 1.5", "not a number of frames"},
      {"until Door sometimes", "expected active or inactive"},
      {"tap", "usage: tap TARGET"},
      {"tap @", "bad type name"},
      {"tap @ProbePresser#x", "bad index"},
      {"tap &Press(1", "unclosed '('"},
      {"tap Room//Door", "empty part"},
      {"tap /Door", "target \"/Door\" starts with '/'"},
      {"drag x Zone", "not an item id"},
      {"drag-point 1 2 3", "usage: drag-point"},
      {"tap-point 1", "usage: tap-point"},
      {"tap-point 1 y", "not a number"},
      {"press-point 1", "usage: press-point X Y"},
      {"release-point 1 2 3", "usage: release-point X Y"},
      {"expect items 1,,2", "not a list of item ids"},
      {"expect blocker maybe", "expected on or off"},
      {"expect scene Stage open", "expected loaded or unloaded"},
      {"expect field Door ProbeMarker 1", "expected Type.FIELD"},
      {"expect wonders", "unknown expectation"},
      {"save StageId float 1", "unknown save type"},
      {"save StageId int nine", "not an int"},
      {"screenshot shot.jpg", "a screenshot is a .png file"},
      {"app sleep", "unknown notification"},
      {"network maybe", "expected on or off"},
      {"mark \"unclosed", "a quote is not closed"},
  };
  for (auto& c : cases) {
    // The mark, the comment and the blank line all count, which puts the bad line at 4. The valid
    // mark comes first so that an empty trace proves the whole script is parsed before any of it
    // is run.
    Result r = Run(std::string("mark before\n# a comment\n\n") + c.line + "\n");
    EXPECT_EQ(r.code, 2) << c.line;
    EXPECT_NE(r.messages.find(std::string("line 4: ") + c.message), std::string::npos) << c.line << ": " << r.messages;
    EXPECT_EQ(r.trace, "") << "nothing may run: " << c.line;
  }
}

TEST_F(ScriptRunnerTest, CommentsNeedASpaceBeforeTheHash) {
  // In `@ProbeDragItem#1` the hash follows a letter and begins an index; the later one follows a
  // space and begins a comment. The second line shows the same for the text of a mark.
  Result r = Run("expect field @ProbeDragItem#1 ProbeMarker.id 11 # the second item\nmark a#b  # not part of it\n");
  ASSERT_EQ(r.code, 0) << r.messages;
  EXPECT_NE(r.trace.find("mark a#b\n"), std::string::npos) << r.trace;
}

}  // namespace
