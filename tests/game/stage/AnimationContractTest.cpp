// What the game's animations promise the code, checked on every object template and every scene
// (a stage's template is picked up as soon as it exists; failures name file, object and fault):
// - every animation event reaches a component on the animator's object;
// - every drop zone's reaction (the state its "Action" = i + 1 enters, and the states it goes on
//   to by exit time) ends in the event the zone needs: EndAnimationEvent(i), EndAnimationForEndFlg,
//   or BadEnd on a bad-end zone; that event releases the input blocker the drop switched on;
// - an animation that switches the blocker on (AnimationStart) switches it off again later, or
//   leads to a state that does (an End... operation or a result dialog counts); an item source's
//   bad animation, which the player must wait a second for, switches it on at its start;
// - every Kuzaro has a distinct animation for every state his sequences play; Boku, the brother,
//   the pointing cursor, the clear bar and the shell's scenes have the states their code plays (the
//   bar's ends in EndAnimation).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/characters/BokuPrefabController.h"
#include "game/characters/BrotherPrefabController.h"
#include "game/characters/KuzaroPrefabController.h"
#include "game/scenes/EndingScene.h"
#include "game/scenes/StartScene.h"
#include "game/scenes/TopScene.h"
#include "game/stage/CursorAnimationController.h"
#include "game/stage/DropController.h"
#include "game/stage/ItemGetController.h"
#include "game/stage/StageClearBarController.h"
#include "game/stage/BuiltContent.h"
#include "game/stage/ContentRules.h"
#include "game/stage/StageTestSupport.h"
#include "platform/anim/Animator.h"
#include "platform/core/Content.h"
#include "platform/core/Registry.h"

using namespace kz;
using builtcontent::Walk;
using builtcontent::Where;
namespace rules = contentrules;

namespace {

class AnimationContractTest : public builtcontent::BuiltContentTest {
 protected:
  std::vector<builtcontent::Built> Built() { return BuiltAll(); }

  static bool Receives(GameObject* g, const std::string& op) {
    for (auto& c : g->components())
      if (c->type() && c->type()->FindOp(op)) return true;
    return false;
  }
  static const AnimatorState* State(const AnimatorController& c, const std::string& name) {
    int i = c.FindState(name);
    return i < 0 ? nullptr : &c.states[i];
  }
  static std::string Fingerprint(const AnimationClip& clip) {
    std::ostringstream s;
    for (auto& t : clip.tracks) {
      s << t.path << ":" << int(t.property) << "[";
      for (auto& k : t.keys) s << k.time << "," << k.value[0] << "," << k.value[1] << (k.sprite ? k.sprite->path : "") << ";";
      s << "]";
    }
    for (auto& e : clip.events) s << e.time << e.op;
    return s.str();
  }
  static void ExpectNone(const rules::Faults& faults) {
    for (auto& f : faults) ADD_FAILURE() << f;
  }
};
}  // namespace

TEST_F(AnimationContractTest, EveryEventReachesAComponentOfItsAnimatorsObject) {
  int events = 0;
  for (auto& b : Built())
    Walk(b.root, [&](GameObject* g) {
      for (auto* a : g->GetComponents<Animator>()) {
        if (!a->runtimeAnimatorController) continue;
        for (auto& st : a->runtimeAnimatorController->states)
          for (auto& e : st.clip->events) {
            ++events;
            EXPECT_TRUE(Receives(g, e.op)) << Where(b, g) << ": state \"" << st.name << "\" (" << rules::ClipName(st)
                                           << ") calls " << e.op << " at " << e.time
                                           << " s, which no component on that object receives (add the component "
                                              "that has it, e.g. AnimationEventHelper for sounds and the blocker)";
          }
      }
    });
  EXPECT_GT(events, 10);
}

TEST_F(AnimationContractTest, EveryDropZonesReactionEndsInTheEventItNeeds) {
  int reactions = 0;
  rules::Faults faults;
  for (auto& b : Built()) reactions += rules::ZoneReactions(b, faults);
  ExpectNone(faults);
  EXPECT_GE(reactions, 1);  // stage 1's mat at least
}

TEST_F(AnimationContractTest, AnAnimationThatBlocksInputReleasesItAndBadAnimationsBlock) {
  auto built = Built();
  rules::Faults faults;
  std::set<std::pair<const AnimatorController*, std::string>> bad;
  for (auto& b : built) rules::BadAnimations(b, bad, faults);
  for (auto& b : built) rules::BlockerReleases(b, bad, faults);
  ExpectNone(faults);
}

// Every Kuzaro, also one a stage places or varies, has the states his sequences play, each its own.
TEST_F(AnimationContractTest, KuzaroHasADistinctAnimationForEveryStateHisSequencesPlay) {
  int kuzaros = 0;
  for (auto& b : Built())
    Walk(b.root, [&](GameObject* g) {
      auto* k = g->GetComponent<KuzaroPrefabController>();
      if (!k) return;
      ++kuzaros;
      const std::string where = Where(b, g);
      ASSERT_TRUE(k->kuzaroAnimator && k->kuzaroAnimator->runtimeAnimatorController)
          << where << ": kuzaroAnimator is unset or has no controller";
      const AnimatorController& c = *k->kuzaroAnimator->runtimeAnimatorController;
      std::map<std::string, std::string> seen;  // fingerprint -> state
      for (const std::string& name : KuzaroPrefabController::StateNames()) {
        const AnimatorState* st = State(c, name);
        EXPECT_NE(st, nullptr) << where << ": Kuzaro's controller " << c.path << " has no state \"" << name
                               << "\", which his sequences play";
        if (!st) continue;
        EXPECT_GT(st->clip->length, 0) << where << ": Kuzaro's state \"" << name << "\" shows nothing (length 0)";
        std::string f = Fingerprint(*st->clip);
        EXPECT_FALSE(seen.count(f)) << where << ": Kuzaro's state \"" << name << "\" looks the same as \"" << seen[f]
                                    << "\"";
        seen[f] = name;
      }
    });
  EXPECT_GE(kuzaros, 2);  // the common one and stage 1's
  EXPECT_EQ(KuzaroPrefabController::StateNames().size(), 22u);
}

// Boku, the brother, the pointing cursor and the clear bar, wherever they are placed.
TEST_F(AnimationContractTest, TheOtherCharactersAndPartsHaveTheStatesTheirCodePlays) {
  std::set<std::string> found;
  auto has = [](const Ptr<Animator>& a, const std::string& state) {
    return a && a->runtimeAnimatorController && a->runtimeAnimatorController->FindState(state) >= 0;
  };
  for (auto& b : Built())
    Walk(b.root, [&](GameObject* g) {
      const std::string where = Where(b, g);
      if (auto* boku = g->GetComponent<BokuPrefabController>(); boku && boku->BokuHideAnimator) {
        found.insert("Boku");
        for (const char* s : {"Show", "CarpetShow", "FenceAway"})
          EXPECT_TRUE(has(boku->BokuHideAnimator, s)) << where << ": Boku's BokuHideAnimator has no state \"" << s << "\"";
      }
      if (auto* brother = g->GetComponent<BrotherPrefabController>()) {
        if (brother->brotherCrackerAnimator) {
          found.insert("Cracker");
          EXPECT_TRUE(has(brother->brotherCrackerAnimator, "Cracker"))
              << where << ": the brother's cracker animator has no state \"Cracker\"";
        }
        if (brother->brotherFireExtinguisherAnimator) {
          found.insert("FireExtinguisher");
          EXPECT_TRUE(has(brother->brotherFireExtinguisherAnimator, "FireExtinguisher"))
              << where << ": the brother's extinguisher animator has no state \"FireExtinguisher\"";
        }
      }
      if (auto* c = g->GetComponent<CursorAnimationController>()) {
        found.insert("Cursor");
        for (const char* s : {"RightTop", "RightBottom", "LeftBottom", "LeftTop"})
          EXPECT_TRUE(has(c->cursorAnimator, s)) << where << ": the cursor's animator has no state \"" << s << "\"";
      }
      if (auto* bar = g->GetComponent<StageClearBarController>()) {
        found.insert("ClearBar");
        auto* a = g->GetComponent<Animator>();
        ASSERT_TRUE(a && a->runtimeAnimatorController) << where << ": the clear bar has no animator";
        const AnimatorController& c = *a->runtimeAnimatorController;
        const AnimatorState& first = c.states[c.defaultState];
        ASSERT_FALSE(first.clip->events.empty()) << where << ": the clear bar's animation has no events";
        EXPECT_EQ(first.clip->events.back().op, "EndAnimation") << where << ": the clear bar's animation must end in EndAnimation";
        EXPECT_FALSE(first.loop) << where << ": the clear bar's animation loops";
        EXPECT_TRUE(bar->nextStageButton) << where << ": nextStageButton is unset";
        EXPECT_FALSE(bar->nextStageButton->activeSelf()) << where << ": the next-stage button shows before the bar";
      }
    });
  EXPECT_EQ(found, (std::set<std::string>{"Boku", "Cracker", "FireExtinguisher", "Cursor", "ClearBar"}));
}

// The shell's scenes play a state by name on an object's animator: the stage list's selected
// look "Show", the splash "Splash", the opening "Start", the ending "Ending".
TEST_F(AnimationContractTest, TheShellsAnimatorsHaveTheStatesTheirCodePlays) {
  std::set<std::string> found;
  auto expect = [&](const std::string& where, const char* field, const Ptr<GameObject>& object, const char* state) {
    found.insert(state);
    ASSERT_TRUE(object) << where << ": " << field << " is unset";
    auto* a = object->GetComponent<Animator>();
    ASSERT_TRUE(a && a->runtimeAnimatorController) << where << ": " << field << " (" << object->name() << ") has no animator";
    EXPECT_GE(a->runtimeAnimatorController->FindState(state), 0)
        << where << ": " << field << "'s controller " << a->runtimeAnimatorController->path << " has no state \"" << state
        << "\", which the code plays";
  };
  for (auto& b : Built())
    Walk(b.root, [&](GameObject* g) {
      const std::string where = Where(b, g);
      if (auto* c = g->GetComponent<TopStageSelectPrefabController>()) expect(where, "selectedImage", c->selectedImage, "Show");
      if (auto* c = g->GetComponent<StartSceneController>()) expect(where, "splashAnimation", c->splashAnimation, "Splash");
      if (auto* c = g->GetComponent<StartAnimation>()) expect(where, "opening", c->opening, "Start");
      if (auto* c = g->GetComponent<EndingSceneController>()) expect(where, "endingAnimation", c->endingAnimation, "Ending");
    });
  EXPECT_EQ(found, (std::set<std::string>{"Show", "Splash", "Start", "Ending"}));
}
