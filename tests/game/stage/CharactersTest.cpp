// The characters' sequences (their steps and times) and the animation-event sounds, on the
// game's own character templates.
#include <gtest/gtest.h>

#include <functional>

#include "game/characters/AnimationEventHelper.h"
#include "game/characters/BokuPrefabController.h"
#include "game/characters/BrotherPrefabController.h"
#include "game/characters/CatController.h"
#include "game/characters/KuzaroPrefabController.h"
#include "game/scenes/NoTouchColliderManager.h"
#include "game/stage/StageTestSupport.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/log/Trace.h"

using namespace kz;
using stagetest::Frames;
using stagetest::Now;
using stagetest::RunFor;

namespace {
// Owns the routine under test, as a stage controller would, and notes when it finished.
class SequenceOwner : public Component {
 public:
  // Negative means the sequence has not ended yet. Finished() passes that on as -1, and the tests
  // that check for an early end put it back to -1 before each Start.
  double finished = -1;
  // The routine is taken by value and moved into this coroutine, so it lives in the owner's
  // coroutine and not in the character. Destroying the owner therefore ends the sequence, while
  // destroying the character does not.
  Routine Run(Routine sequence) {
    co_await std::move(sequence);
    finished = Now();
    // The mark puts the end into the trace as well, so a test can check its order against states
    // and callbacks and not just its time.
    Trace::Emit("mark", "finished");
  }
};
KZ_REGISTER(SequenceOwner, Component, t) {}

// Fixture for timing a sequence: Spawn puts a character on the canvas, Start sets time zero and
// hands the routine to the owner, RunFor lets game time pass, and States and Finished report what
// happened relative to that zero. A test that calls no Start has to set `start` itself before it
// reads relative times.
class CharactersTest : public stagetest::StageTest {
 protected:
  CharactersTest() : StageTest(stagetest::GameAssets()) {}
  void SetUp() override {
    StageTest::SetUp();
    // The sound tests expect their lines from Bootstrap/AudioManager, so this scene has to be
    // loaded first. A failed assertion here keeps the test body from running.
    ASSERT_NE(SceneManager::LoadNow("Bootstrap"), nullptr);
    Frames(2);
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    owner = GameObject::Create("Owner")->AddComponent<SequenceOwner>();
  }
  template <class T>
  T* Spawn(const std::string& path) {
    GameObject* g = Instantiate(Resources::Load<Prefab>(path), canvas);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a pointer. The test goes on after a failure, so the result may be
    // null, also when the template has no T.
    EXPECT_NE(g, nullptr) << path;
    return g ? g->GetComponent<T>() : nullptr;
  }
  // Starts `sequence` on the owner; returns the start time.
  double Start(Routine sequence) {
    // Taken before StartCoroutine, because the routine runs up to its first wait inside that call.
    // What it does there must count as time 0.
    start = Now();
    owner->StartCoroutine(owner->Run(std::move(sequence)));
    return start;
  }
  // "t state" of every state entered by `who`'s animator since `from`, t relative to it.
  std::vector<std::pair<double, std::string>> States(const stagetest::TraceLog& trace, GameObject* who) {
    std::vector<std::pair<double, std::string>> out;
    // The trailing space keeps out objects whose path merely starts with this one, such as
    // children. The path is read now, so `who` must still exist when States is called.
    const std::string path = who->Path() + " ";
    for (auto& e : trace.Events())
      if (e.kind == "anim" && e.details.rfind(path, 0) == 0 && e.time + 1e-9 >= start)
        out.emplace_back(std::round((e.time - start) * 1000) / 1000, e.details.substr(path.size()));
    return out;
  }
  // Rounded to milliseconds as in States, so that the result can be compared with decimal
  // literals.
  double Finished() const { return owner->finished < 0 ? -1 : std::round((owner->finished - start) * 1000) / 1000; }

  GameObject* canvas = nullptr;
  SequenceOwner* owner = nullptr;
  double start = 0;
};

using Steps = std::vector<std::pair<double, std::string>>;
}  // namespace

TEST_F(CharactersTest, EveryKuzaroSequencePlaysItsStatesAtItsTimes) {
  using K = KuzaroPrefabController;
  struct Case {
    const char* name;
    // A function and not a finished Routine, because the routine belongs to a Kuzaro that is
    // spawned only when the case runs.
    std::function<Routine(K*)> run;
    Steps states;
    double end;
  };
  // Times are seconds from the start, and `end` is when the whole routine returns, not when the
  // last state begins. PlayCatch, for example, enters Looking at 0 and TakeAway at 1 and returns
  // at 5, so its last step takes 4 s, as PlayTakeAway does alone. The two bad ends that take a
  // callback get nullptr here and must still run to their end.
  const std::vector<Case> cases = {
      {"PlayLooking", [](K* k) { return k->PlayLooking(); }, {{0, "Looking"}}, 1},
      {"PlayCatch", [](K* k) { return k->PlayCatch(); }, {{0, "Looking"}, {1, "TakeAway"}}, 5},
      {"PlayTakeAway", [](K* k) { return k->PlayTakeAway(); }, {{0, "TakeAway"}}, 4},
      {"PlayDown", [](K* k) { return k->PlayDown(280); }, {{0, "Looking"}, {1, "Topple"}}, 1.5},
      {"PlayFall", [](K* k) { return k->PlayFall(); }, {{0, "Looking"}, {1, "Fall"}}, 5},
      {"PlaySquat", [](K* k) { return k->PlaySquat(); }, {{0, "Squat"}}, 1},
      {"PlaySitdown", [](K* k) { return k->PlaySitdown(); }, {{0, "Looking"}, {1, "SitDown"}}, 2},
      {"PlayStaring", [](K* k) { return k->PlayStaring(); }, {{0, "Looking"}, {1, "Staring"}}, 3},
      {"PlayMakibishiDamage", [](K* k) { return k->PlayMakibishiDamage(); }, {{0, "Looking"}, {1.5, "Makibishi"}}, 2.5},
      {"PlayKonnyaku", [](K* k) { return k->PlayKonnyaku(); }, {{0, "Konnyaku"}}, 0.8},
      {"PlayGoHome", [](K* k) { return k->PlayGoHome(); }, {{0, "Looking"}, {1, "GoHome"}}, 2},
      {"PlayLeave", [](K* k) { return k->PlayLeave(); }, {{0, "Looking"}, {1, "Leave"}}, 2},
      {"PlayClothBadEnd", [](K* k) { return k->PlayClothBadEnd(nullptr); },
       {{0, "Looking"}, {1, "ClothLeave"}, {2.8, "ClothTakeAway"}}, 4.8},
      {"PlayMakibishiBad", [](K* k) { return k->PlayMakibishiBad(nullptr); },
       {{0, "Looking"}, {1, "MakibishiBadToBoku"}, {2, "MakibishiBadHome"}}, 4},
      {"GetMoney", [](K* k) { return k->GetMoney(); },
       {{0, "Looking"}, {1, "SitDown"}, {2, "GetMoney"}, {3.2, "TakeAwayForMoney"}}, 7.2},
      {"PlayColudBad", [](K* k) { return k->PlayColudBad(); }, {{0, "Looking"}, {1, "Wind"}}, 8},
      {"PlaySun", [](K* k) { return k->PlaySun(); }, {{0, "Looking"}, {1, "Sun"}}, 4},
      {"PlayStage12EscapeRoom", [](K* k) { return k->PlayStage12EscapeRoom(); }, {{0, "Looking"}, {1, "RoomAway"}}, 2},
      {"PlayMove", [](K* k) { return k->PlayMove(); }, {{0, "Move"}}, 0.5},
      {"PlayCrouch", [](K* k) { return k->PlayCrouch(); }, {{0, "Crouch"}}, 0.5},
  };
  // A row added or removed has to be matched here, so a sequence cannot drop out of the table
  // unnoticed.
  ASSERT_EQ(cases.size(), 20u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    K* kuzaro = Spawn<K>("Prefabs/Characters/Kuzaro");
    ASSERT_NE(kuzaro, nullptr);
    // The owner is shared by the cases. The end time of the previous case would otherwise fail the
    // check for an early finish.
    owner->finished = -1;
    stagetest::TraceLog trace;
    Start(c.run(kuzaro));
    // Stops one frame of 1/60 s before the expected end. PlayLooking, due at 1 s, must still be
    // running at about 0.983 s. The second RunFor goes half a second past the end, so a state
    // entered too late or too often also shows up in the list.
    RunFor(c.end - 1.0 / 60);
    EXPECT_LT(owner->finished, 0) << "finished a frame early";
    RunFor(1.0 / 60 + 0.5);
    EXPECT_EQ(States(trace, kuzaro->gameObject()), c.states);
    EXPECT_DOUBLE_EQ(Finished(), c.end);
    // The next case spawns the same template under the same canvas, and States tells objects apart
    // by path, so this one is removed and a frame run first.
    Object::Destroy(kuzaro->gameObject());
    Frames(1);
  }
}

TEST_F(CharactersTest, TheFloatOfPlayDownChangesNothing) {
  // 280 is the value the table above uses; zero and a large negative value must give the same
  // states and the same end.
  for (float f : {0.f, 280.f, -1000.f}) {
    auto* kuzaro = Spawn<KuzaroPrefabController>("Prefabs/Characters/Kuzaro");
    stagetest::TraceLog trace;
    Start(kuzaro->PlayDown(f));
    RunFor(2);
    EXPECT_EQ(States(trace, kuzaro->gameObject()), (Steps{{0, "Looking"}, {1, "Topple"}})) << f;
    EXPECT_DOUBLE_EQ(Finished(), 1.5);
  }
}

TEST_F(CharactersTest, TheClothBadEndCallsBackOnceAtTwoSeconds) {
  auto* kuzaro = Spawn<KuzaroPrefabController>("Prefabs/Characters/Kuzaro");
  std::vector<double> calls;
  // The callback refers to the local `calls`, which is fine because the sequence ends at 4.8 s,
  // inside the 5 s run below. The call at 2 s falls between ClothLeave (1 s) and ClothTakeAway
  // (2.8 s).
  Start(kuzaro->PlayClothBadEnd([&] { calls.push_back(Now() - start); }));
  RunFor(5);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NEAR(calls[0], 2.0, 1e-3);
  EXPECT_DOUBLE_EQ(Finished(), 4.8);
}

TEST_F(CharactersTest, TheMakibishiBadEndCallsBackInTheFrameOfItsLastStateAndFirst) {
  auto* kuzaro = Spawn<KuzaroPrefabController>("Prefabs/Characters/Kuzaro");
  stagetest::TraceLog trace;
  Start(kuzaro->PlayMakibishiBad([] { Trace::Emit("mark", "callback"); }));
  RunFor(4.5);
  std::vector<std::string> lines;
  // The whole list is compared below, so animation lines of other objects have to be filtered out.
  // Marks are kept whoever wrote them.
  for (auto& l : trace.Since(start, {"mark", "anim"}))
    if (l.find(" mark ") != std::string::npos || l.find(kuzaro->gameObject()->Path()) != std::string::npos)
      lines.push_back(l);
  // The callback and MakibishiBadHome carry the same time, 2.000, so only their order in this list
  // shows that the callback runs before the state is entered.
  std::vector<std::string> expected = {"0.000 anim " + kuzaro->gameObject()->Path() + " Looking",
                                       "1.000 anim " + kuzaro->gameObject()->Path() + " MakibishiBadToBoku",
                                       "2.000 mark callback",
                                       "2.000 anim " + kuzaro->gameObject()->Path() + " MakibishiBadHome",
                                       "4.000 mark finished"};
  EXPECT_EQ(lines, expected);
}

TEST_F(CharactersTest, GetMoneyHidesTheGivenObjectAtThreeSeconds) {
  auto* kuzaro = Spawn<KuzaroPrefabController>("Prefabs/Characters/Kuzaro");
  GameObject* money = GameObject::Create("Money", canvas);
  kuzaro->Hide = money;
  stagetest::TraceLog trace;
  Start(kuzaro->GetMoney());
  RunFor(8);
  auto hidden = trace.First("hide", "Money");
  // Stops the test if nothing was hidden, since the next line dereferences the optional. The
  // expected 3 s lies one second into the GetMoney state and 0.2 s before TakeAwayForMoney.
  ASSERT_TRUE(hidden);
  EXPECT_NEAR(*hidden - start, 3.0, 1e-3);
  EXPECT_FALSE(money->activeSelf());
  EXPECT_DOUBLE_EQ(Finished(), 7.2);
}

TEST_F(CharactersTest, ASequenceDiesWithItsCallerAndOutlivesItsKuzaro) {
  auto* kuzaro = Spawn<KuzaroPrefabController>("Prefabs/Characters/Kuzaro");
  GameObject* k = kuzaro->gameObject();
  stagetest::TraceLog trace;
  Start(kuzaro->PlayCatch());
  RunFor(0.5);
  // At 0.5 s the sequence is still waiting in Looking. The run goes on to 1.5 s, past the 1 s at
  // which TakeAway would start, so a list with Looking alone shows that the routine stopped with
  // its owner.
  Object::Destroy(owner->gameObject());
  RunFor(1);
  EXPECT_EQ(States(trace, k), (Steps{{0, "Looking"}}));

  // The other way round: Kuzaro goes, the caller's sequence runs on to its end, playing nothing.
  owner = GameObject::Create("Owner2")->AddComponent<SequenceOwner>();
  auto* second = Spawn<KuzaroPrefabController>("Prefabs/Characters/Kuzaro");
  Start(second->PlayCatch());
  RunFor(0.5);
  // Gone before the step at 1 s, so the routine reaches TakeAway without its Kuzaro. It must
  // neither fail nor cut its waits short: the end stays at 5 s, as in the table of sequences.
  Object::Destroy(second->gameObject());
  RunFor(5);
  EXPECT_DOUBLE_EQ(Finished(), 5);
}

TEST_F(CharactersTest, BokuFinishesLeavingAtTwoSecondsWhileTheMoveLastsThree) {
  auto* boku = Spawn<BokuPrefabController>("Prefabs/Characters/Boku");
  boku->transform().localPosition = {-200, -340, 0};
  stagetest::TraceLog trace;
  Start(boku->PlaySuccess());
  // Checked before any frame has run: the tween is started within Start itself. The line gives the
  // target position and then the duration, 3 s.
  EXPECT_EQ(trace.Of("tween"), (std::vector<std::string>{boku->gameObject()->Path() + " 1000,-340,0 3"}));
  RunFor(2);
  EXPECT_DOUBLE_EQ(Finished(), 2);
  // The routine has returned but the tween goes on without it, so a caller that moves on at 2 s
  // still has Boku on his way. He arrives one second later.
  EXPECT_LT(boku->transform().localPosition.x, 1000.f);
  RunFor(1);
  EXPECT_FLOAT_EQ(boku->transform().localPosition.x, 1000.f);
  EXPECT_FLOAT_EQ(boku->transform().localPosition.y, -340.f);
}

TEST_F(CharactersTest, BokusAndTheBrothersOneStepSequences) {
  struct Case {
    const char* name;
    const char* prefab;
    // Takes the GameObject, because the table mixes two controller types and each row fetches its
    // own.
    std::function<Routine(GameObject*)> run;
    std::string state;
    double end;
  };
  const std::vector<Case> cases = {
      {"PlayShowFromCloth", "Prefabs/Characters/Boku",
       [](GameObject* g) { return g->GetComponent<BokuPrefabController>()->PlayShowFromCloth(); }, "Show", 0.8},
      {"PlayShowFromCarpet", "Prefabs/Characters/Boku",
       [](GameObject* g) { return g->GetComponent<BokuPrefabController>()->PlayShowFromCarpet(); }, "CarpetShow", 2},
      {"PlayFenchAway", "Prefabs/Characters/Boku",
       [](GameObject* g) { return g->GetComponent<BokuPrefabController>()->PlayFenchAway(); }, "FenceAway", 3},
      {"PlayCracker", "Prefabs/Characters/BrotherCracker",
       [](GameObject* g) { return g->GetComponent<BrotherPrefabController>()->PlayCracker(); }, "Cracker", 1},
      {"PlayFireExtinguisher", "Prefabs/Characters/BrotherFireExtinguisher",
       [](GameObject* g) { return g->GetComponent<BrotherPrefabController>()->PlayFireExtinguisher(); },
       "FireExtinguisher", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* g = Instantiate(Resources::Load<Prefab>(c.prefab), canvas);
    ASSERT_NE(g, nullptr);
    owner->finished = -1;
    stagetest::TraceLog trace;
    Start(c.run(g));
    RunFor(c.end + 0.2);
    EXPECT_EQ(States(trace, g), (Steps{{0, c.state}}));
    EXPECT_DOUBLE_EQ(Finished(), c.end);
  }
}

TEST_F(CharactersTest, TheCatsEventsChangeTheStageAndTheLastOneHidesTheCat) {
  auto* cat = Spawn<CatController>("Prefabs/Characters/Cat");
  // Each part starts in the opposite state to the one its event should leave it in, so every check
  // below sees a real change.
  auto part = [&](const char* name, bool active) {
    GameObject* g = GameObject::Create(name, canvas);
    g->SetActive(active);
    return g;
  };
  cat->wall = part("Wall", false);
  cat->doorClose = part("DoorClose", true);
  cat->doorLittleOpen = part("DoorLittleOpen", false);
  cat->catFood01 = part("CatFood01", true);
  cat->catFood02 = part("CatFood02", false);
  cat->ActiveWall();
  EXPECT_TRUE(cat->wall->activeSelf());
  cat->ActiveDoorLittleOpen();
  EXPECT_FALSE(cat->doorClose->activeSelf());
  EXPECT_TRUE(cat->doorLittleOpen->activeSelf());
  cat->UpdateCatFood();
  EXPECT_FALSE(cat->catFood01->activeSelf());
  EXPECT_TRUE(cat->catFood02->activeSelf());

  // Its center-room walk calls them from the animation; hiding the cat early silences the rest.
  cat->catFood01->SetActive(true);
  // Puts the food back as it was before UpdateCatFood, so that the last check can tell whether the
  // animation called it again.
  cat->catFood02->SetActive(false);
  cat->GetComponent<Animator>()->Play("CenterMove");
  RunFor(1.1);
  EXPECT_TRUE(cat->wall->activeSelf());
  // Hides the wall and the cat itself. This happens 1.1 s into the walk, and the run then goes on
  // to 3.6 s, well past the food event at 1.6 s, which an inactive cat no longer receives.
  cat->DisableWall();
  EXPECT_FALSE(cat->wall->activeSelf());
  EXPECT_FALSE(cat->gameObject()->activeSelf());
  RunFor(2.5);
  EXPECT_TRUE(cat->catFood01->activeSelf());  // UpdateCatFood (1.6 s) never came
}

TEST_F(CharactersTest, EveryAnimationSoundPlaysItsClip) {
  // Pairs of operation name and clip name under Sounds/SE/. Several operations share a clip, such
  // as button10 or magic05.
  const std::vector<std::pair<const char*, const char*>> table = {
      {"StageCommonBrotherAngy", "enemy-advent1"}, {"StartChaimu", "sei_ge_chaimu08"},
      {"Stage1KuzaroSrip", "button10"}, {"Stage2BokuDigHoll", "sei_ge_zaku01"}, {"Stage2BokuDropHoll", "hyun1"},
      {"Stage4BrotherBananaEat", "Motion-Eating01-1"}, {"Stage4KuzaroBananaSlip", "button10"},
      {"Stage5Cracker", "sei_ge_kurakka01"}, {"Stage5FireExtinguisherAction", "sen_mi_b_raifuru"},
      {"Stage6Ranpe", "magic05"}, {"Stage6MasgicAction", "ta_ta_howan"}, {"Stage6MagicRefrect", "aura"},
      {"Stage7Conch", "sen_ka_heirappa04"}, {"Stage8Rappa", "sen_ka_heirappa01"}, {"Stage8TakeAway", "ta_ta_byun01"},
      {"Stage11CatJump", "Motion-Pop09-1"}, {"Stage11CatDoorOpen", "door-cl01"}, {"Stage12CrowAttack", "crows1"},
      {"Stage12FenceOpen", "grill_open"}, {"Stage13EatApple", "Motion-Eating01-1"},
      {"Stage13BatWood", "Onmtp-Pop02-1"}, {"Stage13KuzaroDrop", "sei_ge_otosu_dosa02"},
      {"Stage14Mask", "ta_ta_doron01"}, {"Stage14MusicBox", "ta_ge_harp01"}, {"Stage15JumpIn", "Onmtp-Impact06-1"},
      {"Stage16Burn", "burn"}, {"Stage16WindBlow", "wind_blow"}, {"Stage17Chocorate", "meka_ge_gate02"},
      {"Stage17Stone", "sen_ge_pokapoka02"}, {"Stage17Mirror1", "swords01"}, {"Stage17Mirror2", "swords02"},
      {"Stage17Mirror3", "swords03"}, {"Stage18CatBig", "magic05"}, {"Stage18CatThreat", "cat_threat"},
      {"Stage18CatKuzaro", "magic05"}, {"Stage19WallKick", "sen_ge_panchi12"}, {"Stage20Robot", "Robot"}};
  auto* helper = GameObject::Create("Helper")->AddComponent<AnimationEventHelper>();
  for (auto& [op, clip] : table) {
    SCOPED_TRACE(op);
    stagetest::TraceLog trace;
    // The operation is looked up by its name at run time, so a wrong name in the table fails here
    // and not at compile time.
    ASSERT_TRUE(Registry::Call(helper, op));
    auto sounds = trace.Of("sound");
    ASSERT_FALSE(sounds.empty());
    // Only the last sound line counts. No time passes in this loop, so a stop that an operation
    // has put off until later cannot come in between.
    EXPECT_EQ(sounds.back(), std::string("Bootstrap/AudioManager play Sounds/SE/") + clip);
  }
}

TEST_F(CharactersTest, TheDigStopCutsTheSoundThatFollowsIt) {
  auto* helper = GameObject::Create("Helper")->AddComponent<AnimationEventHelper>();
  stagetest::TraceLog trace;
  // No sequence is started here, so time zero is set by hand for Since.
  start = Now();
  helper->Stage2BokuDigHoll();
  RunFor(1);
  // The dig's stop is due 2 s after the dig, and it stops whatever the AudioManager is playing.
  // The drop sound started at 1 s is therefore cut after one second.
  helper->Stage2BokuDropHoll();
  RunFor(1.5);
  EXPECT_EQ(trace.Since(start, {"sound"}), (std::vector<std::string>{
                                               "0.000 sound Bootstrap/AudioManager play Sounds/SE/sei_ge_zaku01",
                                               "1.000 sound Bootstrap/AudioManager play Sounds/SE/hyun1",
                                               "2.000 sound Bootstrap/AudioManager stop"}));
}

TEST_F(CharactersTest, TwoFenceSoundsASecondApartAreStoppedByTheFirstStop) {
  auto* helper = GameObject::Create("Helper")->AddComponent<AnimationEventHelper>();
  stagetest::TraceLog trace;
  start = Now();
  helper->Stage12FenceOpen();
  RunFor(1);
  helper->Stage12FenceOpen();
  // Runs to 4.5 s. A stop counted from the second call would come at 4 s and be seen, but the list
  // allows just the one at 3 s, counted from the first call.
  RunFor(3.5);
  EXPECT_EQ(trace.Since(start, {"sound"}), (std::vector<std::string>{
                                               "0.000 sound Bootstrap/AudioManager play Sounds/SE/grill_open",
                                               "1.000 sound Bootstrap/AudioManager play Sounds/SE/grill_open",
                                               "3.000 sound Bootstrap/AudioManager stop"}));
}

TEST_F(CharactersTest, AHelperThatGoesTakesItsStopWithIt) {
  GameObject* g = GameObject::Create("Helper");
  auto* helper = g->AddComponent<AnimationEventHelper>();
  stagetest::TraceLog trace;
  helper->Stage12FenceOpen();
  RunFor(1);
  // Switching the object off is enough, it need not be destroyed. The stop would be due at 3 s and
  // the run goes on to 4 s.
  g->SetActive(false);
  RunFor(3);
  for (auto& s : trace.Of("sound")) EXPECT_EQ(s.find(" stop"), std::string::npos) << s;
}

TEST_F(CharactersTest, TheBlockerEventsSwitchTheBlockerAndTheLastOneWins) {
  auto* helper = GameObject::Create("Helper")->AddComponent<AnimationEventHelper>();
  NoTouchColliderManager* blocker = NoTouchColliderManager::Instance();
  helper->AnimationStart();
  EXPECT_TRUE(blocker->IsShown());
  // Two starts and a single end: the blocker is a switch and not a counter, so one AnimationEnd
  // releases it however many starts came before.
  helper->AnimationStart();
  helper->AnimationEnd();
  EXPECT_FALSE(blocker->IsShown());
}

TEST_F(CharactersTest, BokuWatchesForTheTimeHisStageGivesThenRuns) {
  struct Case {
    float watchSeconds;
    double runs;  // when "ExitWalk" starts after he is shown
  };
  // A negative value leaves Boku's usual 2.3 s; zero or more is taken as the time itself. The
  // cases lie on both sides of 2.3, and 0 sends him off at once.
  const std::vector<Case> cases = {{-1, 2.3}, {5, 5}, {3, 3}, {1.5, 1.5}, {1.3, 1.3}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.watchSeconds);
    GameObject* holder = GameObject::Create("Holder", canvas);
    // The inactive holder keeps Boku from starting when he is instantiated, so watchSeconds is set
    // before he first becomes active.
    holder->SetActive(false);
    GameObject* g = Instantiate(Resources::Load<Prefab>("Prefabs/Characters/Boku"), holder);
    ASSERT_NE(g, nullptr);
    g->GetComponent<BokuPrefabController>()->watchSeconds = c.watchSeconds;
    stagetest::TraceLog trace;
    start = Now();
    holder->SetActive(true);  // shown, as a stage shows him
    RunFor(c.runs + 0.5);
    const Steps states = States(trace, g);
    ASSERT_FALSE(states.empty());
    // Only the first and last states are fixed: Watch exactly at 0 and ExitWalk within one frame
    // of the expected time. States in between are left open.
    EXPECT_EQ(states.front(), (std::pair<double, std::string>{0, "Watch"}));
    ASSERT_EQ(states.back().second, "ExitWalk") << ::testing::PrintToString(states);
    EXPECT_NEAR(states.back().first, c.runs, 1.0 / 60 + 1e-9);
    Object::Destroy(holder);
    Frames(1);
  }
}

TEST_F(CharactersTest, StageOnesKuzaroIsTheCommonOneWithTheSlipSoundOnHisTopple) {
  auto* common = Spawn<KuzaroPrefabController>("Prefabs/Characters/Kuzaro");
  auto* stage1 = Spawn<KuzaroPrefabController>("Prefabs/Characters/KuzaroStage01");
  ASSERT_TRUE(common && stage1);
  Animator* a = stage1->kuzaroAnimator.get();
  Animator* b = common->kuzaroAnimator.get();
  // Stage one's animator may run a controller derived from the common one, so it is its source
  // that is compared, by pointer.
  EXPECT_EQ(a->sourceController(), b->runtimeAnimatorController) << "one controller, no copy";
  // States are looked up by name in each controller, so their order may differ. Clips must be the
  // very same object except for Topple, whose clip has one event more.
  for (const std::string& state : KuzaroPrefabController::StateNames()) {
    const auto& mine = a->runtimeAnimatorController->states[a->runtimeAnimatorController->FindState(state)];
    const auto& theirs = b->runtimeAnimatorController->states[b->runtimeAnimatorController->FindState(state)];
    if (state == "Topple") EXPECT_EQ(mine.clip->events.size(), theirs.clip->events.size() + 1);
    else EXPECT_EQ(mine.clip, theirs.clip) << state;
  }
  stagetest::TraceLog trace;
  // The common Kuzaro goes first because both write to the same trace: it must still hold no sound
  // when the stage-one Kuzaro starts, so the single sound found afterwards is his.
  b->Play("Topple");
  Frames(2);
  EXPECT_EQ(trace.Of("sound").size(), 0u);
  a->Play("Topple");
  Frames(2);
  ASSERT_EQ(trace.Of("sound").size(), 1u);
  EXPECT_NE(trace.Of("sound")[0].find("button10"), std::string::npos) << trace.Of("sound")[0];
}
