/*
 * Loads controller and clip files from the test fixtures and checks both what the reader builds
 * and how it refuses. A good file is checked field by field after Resources::Load. A broken one is
 * read in two ways: Animation::ReadController throws a ContentError that names the file and the
 * place, while Resources::Load logs the same words and returns an empty pointer. The last test
 * follows one such fault through a template, which Content::Validate refuses but Instantiate still
 * spawns.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Content.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

using namespace kz;

namespace {
class AnimatorControllerTest : public kztest::EngineTest {};
}  // namespace

TEST_F(AnimatorControllerTest, ReadsStatesClipsAndTransitions) {
  auto c = Resources::Load<AnimatorController>("Animations/Test/Dance");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->path, "Animations/Test/Dance");
  ASSERT_EQ(c->states.size(), 8u);
  // defaultState and FindState's result are indices into states, not pointers or names.
  EXPECT_EQ(c->states[c->defaultState].name, "Idle");
  // Two states naming one clip file share it.
  const AnimatorState& hit = c->states[c->FindState("Hit")];
  const AnimatorState& again = c->states[c->FindState("HitAgain")];
  EXPECT_EQ(hit.clip, again.clip);
  EXPECT_EQ(hit.clip->path, "Animations/Clips/Hit");
  EXPECT_FLOAT_EQ(again.speed, 2);
  // Events are kept in time order whatever the file's order.
  std::vector<std::pair<float, std::string>> events;
  for (auto& e : hit.clip->events) events.emplace_back(e.time, e.op);
  EXPECT_EQ(events, (std::vector<std::pair<float, std::string>>{{0.f, "AnimMark"}, {0.5f, "AnimHit"}, {1.f, "AnimMark"}}));
  // Index 1 is the middle event after sorting, at 0.5 s. std::get throws if the argument was kept
  // as another type than int, so this checks the type along with the value.
  EXPECT_EQ(std::get<int>(hit.clip->events[1].arg), 7);
  // An inline clip's own "loop", and a state without a clip that holds still.
  EXPECT_TRUE(c->states[c->FindState("Spin")].loop);
  // A state that names no clip still gets one, of length 0, so clip can be followed here without a
  // null check.
  EXPECT_FLOAT_EQ(c->states[c->FindState("Done")].clip->length, 0);
  ASSERT_EQ(c->transitions.size(), 6u);
  EXPECT_EQ(c->transitions[1].from, AnimatorTransition::kAnyState);
  EXPECT_TRUE(c->transitions[2].exitTime);
  ASSERT_NE(c->FindParameter("Ready"), nullptr);
  EXPECT_EQ(c->FindParameter("Ready")->type, AnimatorParameter::Type::Bool);
}

TEST_F(AnimatorControllerTest, BrokenControllersAreReportedWithTheirFileAndTheFault) {
  struct Row {
    const char* name;  // under Animations/Broken
    std::vector<std::string> fragments;
  };
  const Row rows[] = {
      {"UnknownState", {"transitions[0]", "unknown state \"Wlak\""}},
      {"BadProperty", {"states[0].clip.tracks[0]", "bad track property \"rotation\""}},
      {"BadKey", {"states[0].clip.tracks[0].keys[1]", "bad \"pos\" value 3"}},
      {"KeyOutsideClip", {"keys[1]", "outside the clip"}},
      {"UnknownParam", {"transitions[0].conditions[0]", "unknown parameter \"Acton\""}},
      {"BadMode", {"mode \"equals\" does not fit the bool parameter \"On\""}},
      {"UnknownOp", {"events[0]", "\"AnimHitt\" is not an operation of any component type"}},
      {"EndlessTransition", {"transitions[0]", "needs conditions or \"exitTime\""}},
      {"UnknownKey", {"states[0].clip", "unknown key \"looping\""}},
      {"MissingClip", {"states[0]", "missing clip \"Animations/Clips/Nowhere\""}},
      {"BadClipFile", {"states[1]", "BrokenClip.json", "tracks[0].keys[1]", "true or false"}},
      {"NotJson", {"not valid JSON"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string path = std::string("Animations/Broken/") + r.name;
    std::string message;
    try {
      // Must throw. If it returns, there is no message to compare, so the row is failed and the
      // loop goes on to the next one instead of ending the test.
      Animation::ReadController(path);
      ADD_FAILURE() << "no error";
      continue;
    } catch (const ContentError& e) {
      message = e.what();
    }
    EXPECT_NE(message.find(std::string(r.name) + ".json"), std::string::npos) << message;
    for (auto& f : r.fragments) EXPECT_NE(message.find(f), std::string::npos) << message;
    // As a resource it is logged with the same words and yields nothing.
    log.Clear();
    // The log was emptied just before, so a match below can only come from this load and not from
    // the read above or an earlier row.
    EXPECT_FALSE(Resources::Load<AnimatorController>(path));
    EXPECT_TRUE(log.Contains(message)) << ::testing::PrintToString(log.Lines());
  }
}

TEST_F(AnimatorControllerTest, ATemplateWithABrokenControllerFailsValidationNamingBothFiles) {
  std::string file = std::string(KUZARO_TEST_FIXTURES) + "/platform/assets/Resources/Animations/Templates/BrokenDancer.json";
  try {
    // The exception names the template and the controller's resource path; the exact fault inside
    // the controller file goes to the log, which is checked after the catch.
    Content::Validate(file);
    FAIL() << "no error";
  } catch (const ContentError& e) {
    std::string m = e.what();
    EXPECT_NE(m.find("BrokenDancer.json"), std::string::npos) << m;
    EXPECT_NE(m.find("Animations/Broken/UnknownState"), std::string::npos) << m;
  }
  EXPECT_TRUE(log.Contains("UnknownState.json: transitions[0]: unknown state \"Wlak\""));
  // While playing, the object still comes, without its animation, and the log names what is missing.
  GameObject* g = Instantiate(Resources::Load<Prefab>("Animations/Templates/BrokenDancer"));
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(log.Contains("missing or unreadable resource \"Animations/Broken/UnknownState\"; left empty"))
      << ::testing::PrintToString(log.Lines());
  Engine::RunFrames(2);  // an animator without a controller just stands still
}
