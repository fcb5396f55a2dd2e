// The shared pieces the stages are built from: the input blocker guard, the three endings of the
// puzzle base, the stage scene's inventory queries, the stage-item drop zone's base, the object
// switch, and a drop zone that would hide its own reaction.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/characters/KuzaroPrefabController.h"
#include "game/scenes/NoTouchColliderManager.h"
#include "game/stage/BlockerGuard.h"
#include "game/stage/DropController.h"
#include "game/stage/ItemPrefabController.h"
#include "game/stage/ObjectSwitch.h"
#include "game/stage/StageSceneController.h"
#include "game/stage/StageTestSupport.h"
#include "game/stage/TestComponents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Resources.h"
#include "platform/ui/UI.h"

using namespace kz;
using stagetest::Frames;
using stagetest::RunFor;

namespace {
// Runs the shared stage pieces on test stage 10 and compares what they did, and when, with
// expected lists of events. The input blocker and the count of its holders are global, so each
// test starts with the blocker switched off. Endings leave dialogs open and objects destroyed,
// which is why tests that play several of them call Reopen() in between. Events() turns the trace
// into lines such as "1.000 show <path>", and S is the beginning that the paths of stage 10's
// objects share.
const std::string S = "Stage/StageSceneController/StageView/StageRoot/Stage10/";

class StagePiecesTest : public stagetest::StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    RecordingItemDropZone::calls.clear();
    OpenStage(10);
    // Also fails when stage 10 has a controller of another type, as the cast then gives null. A
    // fatal failure in SetUp keeps the test body from running on it.
    ASSERT_NE(Stage(), nullptr);
    Blocker()->Show(false);
  }
  // A fresh load of the stage scene (the boot scene stays).
  void Reopen() {
    // A test may have unloaded the stage itself, as the "stage unloaded" case does; then there is
    // only the load to do.
    if (SceneManager::IsLoaded("Stage")) SceneManager::UnloadNow("Stage");
    ASSERT_NE(SceneManager::LoadNow("Stage"), nullptr);
    Frames(1);
    Blocker()->Show(false);
  }
  StageSceneController* Scene() { return FindObjectOfType<StageSceneController>(); }
  PiecesTestStage* Stage() { return dynamic_cast<PiecesTestStage*>(Scene()->StageController()); }
  GameObject* Part(const std::string& path) { return Scene()->stagePrefabStage->transform().Find(path); }
  static NoTouchColliderManager* Blocker() { return NoTouchColliderManager::Instance(); }
  bool Blocked() { return Blocker()->IsShown(); }
  // Runs no frame after OK, so the bar may not have placed the item yet; a test that wants to drag
  // it has to let one pass first.
  ItemPrefabController* Get(int id) {
    Scene()->ItemGetDialog(id);
    Scene()->OnClickDialogOkButton();
    return Scene()->UserItems.back()->GetComponent<ItemPrefabController>();
  }
  // The ending's events from `from` on, relative to it.
  static std::vector<std::string> Events(const stagetest::TraceLog& trace, double from) {
    std::vector<std::string> out;
    // Keeps the kinds of event an ending consists of and drops lines that mention Idle, so the
    // expected lists hold the ending's own steps. Times are in seconds, with three decimals.
    for (auto& l : trace.Since(from, {"anim", "blocker", "show", "hide", "tween"}))
      if (l.find("Idle") == std::string::npos) out.push_back(l);
    return out;
  }
};

// ---- the blocker guard ------------------------------------------------------------------------

kz::Routine HoldFor(double seconds, bool fail) {
  // Lives in the coroutine's own frame, so its destructor runs whether the routine finishes,
  // throws or is dropped while it waits. That is what ties the blocker to the life of the
  // sequence.
  BlockerGuard blocker;
  co_await kz::Wait(seconds);
  if (fail) throw std::runtime_error("a step failed");
  // With both waits the routine lasts twice `seconds`: HoldFor(1, false) ends at 2 s, and with
  // `fail` it throws at 1 s.
  co_await kz::Wait(seconds);
}

kz::Routine HoldTakenOver(double seconds) {
  // Counts as a holder without switching the blocker on, for a caller that has already done so;
  // its end still switches it off.
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);
  co_await kz::Wait(seconds);
}

// A door routine that awaits a shared ending and finishes a frame later, as stage 2's does.
kz::Routine DoorThenEnding(PiecesTestStage* stage) {
  BlockerGuard blocker(BlockerGuard::kAlreadyOn);
  co_await kz::Wait(1);
  // The ending releases the blocker together with its dialog while this routine's guard is still
  // alive. When that guard ends a frame later, it must not switch anything again.
  co_await stage->PlayBokuLeavesEnding({.hideBoku = true});
  co_await kz::NextFrame();
}
}  // namespace

TEST_F(StagePiecesTest, HowEverASequenceEndsItsGuardSwitchesTheBlockerOff) {
  struct Case {
    const char* name;
    bool fail;
    std::function<void(GameObject* owner)> cut;  // what happens 0.5 s in
  };
  const std::vector<Case> cases = {
      {"finished", false, nullptr},
      {"owner destroyed", false, [](GameObject* owner) { Object::Destroy(owner); }},
      {"owner hidden", false, [](GameObject* owner) { owner->SetActive(false); }},
      {"stage unloaded", false, [](GameObject*) { SceneManager::UnloadSceneAsync("Stage"); }},
      {"step threw", true, nullptr},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case that unloads the stage leaves no scene behind for the next one.
    if (!Scene()) Reopen();
    GameObject* owner = GameObject::Create("Owner", Part("CenterRoom"));
    // Serves only as a component to run the coroutine on; the switch itself is not used.
    auto* component = owner->AddComponent<ObjectSwitch>();
    component->StartCoroutine(HoldFor(1, c.fail));
    // True without any frame having run: StartCoroutine executes the routine up to its first wait,
    // which includes making the guard.
    EXPECT_TRUE(Blocked());
    EXPECT_EQ(BlockerGuard::HolderCount(), 1);
    RunFor(0.5);
    EXPECT_TRUE(Blocked());
    if (c.cut) c.cut(owner);
    // Together with the 0.5 s before, this goes well past the routine's 2 s, so the uncut case has
    // ended as well.
    RunFor(3);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(BlockerGuard::HolderCount(), 0);
    // In some cases the owner is still there, finished or hidden. It is removed so that the next
    // case finds no second object named Owner.
    if (Scene() && Part("CenterRoom/Owner")) Object::Destroy(Part("CenterRoom/Owner"));
    Frames(1);
  }
}

TEST_F(StagePiecesTest, TheLastGuardToEndSwitchesTheBlockerOff) {
  stagetest::TraceLog trace;
  Stage()->StartCoroutine(HoldFor(0.5, false));  // ends at 1 s
  Stage()->StartCoroutine(HoldFor(1, false));    // ends at 2 s
  RunFor(1.5);
  EXPECT_TRUE(Blocked()) << "the first guard's end leaves the second one's blocker on";
  RunFor(1);
  EXPECT_FALSE(Blocked());
  // Each guard switches the blocker on when made, but only the last one to end switches it off;
  // the first one's end at 1 s leaves no event.
  EXPECT_EQ(trace.Of("blocker"), (std::vector<std::string>{"on", "on", "off"}));
}

TEST_F(StagePiecesTest, AGuardTakingOverTheCallersBlockerDoesNotSwitchItAgain) {
  stagetest::TraceLog trace;
  Blocker()->Show(true);
  Stage()->StartCoroutine(HoldTakenOver(1));
  RunFor(1.5);
  // The only "on" is the caller's own; the guard adds just the "off" at its end.
  EXPECT_EQ(trace.Of("blocker"), (std::vector<std::string>{"on", "off"}));
}

TEST_F(StagePiecesTest, ReleaseSwitchesOffAtOnceAndHandOverLeavesTheBlockerOn) {
  {
    // Release gives up the hold before the scope ends, which lets a routine unblock input and
    // still carry on.
    BlockerGuard blocker;
    blocker.Release();
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(blocker.holding());
  }
  {
    BlockerGuard blocker;
    // Moving passes the hold on: the count stays 1, and the guard moved from gives nothing up when
    // it is destroyed.
    BlockerGuard moved = std::move(blocker);
    EXPECT_EQ(BlockerGuard::HolderCount(), 1);
    // Gives up the hold without switching off, so the count drops to 0 while the blocker stays on.
    // From here on, no guard will turn it off.
    moved.HandOver();
  }
  EXPECT_TRUE(Blocked()) << "handed over: what follows releases it";
  EXPECT_EQ(BlockerGuard::HolderCount(), 0);
}

TEST_F(StagePiecesTest, AnEndingAwaitedInsideAGuardedRoutineReleasesWithItsDialog) {
  stagetest::TraceLog trace;
  const double from = stagetest::Now();
  Blocker()->Show(true);  // the door
  Stage()->StartCoroutine(DoorThenEnding(Stage()));
  RunFor(4);
  // The door waits 1 s, Boku sets off, and 2 s later he is hidden and the dialog appears. Both
  // "off" events belong to 3.000; a third one at the next frame would mean that the door's guard
  // had acted again.
  EXPECT_EQ(Events(trace, from), (std::vector<std::string>{
                                     "0.000 blocker on",
                                     "1.000 show " + S + "Boku",
                                     "1.000 tween " + S + "Boku 1000,-340,0 3",
                                     "3.000 hide " + S + "Boku",
                                     "3.000 show Stage/StageSceneController/GameClearDialog",
                                     "3.000 blocker off",
                                     "3.000 blocker off",
                                 }))
      << "the door routine's own end, a frame later, switches nothing";
  EXPECT_EQ(BlockerGuard::HolderCount(), 0);
  // Guards made after an ending count as before.
  {
    BlockerGuard a;
    {
      BlockerGuard b;
    }
    // The end of `b` must leave the blocker on for `a`. Had the ending left the holder count too
    // low, it would already be off here.
    EXPECT_TRUE(Blocked());
  }
  EXPECT_FALSE(Blocked());
}

// ---- the endings ------------------------------------------------------------------------------

TEST_F(StagePiecesTest, TheCatchEndingKeepsTheWaitsItIsGiven) {
  struct Case {
    const char* name;
    bool underWrap;
    PiecesTestStage::CatchEnding ending;
    std::vector<std::string> expected;
    double end;
  };
  const std::string K = S + "CenterRoom/KuzaroWrap/TestKuzaro";
  const std::string C = S + "CenterRoom/TestKuzaro";
  const std::string Over = "show Stage/StageSceneController/GameOverDialog";
  // Looking starts after firstWait, 1 s unless given, and the second animation 1 s later. The
  // dialog follows 4 s after TakeAway or 7 s after Wind: 1 + 1 + 4 = 6, 0 + 1 + 4 = 5, 1 + 1 + 7 =
  // 9.
  std::vector<Case> cases = {
      {"one second first, under the wrap",
       true,
       {},
       {"1.000 anim " + K + " Looking", "2.000 anim " + K + " TakeAway", "6.000 " + Over, "6.000 blocker off",
        "6.000 blocker off"},
       6},
      {"no first wait, the centre room",
       false,
       {.firstWait = 0},
       {"0.000 anim " + C + " Looking", "1.000 anim " + C + " TakeAway", "5.000 " + Over, "5.000 blocker off",
        "5.000 blocker off"},
       5},
      {"another sequence, the blocker switched on here",
       true,
       {.sequence = &KuzaroPrefabController::PlayColudBad, .switchBlockerOn = true},
       {"0.000 blocker on", "1.000 anim " + K + " Looking", "2.000 anim " + K + " Wind", "9.000 " + Over,
        "9.000 blocker off", "9.000 blocker off"},
       9},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    // Set here and not in the table, because the wrap belongs to the scene Reopen() has just
    // loaded. Without a parent, Kuzaro appears directly under CenterRoom, which is the difference
    // between the paths K and C.
    if (c.underWrap) c.ending.parent = Part("CenterRoom/KuzaroWrap");
    bool before = false;
    // Becomes true only if the callback runs while the dialog is still hidden; if it is never
    // called, `before` stays false and the check fails.
    c.ending.beforeDialog = [&] { before = !Scene()->gameOverDialog->activeSelf(); };
    stagetest::TraceLog trace;
    const double from = stagetest::Now();
    kz::Ptr<GameObject> bad = Part("CenterRoom/BadBokuAndKuzaro");
    Stage()->StartCoroutine(Stage()->PlayCatchEnding(c.ending));
    // Stops 0.1 s short of the end, then runs 0.5 s more, so the dialog and the clean-up are seen
    // to happen between the two.
    RunFor(c.end - 0.1);
    EXPECT_FALSE(Scene()->gameOverDialog->activeSelf());
    EXPECT_TRUE(bad) << "still there before the end";
    RunFor(0.5);
    EXPECT_EQ(Events(trace, from), c.expected);
    EXPECT_FALSE(bad) << "badBokuAndKuzaro is cleaned up";
    EXPECT_FALSE(Part("CenterRoom/KuzaroWrap/TestKuzaro") || Part("CenterRoom/TestKuzaro")) << "and so is Kuzaro";
    EXPECT_TRUE(before) << "beforeDialog runs before the dialog";
  }
}

TEST_F(StagePiecesTest, BokuLeavesThenTheClearDialog) {
  struct Case {
    const char* name;
    bool boots;
    PiecesTestStage::BokuLeavesEnding ending;
    std::vector<std::string> expected;
  };
  const std::string Clear = "show Stage/StageSceneController/GameClearDialog";
  // The dialog comes 2 s after Boku sets off, so a first wait of 1 s puts it at 3 s. Hiding him
  // falls together with the dialog and comes just before it.
  std::vector<Case> cases = {
      {"at once", false, {}, {"0.000 show " + S + "Boku", "0.000 tween " + S + "Boku 1000,-340,0 3", "2.000 " + Clear,
                       "2.000 blocker off", "2.000 blocker off"}},
      {"a second first, then hidden",
       false,
       {.firstWait = 1, .hideBoku = true},
       {"1.000 show " + S + "Boku", "1.000 tween " + S + "Boku 1000,-340,0 3", "3.000 hide " + S + "Boku",
        "3.000 " + Clear, "3.000 blocker off", "3.000 blocker off"}},
      {"another Boku",
       true,
       {},
       {"0.000 show " + S + "BokuBoots", "0.000 tween " + S + "BokuBoots 1100,-340,0 3", "2.000 " + Clear,
        "2.000 blocker off", "2.000 blocker off"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    // Looked up after Reopen(), since each case has a newly loaded stage; left unset, the stage's
    // usual Boku leaves.
    if (c.boots) c.ending.boku = Part("BokuBoots");
    std::vector<std::string> order;
    c.ending.beforeDialog = [&] { order.push_back("before"); };
    // Notes the state of the dialog at the time of the call, so a callback that came before it
    // would show up as "too early".
    c.ending.afterDialog = [&] { order.push_back(Scene()->gameClearDialog->activeSelf() ? "after" : "too early"); };
    stagetest::TraceLog trace;
    const double from = stagetest::Now();
    Stage()->StartCoroutine(Stage()->PlayBokuLeavesEnding(c.ending));
    RunFor(3.5);
    EXPECT_EQ(Events(trace, from), c.expected);
    EXPECT_EQ(order, (std::vector<std::string>{"before", "after"}));
  }
}

TEST_F(StagePiecesTest, PlayAStateWaitThenGameOver) {
  const std::string Over = "show Stage/StageSceneController/GameOverDialog";
  auto* tv = Part("CenterRoom/Tv")->GetComponent<Animator>();
  {
    stagetest::TraceLog trace;
    const double from = stagetest::Now();
    Stage()->StartCoroutine(Stage()->PlayStateThenGameOver({.animator = tv, .state = "Looking", .wait = 2.5}));
    RunFor(3);
    EXPECT_EQ(Events(trace, from),
              (std::vector<std::string>{"0.000 blocker on", "0.000 anim " + S + "CenterRoom/Tv Looking",
                                        "2.500 " + Over, "2.500 blocker off", "2.500 blocker off"}));
  }
  // The first half left the game-over dialog open, and a dialog already showing would give no new
  // "show" event.
  Reopen();
  {
    // The tap handler played the state and switched the blocker on; the routine only waits.
    stagetest::TraceLog trace;
    const double from = stagetest::Now();
    // With no animator and no state nothing is played, and no "on" is recorded. The ending still
    // switches the blocker off with its dialog.
    Stage()->StartCoroutine(Stage()->PlayStateThenGameOver({.wait = 2, .switchBlockerOn = false}));
    RunFor(2.5);
    EXPECT_EQ(Events(trace, from), (std::vector<std::string>{"2.000 " + Over, "2.000 blocker off", "2.000 blocker off"}));
  }
}

TEST_F(StagePiecesTest, AnEndingCutShortStillReleasesTheBlocker) {
  Stage()->StartCoroutine(Stage()->PlayCatchEnding({.switchBlockerOn = true}));
  // With the default waits the ending runs until 6 s, so at 2 s it is still under way and holds
  // the blocker.
  RunFor(2);
  EXPECT_TRUE(Blocked());
  // Hiding the stage stops the coroutines running on it. The ending's guard goes with them, and no
  // dialog is needed to release the blocker.
  Scene()->stagePrefabStage->SetActive(false);  // the stage goes away mid-catch
  Frames(1);
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(BlockerGuard::HolderCount(), 0);
}

// ---- inventory queries ------------------------------------------------------------------------

TEST_F(StagePiecesTest, InventoryQueriesSkipUsedUpItems) {
  ItemPrefabController* first = Get(30);
  Get(40);
  Get(30);
  EXPECT_EQ(Scene()->ItemCount(), 3);
  EXPECT_TRUE(Scene()->HasItem(40));
  EXPECT_FALSE(Scene()->HasItem(12));
  // With two copies held, the one obtained first is found, and it is also the one TakeItem
  // removes.
  EXPECT_EQ(Scene()->FindItem(30), first);

  EXPECT_TRUE(Scene()->TakeItem(30));
  EXPECT_EQ(Scene()->ItemCount(), 2) << "a taken item is gone at once";
  EXPECT_NE(Scene()->FindItem(30), first) << "the second copy is still held";
  EXPECT_TRUE(Scene()->HasItem(30));
  Frames(1);
  EXPECT_EQ(Scene()->UserItems.size(), 3u) << "UserItems keeps the entry, empty";
  // Entries keep their positions when an item goes: the first of the three is empty and the others
  // do not move up. Code that walks UserItems has to skip empty entries.
  EXPECT_FALSE(Scene()->UserItems[0]);

  Object::Destroy(Scene()->FindItem(40)->gameObject());  // a drop zone used it up
  Frames(1);
  EXPECT_FALSE(Scene()->HasItem(40));
  EXPECT_EQ(Scene()->ItemCount(), 1);
  // With no such item held, TakeItem reports false and the count stays as it was.
  EXPECT_FALSE(Scene()->TakeItem(40));
  EXPECT_TRUE(Scene()->TakeItem(30));
  EXPECT_FALSE(Scene()->TakeItem(30));
  EXPECT_EQ(Scene()->ItemCount(), 0);
}

TEST_F(StagePiecesTest, AHiddenKeptItemStillCounts) {
  ItemPrefabController* item = Get(30);
  item->gameObject()->SetActive(false);  // a zone that keeps the used item hides it
  // Only destruction ends the holding of an item; whether it is visible plays no part in the
  // queries.
  EXPECT_TRUE(Scene()->HasItem(30));
  EXPECT_EQ(Scene()->ItemCount(), 1);
}

// ---- the stage-item drop zone's base ----------------------------------------------------------

TEST_F(StagePiecesTest, StageItemZonesRemoveTheItemBeforeOrAfterTheDispatchAsTheMemberOrders) {
  struct Case {
    const char* zone;
    int id;
    // In order: whether the zone passed the item on to its handler, whether the item was still
    // held at that moment, and whether it is gone a frame after the drop.
    bool dispatched, heldAtDispatch, removed;
  };
  const std::vector<Case> cases = {
      {"CenterRoom/DropBefore", 30, true, false, true},
      {"CenterRoom/DropAfter", 30, true, true, true},
      {"CenterRoom/DropBefore", 41, false, false, true},  // accepted, not listed: only removed
      {"CenterRoom/DropAfter", 12, false, false, false},  // not accepted: back to the bar
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.id));
    RecordingItemDropZone::calls.clear();
    kz::Ptr<GameObject> item = Get(c.id)->gameObject();
    // Lets the bar place the new item, so that the drag starts from its slot.
    Frames(1);
    stagetest::Drag(item.get(), Part(c.zone));
    // Fatal, because the first entry is read below when one is expected.
    ASSERT_EQ(RecordingItemDropZone::calls.size(), c.dispatched ? 1u : 0u);
    if (c.dispatched) {
      EXPECT_EQ(RecordingItemDropZone::calls[0].itemId, c.id);
      EXPECT_EQ(RecordingItemDropZone::calls[0].itemStillHeld, c.heldAtDispatch);
    }
    Frames(1);
    EXPECT_EQ(!item, c.removed);
    EXPECT_FALSE(Blocked()) << "the base leaves the blocker alone";
    // An item that was not accepted is back in the bar and would still be held in the next case.
    if (item) Object::Destroy(item.get());
    Frames(1);
  }
}

TEST_F(StagePiecesTest, StageItemZonesLogPointerEnterAndExit) {
  kz::PointerEventData e;
  auto* zone = Part("CenterRoom/DropBefore")->GetComponent<StageItemDropController>();
  zone->OnPointerEnter(e);
  zone->OnPointerExit(e);
  EXPECT_TRUE(log.Contains("OnPointerEnter"));
  EXPECT_TRUE(log.Contains("OnPointerExit"));
}

// ---- the object switch ------------------------------------------------------------------------

TEST_F(StagePiecesTest, AnObjectSwitchShowsHidesAndTogglesForButtonsAndEvents) {
  GameObject* lamp = Part("CenterRoom/Lamp");
  GameObject* curtain = Part("CenterRoom/Curtain");
  stagetest::Tap(Part("CenterRoom/Switch"));  // its button toggles the curtain
  EXPECT_FALSE(curtain->activeSelf());
  stagetest::Tap(Part("CenterRoom/Switch"));
  EXPECT_TRUE(curtain->activeSelf());

  auto* sw = Part("CenterRoom/Switch")->GetComponent<ObjectSwitch>();
  // Targets are addressed by their index; 0 is the lamp. The call goes by method name, so renaming
  // ShowTarget would break callers that the compiler does not see.
  EXPECT_TRUE(Registry::Call(sw, "ShowTarget", 0));  // as an animation event calls it
  EXPECT_TRUE(lamp->activeSelf());
  sw->ToggleTarget(0);
  EXPECT_FALSE(lamp->activeSelf());
  sw->ShowTargets();
  EXPECT_TRUE(lamp->activeSelf() && curtain->activeSelf());
  sw->HideTargets();
  EXPECT_FALSE(lamp->activeSelf() || curtain->activeSelf());
  // A null object and an index beyond the targets are both logged and otherwise passed over,
  // without an exception.
  sw->HideObject(nullptr);
  sw->ShowTarget(5);
  EXPECT_TRUE(log.Contains("ObjectSwitch: no target 5"));
  EXPECT_TRUE(log.Contains("ObjectSwitch.HideObject: no object"));
}

// ---- a drop zone that would hide its own reaction ---------------------------------------------

TEST_F(StagePiecesTest, AZoneHidingItsOwnAnimatorShowsItsResultAtOnce) {
  GameObject* zoneObject = GameObject::Create("SelfHidingZone", Part("CenterRoom"));
  GameObject* result = GameObject::Create("Result", Part("CenterRoom"));
  // Hidden beforehand, so that seeing it active later can only come from the drop.
  result->SetActive(false);
  auto* animator = zoneObject->AddComponent<Animator>();
  animator->runtimeAnimatorController = Resources::Load<AnimatorController>("Animations/Test/Zone");
  auto* zone = zoneObject->AddComponent<DropController>();
  zone->beforeItemIds = {30};
  // The animator sits on the very object that isOwnObjectHide switches off at the drop. An
  // inactive object plays no animation, so the result cannot wait for its end and has to appear
  // within OnDrop itself.
  zone->animator = animator;
  zone->afterItem = {result};
  zone->isOwnObjectHide = true;
  kz::Ptr<GameObject> item = Get(30)->gameObject();
  kz::PointerEventData e;
  e.pointerDrag = item.get();
  // Called directly with the dragged item filled in by hand. No frame passes before the next three
  // checks, so they see the state the drop itself leaves.
  zone->OnDrop(e);
  EXPECT_FALSE(zoneObject->activeSelf());
  EXPECT_TRUE(result->activeSelf());
  // With no animation to wait for, the blocker must not stay on after the drop.
  EXPECT_FALSE(Blocked());
  Frames(1);
  EXPECT_FALSE(item) << "used up";
  EXPECT_TRUE(log.Contains("hides its own animator"));
}
