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
//   the pointing cursor and the clear bar have the states their code plays (the bar's ends in
//   EndAnimation).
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
#include "game/stage/CursorAnimationController.h"
#include "game/stage/DropController.h"
#include "game/stage/ItemGetController.h"
#include "game/stage/StageClearBarController.h"
#include "game/stage/BuiltContent.h"
#include "game/stage/StageTestSupport.h"
#include "platform/anim/Animator.h"
#include "platform/core/Content.h"
#include "platform/core/Registry.h"

using namespace kz;
using builtcontent::Walk;
using builtcontent::Where;

namespace {
const std::set<std::string> kZoneEnds = {"EndAnimationEvent", "EndAnimationForEndFlg", "BadEnd"};

// Animation events that end a blocking sequence: the blocker's own switch, the zones' end events,
// and the operations that show a result dialog (which switches the blocker off). By the game's
// naming, an operation that ends a sequence is called End...; a stage whose animation ends in
// such an operation of its own is taken at its word.
bool Releases(const std::string& op) {
  static const std::set<std::string> ops = {"AnimationEnd",      "EndAnimationEvent",   "EndAnimationForEndFlg",
                                            "BadEnd",            "ShowGameOver",        "OnClickGameOver",
                                            "ShowGameClearDialog", "ShowGameOverDialog"};
  return ops.count(op) || op.rfind("End", 0) == 0;
}

// Where a state leaves the blocker: +1 switched on (its last blocker event is AnimationStart),
// -1 switched off, 0 untouched.
int BlockerAfter(const AnimatorState& st) {
  int after = 0;
  for (auto& e : st.clip->events) {
    if (e.op == "AnimationStart") after = 1;
    else if (Releases(e.op)) after = -1;
  }
  return after;
}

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
  // The state that "Action" = value enters from the default state (or from any state).
  static int ActionState(const AnimatorController& c, int value) {
    for (auto& t : c.transitions) {
      if (t.from != AnimatorTransition::kAnyState && t.from != c.defaultState) continue;
      for (const AnimatorCondition& k : t.conditions)
        if (k.param == "Action" && k.mode == ConditionMode::Equals && k.value == value) return t.to;
    }
    return -1;
  }
  // The states play goes through from `from` on by itself: `from`, then each state an exit-time
  // transition takes it to, in order, until a state has none (or one repeats).
  static std::vector<int> ChainFrom(const AnimatorController& c, int from) {
    std::vector<int> chain;
    for (int s = from; s >= 0 && std::find(chain.begin(), chain.end(), s) == chain.end();) {
      chain.push_back(s);
      int next = -1;
      for (auto& t : c.transitions)
        if (t.exitTime && t.conditions.empty() && (t.from == s || (t.from == AnimatorTransition::kAnyState && t.to != s))) {
          next = t.to;
          break;
        }
      if (c.states[s].loop) break;  // a looping state is left only by a condition
      s = next;
    }
    return chain;
  }
  // The states reachable from `from` by any transition (exit time or conditions), `from` included.
  static std::set<int> Reachable(const AnimatorController& c, int from) {
    std::set<int> seen = {from};
    std::vector<int> todo = {from};
    while (!todo.empty()) {
      int s = todo.back();
      todo.pop_back();
      for (auto& t : c.transitions)
        if ((t.from == s || t.from == AnimatorTransition::kAnyState) && seen.insert(t.to).second) todo.push_back(t.to);
    }
    return seen;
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
  static std::string ClipName(const AnimatorState& st) { return st.clip->path.empty() ? "its inline clip" : st.clip->path; }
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
            EXPECT_TRUE(Receives(g, e.op)) << Where(b, g) << ": state \"" << st.name << "\" (" << ClipName(st)
                                           << ") calls " << e.op << " at " << e.time
                                           << " s, which no component on that object receives (add the component "
                                              "that has it, e.g. AnimationEventHelper for sounds and the blocker)";
          }
      }
    });
  EXPECT_GT(events, 10);
}

// A zone whose type is DropController itself must have a reaction per accepted item; a subclass
// may handle an item in code instead, but where its animator has a reaction, the same rule holds.
TEST_F(AnimationContractTest, EveryDropZonesReactionEndsInTheEventItNeeds) {
  int reactions = 0;
  for (auto& b : Built())
    Walk(b.root, [&](GameObject* g) {
      for (auto* zone : g->GetComponents<DropController>()) {
        if (!zone->animator) continue;
        const bool plain = zone->type() && zone->type()->name == "DropController";
        const std::string where = Where(b, g) + " (" + (zone->type() ? zone->type()->name : "?") + ")";
        ASSERT_EQ(zone->animator->gameObject(), g)
            << where << ": its animator is on " << zone->animator->gameObject()->HierarchyPath()
            << "; the reaction's end events would not reach the zone: put the zone's animator on the zone's object";
        ASSERT_TRUE(zone->animator->runtimeAnimatorController) << where << ": its animator has no controller";
        const AnimatorController& c = *zone->animator->runtimeAnimatorController;
        const AnimatorParameter* action = c.FindParameter("Action");
        if (!action && !plain) continue;
        ASSERT_TRUE(action && action->type == AnimatorParameter::Type::Int)
            << where << ": its controller " << c.path << " has no int parameter \"Action\"";
        for (size_t i = 0; i < zone->beforeItemIds.size(); ++i) {
          const int entered = ActionState(c, int(i) + 1);
          if (entered < 0 && !plain) continue;
          ASSERT_GE(entered, 0) << where << ": nothing in " << c.path << " plays for Action " << i + 1 << " (item "
                                << zone->beforeItemIds[i] << "): add a transition from the default state or \"*\"";
          ++reactions;
          bool ends = false;
          std::string path;
          for (int s : ChainFrom(c, entered)) {
            const AnimatorState& st = c.states[s];
            path += (path.empty() ? "\"" : " -> \"") + st.name + "\"";
            for (auto& e : st.clip->events) {
              if (!kZoneEnds.count(e.op)) continue;
              if (e.op == "EndAnimationEvent" && !(std::holds_alternative<int>(e.arg) && std::get<int>(e.arg) == int(i)))
                continue;
              if (e.op == "BadEnd" && !zone->stageForBadEnd) continue;
              ends = true;
            }
          }
          EXPECT_TRUE(ends) << where << ": the reaction to item " << zone->beforeItemIds[i] << " (" << path
                            << ") never calls EndAnimationEvent(" << i << "), EndAnimationForEndFlg"
                            << (zone->stageForBadEnd ? " or BadEnd" : " (BadEnd counts only with stageForBadEnd)")
                            << ": the input blocker would stay on";
        }
      }
    });
  EXPECT_GE(reactions, 1);  // stage 1's mat at least
}

// What switches the blocker on must have a way to switch it off: the state's own later events, or
// a state it goes on to (by exit time or by a condition the code sets). An item source's bad
// animation "Action" is the exception: the game-over dialog a second later switches it off, and
// it must switch the blocker on at its very start, since the player waits for it.
TEST_F(AnimationContractTest, AnAnimationThatBlocksInputReleasesItAndBadAnimationsBlock) {
  std::set<std::pair<const AnimatorController*, std::string>> badActions;
  auto built = Built();
  for (auto& b : built)
    Walk(b.root, [&](GameObject* g) {
      for (auto* source : g->GetComponents<ItemGetController>()) {
        if (!source->badAnimator) continue;
        const std::string where = Where(b, g);
        ASSERT_TRUE(source->badAnimator->runtimeAnimatorController)
            << where << ": the bad animator on " << source->badAnimator->gameObject()->HierarchyPath()
            << " has no controller";
        const AnimatorController& c = *source->badAnimator->runtimeAnimatorController;
        const AnimatorState* st = State(c, "Action");
        ASSERT_NE(st, nullptr) << where << ": the bad animator's controller " << c.path << " has no state \"Action\"";
        bool blocks = !st->clip->events.empty() && st->clip->events.front().op == "AnimationStart" &&
                      st->clip->events.front().time == 0;
        EXPECT_TRUE(blocks) << where << ": the bad animation \"Action\" (" << ClipName(*st)
                            << ") must begin with AnimationStart at 0 s: the player waits a second for it"
                            << (st->clip->events.empty() ? std::string(" (it has no events)")
                                                         : " (its first event is " + st->clip->events.front().op + ")");
        badActions.insert({&c, "Action"});
      }
    });
  for (auto& b : built)
    Walk(b.root, [&](GameObject* g) {
      for (auto* a : g->GetComponents<Animator>()) {
        if (!a->runtimeAnimatorController) continue;
        const AnimatorController& c = *a->runtimeAnimatorController;
        for (size_t s = 0; s < c.states.size(); ++s) {
          const AnimatorState& st = c.states[s];
          if (BlockerAfter(st) <= 0 || badActions.count({&c, st.name})) continue;
          bool off = false;
          for (int t : Reachable(c, int(s)))
            if (BlockerAfter(c.states[t]) < 0) off = true;
          EXPECT_TRUE(off) << Where(b, g) << ": state \"" << st.name << "\" (" << ClipName(st)
                           << ") switches the blocker on (AnimationStart) and neither it nor a state it leads to "
                              "switches it off: end it in AnimationEnd, a zone's end event or an End... operation"
                           << (int(s) == c.defaultState ? "; it is the default state, so it plays whenever the object is shown"
                                                        : "");
        }
      }
    });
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
