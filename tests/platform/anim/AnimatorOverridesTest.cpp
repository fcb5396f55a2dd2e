// Per-animator state overrides: a template instance gives one state an extra event, another clip
// or another speed without a copy of the controller; loading rejects entries that do not fit;
// code can change a state's speed while it plays.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AnimProbe.h"
#include "platform/anim/Animator.h"
#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

using namespace kz;
using kztest::AnimProbe;
using kztest::FiredEvent;
using nlohmann::json;

namespace {
// Builds each instance from a prefab made in memory, so a test only states its overrides as JSON
// and needs no file of its own. The Dancer template and the Dance controller still come from the
// fixtures.
class AnimatorOverridesTest : public kztest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AnimProbe::fired().clear();
  }
  // A Dancer instance with `overrides` in its "set" block.
  static Prefab DancerWith(const json& overrides) {
    Prefab p;
    p.path = "Test/DancerVariant";
    p.file = "DancerVariant.json";
    // nlohmann reads a braced list as an object when each element is a pair that starts with a
    // string, so this is {"template": ..., "set": {":Animator.overrides": ...}} and the extra
    // braces around the inner pair are needed.
    p.root = {{"template", "Animations/Templates/Dancer"}, {"set", {{":Animator.overrides", overrides}}}};
    return p;
  }
  GameObject* Spawn(const json& overrides) {
    Prefab p = DancerWith(overrides);
    GameObject* g = Content::InstantiatePrefab(p, nullptr);
    EXPECT_NE(g, nullptr);
    return g;
  }
  // Gives the load error's text, or an empty string when the load succeeds. The caller looks for a
  // non-empty fragment, so an accepted entry fails there too.
  static std::string LoadFault(const json& overrides) {
    Prefab p = DancerWith(overrides);
    try {
      Content::InstantiatePrefab(p, nullptr);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
  static const AnimatorState& State(const AnimatorController& c, const std::string& name) {
    return c.states[c.FindState(name)];
  }
};
}  // namespace

// A frame is 1/60 s, so 0.25 s falls on frame 15 and 0.5 s on frame 30. The clip has one event of
// its own and the override adds two: the animator's copy holds 3 while the shared clip keeps 1.
// Events due at the same time fire with the clip's own before the added one.
TEST_F(AnimatorOverridesTest, AnExtraEventFiresInItsStateAndTheSharedControllerStaysAsItIs) {
  GameObject* g = Spawn(json::parse(R"([{"state": "React1", "events": [{"time": 0.25, "op": "AnimMark", "arg": "extra"},
                                                                       {"time": 0.5, "op": "AnimTick"}]}])"));
  auto* a = g->GetComponent<Animator>();
  a->Play("React1");
  Engine::RunFrames(60);
  EXPECT_EQ(AnimProbe::fired(), (std::vector<FiredEvent>{
                                    {"AnimMark", "extra", 15, "React1"},
                                    {"AnimMark", "react1-end", 30, "React1"},  // the clip's own first
                                    {"AnimTick", "", 30, "React1"},
                                }));
  auto shared = Resources::Load<AnimatorController>("Animations/Test/Dance");
  EXPECT_EQ(State(*shared, "React1").clip->events.size(), 1u);
  EXPECT_EQ(a->sourceController(), shared);
  EXPECT_NE(a->runtimeAnimatorController, shared) << "the animator plays its own copy";
  EXPECT_EQ(State(*a->runtimeAnimatorController, "React1").clip->events.size(), 3u);
  EXPECT_EQ(State(*a->runtimeAnimatorController, "Spin").clip, State(*shared, "Spin").clip) << "the rest is shared";
}

TEST_F(AnimatorOverridesTest, AReplacedClipAndSpeedChangeOnlyTheirState) {
  GameObject* g = Spawn(json::parse(R"([{"state": "React2", "clip": "Animations/Clips/Hit"},
                                        {"state": "React1", "speed": 2}])"));
  auto* a = g->GetComponent<Animator>();
  auto hit = Resources::Load<AnimationClip>("Animations/Clips/Hit");
  EXPECT_EQ(State(*a->runtimeAnimatorController, "React2").clip, hit);
  EXPECT_FLOAT_EQ(State(*a->runtimeAnimatorController, "React1").speed, 2.f);
  a->Play("React1");
  Engine::RunFrames(20);
  // Twice as fast: the clip's end event comes at 0.25 s.
  EXPECT_EQ(AnimProbe::fired(), (std::vector<FiredEvent>{{"AnimMark", "react1-end", 15, "React1"}}));
}

TEST_F(AnimatorOverridesTest, EntriesThatDoNotFitAreRejectedAtLoad) {
  struct Case {
    const char* overrides;
    const char* fault;
  };
  const std::vector<Case> cases = {
      {R"([{"state": "Nope", "speed": 2}])", "no state \"Nope\""},
      {R"([{"state": "React1", "events": [{"time": 0.9, "op": "AnimTick"}]}])", "past the end of state \"React1\""},
      {R"([{"state": "React1", "events": [{"time": 0.1, "op": "NoSuchOperation"}]}])", "not an operation"},
      {R"([{"state": "React1", "events": [{"time": 0.1, "op": "AnimHit", "arg": "text"}]}])", "takes the event's argument"},
      {R"([{"state": "React1", "speed": 0}])", "must be above 0"},
      {R"([{"state": "React1", "colour": 1}])", "unknown key \"colour\""},
      {R"([{"speed": 1}])", "needs \"state\""},
      {R"({"state": "React1"})", "must be a list"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.overrides);
    std::string fault = LoadFault(json::parse(c.overrides));
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    // The prefab's file name must be in the message, since the fault lies in the instance's
    // overrides and not in the template it is built on.
    EXPECT_NE(fault.find("DancerVariant.json"), std::string::npos) << "names the file: " << fault;
  }
}

// 6 frames at normal speed leave 0.4 s of the 0.5 s clip. At half speed that takes 0.8 s, or 48
// frames, so the end event lands on frame 6 + 48 = 54. Starting the state over would put it at 66.
TEST_F(AnimatorOverridesTest, AStateSpeedSetWhileItPlaysGoesOnFromWhereItIs) {
  GameObject* g = Spawn(json::array());
  auto* a = g->GetComponent<Animator>();
  a->Play("React1");
  Engine::RunFrames(6);  // 0.1 s in
  a->SetStateSpeed("React1", 0.5f);
  EXPECT_EQ(a->currentState(), "React1");
  EXPECT_NEAR(a->stateTime(), 0.1, 1e-4);
  Engine::RunFrames(60);
  // The remaining 0.4 s of clip take 0.8 s.
  EXPECT_EQ(AnimProbe::fired(), (std::vector<FiredEvent>{{"AnimMark", "react1-end", 54, "React1"}}));
  // Speed 0 is answered with a log line here, where an override entry with speed 0 is answered
  // with a load error.
  a->SetStateSpeed("React1", 0);
  EXPECT_TRUE(log.Contains("SetStateSpeed"));
}

TEST_F(AnimatorOverridesTest, AnotherControllerPutInTheFieldTakesTheOverridesToo) {
  GameObject* g = Spawn(json::parse(R"([{"state": "React1", "speed": 4}])"));
  auto* a = g->GetComponent<Animator>();
  // A separate object with the same content, so that the pointer check below can tell it from the
  // controller the template loaded.
  auto fresh = std::make_shared<AnimatorController>(*Resources::Load<AnimatorController>("Animations/Test/Dance"));
  a->runtimeAnimatorController = fresh;
  a->Play("React1");
  // sourceController gives the controller that was put in, while runtimeAnimatorController is read
  // for the version with the overrides applied.
  EXPECT_EQ(a->sourceController(), fresh);
  EXPECT_FLOAT_EQ(State(*a->runtimeAnimatorController, "React1").speed, 4.f);
  EXPECT_EQ(a->currentState(), "React1");
}

TEST_F(AnimatorOverridesTest, TheFieldWritesBackWhatItRead) {
  const TypeInfo* type = Registry::Find("Animator");
  ASSERT_NE(type, nullptr);
  const FieldInfo* f = type->FindField("overrides");
  ASSERT_NE(f, nullptr);
  GameObject* g = Spawn(json::parse(R"([{"state": "React1", "speed": 2, "events": [{"time": 0.25, "op": "AnimHit", "arg": 3}]}])"));
  // json compares numbers by value, so 2 and 2.0 count as equal, and the order of keys in an
  // object does not matter.
  EXPECT_EQ(f->write(g->GetComponent<Animator>()),
            json::parse(R"([{"state": "React1", "speed": 2.0, "events": [{"time": 0.25, "op": "AnimHit", "arg": 3}]}])"));
}
