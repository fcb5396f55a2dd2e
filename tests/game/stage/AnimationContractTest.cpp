// What the game's animations promise the code, checked on every object template and on the
// stage scene:
// - every animation event reaches a component on the animator's object;
// - every drop zone's reaction (the state its "Action" = i + 1 enters) ends in the event the
//   zone needs: EndAnimationEvent(i), EndAnimationForEndFlg, or BadEnd on a bad-end zone; that
//   event releases the input blocker the drop switched on;
// - an animation that switches the blocker on (AnimationStart) switches it off again later, or
//   ends in a dialog that does; an item source's bad animation, which the player must wait a
//   second for, switches it on;
// - Kuzaro has a distinct animation for every state his sequences play; Boku, the brother, the
//   pointing cursor and the clear bar have the states their code plays (the bar's ends in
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
#include "game/stage/StageTestSupport.h"
#include "platform/anim/Animator.h"
#include "platform/core/Content.h"
#include "platform/core/Registry.h"

namespace fs = std::filesystem;
using namespace kz;

namespace {
const std::set<std::string> kZoneEnds = {"EndAnimationEvent", "EndAnimationForEndFlg", "BadEnd"};

class AnimationContractTest : public stagetest::StageTest {
 protected:
  AnimationContractTest() : StageTest(stagetest::GameAssets()) {}

  void SetUp() override {
    StageTest::SetUp();
    holder_ = GameObject::Create("Holder");
    holder_->SetActive(false);  // what is built under it stays asleep: only its configuration counts
  }

  // Every template of the game and the stage scene, built (not woken) under the holder.
  std::vector<std::pair<std::string, GameObject*>> Built() {
    std::vector<std::pair<std::string, GameObject*>> out;
    const fs::path res = fs::path(stagetest::GameAssets()) / "Resources";
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(res / "Prefabs"))
      if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
      std::string path = fs::relative(f, res).replace_extension("").string();
      GameObject* g = Instantiate(Resources::Load<Prefab>(path), holder_);
      EXPECT_NE(g, nullptr) << path;
      if (g) out.emplace_back(path, g);
    }
    // The stage scene, as one template whose root holds its objects.
    const fs::path scene = fs::path(stagetest::GameAssets()) / "Scenes" / "Stage.json";
    std::ifstream in(scene);
    auto stage = std::make_shared<Prefab>();
    stage->path = "Scenes/Stage";
    stage->file = scene.string();
    stage->root = {{"name", "Scene"}, {"children", nlohmann::json::parse(in)["objects"]}};
    if (GameObject* g = Content::InstantiatePrefab(*stage, holder_)) out.emplace_back("Scenes/Stage", g);
    return out;
  }

  static void Walk(GameObject* g, const std::function<void(GameObject*)>& visit) {
    visit(g);
    for (auto& c : g->children()) Walk(c.get(), visit);
  }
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
  static const AnimatorState* ActionState(const AnimatorController& c, int value) {
    for (auto& t : c.transitions) {
      if (t.from != AnimatorTransition::kAnyState && t.from != c.defaultState) continue;
      if (t.conditions.size() != 1) continue;
      const AnimatorCondition& k = t.conditions[0];
      if (k.param == "Action" && k.mode == ConditionMode::Equals && k.value == value) return &c.states[t.to];
    }
    return nullptr;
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

  GameObject* holder_ = nullptr;
};
}  // namespace

TEST_F(AnimationContractTest, EveryEventReachesAComponentOfItsAnimatorsObject) {
  int events = 0;
  for (auto& [file, root] : Built())
    Walk(root, [&, file = file](GameObject* g) {
      for (auto* a : g->GetComponents<Animator>()) {
        if (!a->runtimeAnimatorController) continue;
        for (auto& st : a->runtimeAnimatorController->states)
          for (auto& e : st.clip->events) {
            ++events;
            EXPECT_TRUE(Receives(g, e.op)) << file << ": " << g->HierarchyPath() << " state " << st.name << " calls "
                                           << e.op << ", which nothing on that object receives";
          }
      }
    });
  EXPECT_GT(events, 10);
}

TEST_F(AnimationContractTest, EveryDropZonesReactionEndsInTheEventItNeeds) {
  int reactions = 0;
  for (auto& [file, root] : Built())
    Walk(root, [&, file = file](GameObject* g) {
      for (auto* zone : g->GetComponents<DropController>()) {
        if (!zone->animator) continue;
        const std::string where = file + ": " + g->HierarchyPath();
        ASSERT_EQ(zone->animator->gameObject(), g) << where << ": the reaction's events would not reach the zone";
        ASSERT_TRUE(zone->animator->runtimeAnimatorController) << where;
        const AnimatorController& c = *zone->animator->runtimeAnimatorController;
        const AnimatorParameter* action = c.FindParameter("Action");
        ASSERT_TRUE(action && action->type == AnimatorParameter::Type::Int) << where << ": no int \"Action\"";
        for (size_t i = 0; i < zone->beforeItemIds.size(); ++i) {
          const AnimatorState* st = ActionState(c, int(i) + 1);
          ASSERT_NE(st, nullptr) << where << ": nothing plays for Action " << i + 1;
          ++reactions;
          bool ends = false;
          for (auto& e : st->clip->events) {
            if (!kZoneEnds.count(e.op)) continue;
            if (e.op == "EndAnimationEvent" && !(std::holds_alternative<int>(e.arg) && std::get<int>(e.arg) == int(i)))
              continue;
            if (e.op == "BadEnd" && !zone->stageForBadEnd) continue;
            ends = true;
          }
          EXPECT_TRUE(ends) << where << ": the reaction \"" << st->name << "\" of item " << zone->beforeItemIds[i]
                            << " does not end in EndAnimationEvent(" << i << "), EndAnimationForEndFlg or BadEnd";
          EXPECT_FALSE(st->loop && st->clip->events.empty()) << where;
        }
      }
    });
  EXPECT_GE(reactions, 1);  // stage 1's mat at least
}

TEST_F(AnimationContractTest, AnAnimationThatBlocksInputReleasesItAndBadAnimationsBlock) {
  std::set<const AnimatorController*> badAnimators;
  auto built = Built();
  for (auto& [file, root] : built)
    Walk(root, [&, file = file](GameObject* g) {
      for (auto* source : g->GetComponents<ItemGetController>()) {
        if (!source->badAnimator) continue;
        const std::string where = file + ": " + g->HierarchyPath();
        ASSERT_TRUE(source->badAnimator->runtimeAnimatorController) << where;
        const AnimatorState* st = State(*source->badAnimator->runtimeAnimatorController, "Action");
        ASSERT_NE(st, nullptr) << where << ": the bad animator has no state \"Action\"";
        bool blocks = !st->clip->events.empty() && st->clip->events.front().op == "AnimationStart" &&
                      st->clip->events.front().time == 0;
        EXPECT_TRUE(blocks) << where << ": the player waits a second for \"Action\"; it must begin with AnimationStart";
        badAnimators.insert(source->badAnimator->runtimeAnimatorController.get());
      }
    });
  for (auto& [file, root] : built)
    Walk(root, [&, file = file](GameObject* g) {
      for (auto* a : g->GetComponents<Animator>()) {
        if (!a->runtimeAnimatorController || badAnimators.count(a->runtimeAnimatorController.get())) continue;
        for (auto& st : a->runtimeAnimatorController->states) {
          bool on = false;
          for (auto& e : st.clip->events) {
            if (e.op == "AnimationStart") on = true;
            else if (e.op == "AnimationEnd" || kZoneEnds.count(e.op)) on = false;
          }
          EXPECT_FALSE(on) << file << ": " << g->HierarchyPath() << " state " << st.name
                           << " switches the blocker on and never off";
        }
      }
    });
}

TEST_F(AnimationContractTest, KuzaroHasADistinctAnimationForEveryStateHisSequencesPlay) {
  int kuzaros = 0;
  for (auto& [file, root] : Built()) {
    auto* k = root->GetComponent<KuzaroPrefabController>();
    if (!k) continue;
    ++kuzaros;
    ASSERT_TRUE(k->kuzaroAnimator && k->kuzaroAnimator->runtimeAnimatorController) << file;
    const AnimatorController& c = *k->kuzaroAnimator->runtimeAnimatorController;
    std::map<std::string, std::string> seen;  // fingerprint -> state
    for (const std::string& name : KuzaroPrefabController::StateNames()) {
      const AnimatorState* st = State(c, name);
      ASSERT_NE(st, nullptr) << file << ": no state " << name;
      EXPECT_GT(st->clip->length, 0) << file << ": " << name << " shows nothing";
      std::string f = Fingerprint(*st->clip);
      EXPECT_FALSE(seen.count(f)) << file << ": " << name << " looks the same as " << seen[f];
      seen[f] = name;
    }
  }
  EXPECT_GE(kuzaros, 2);  // the common one and stage 1's
  EXPECT_EQ(KuzaroPrefabController::StateNames().size(), 22u);
}

TEST_F(AnimationContractTest, TheOtherCharactersAndPartsHaveTheStatesTheirCodePlays) {
  std::set<std::string> found;
  auto has = [](const Ptr<Animator>& a, const std::string& state) {
    return a && a->runtimeAnimatorController && a->runtimeAnimatorController->FindState(state) >= 0;
  };
  for (auto& [file, root] : Built())
    Walk(root, [&, file = file](GameObject* g) {
      const std::string where = file + ": " + g->HierarchyPath();
      if (auto* b = g->GetComponent<BokuPrefabController>(); b && b->BokuHideAnimator) {
        found.insert("Boku");
        for (const char* s : {"Show", "CarpetShow", "FenceAway"}) EXPECT_TRUE(has(b->BokuHideAnimator, s)) << where << s;
      }
      if (auto* b = g->GetComponent<BrotherPrefabController>()) {
        if (b->brotherCrackerAnimator) found.insert("Cracker");
        if (b->brotherFireExtinguisherAnimator) found.insert("FireExtinguisher");
        if (b->brotherCrackerAnimator) {
          EXPECT_TRUE(has(b->brotherCrackerAnimator, "Cracker")) << where;
        }
        if (b->brotherFireExtinguisherAnimator) {
          EXPECT_TRUE(has(b->brotherFireExtinguisherAnimator, "FireExtinguisher")) << where;
        }
      }
      if (auto* c = g->GetComponent<CursorAnimationController>()) {
        found.insert("Cursor");
        for (const char* s : {"RightTop", "RightBottom", "LeftBottom", "LeftTop"})
          EXPECT_TRUE(has(c->cursorAnimator, s)) << where << s;
      }
      if (auto* bar = g->GetComponent<StageClearBarController>()) {
        found.insert("ClearBar");
        auto* a = g->GetComponent<Animator>();
        ASSERT_TRUE(a && a->runtimeAnimatorController) << where;
        const AnimatorController& c = *a->runtimeAnimatorController;
        const AnimatorState& first = c.states[c.defaultState];
        ASSERT_FALSE(first.clip->events.empty()) << where;
        EXPECT_EQ(first.clip->events.back().op, "EndAnimation") << where;
        EXPECT_FALSE(first.loop) << where;
        EXPECT_TRUE(bar->nextStageButton) << where;
        EXPECT_FALSE(bar->nextStageButton->activeSelf()) << where << ": the next-stage button shows before the bar";
      }
    });
  EXPECT_EQ(found, (std::set<std::string>{"Boku", "Cracker", "FireExtinguisher", "Cursor", "ClearBar"}));
}
