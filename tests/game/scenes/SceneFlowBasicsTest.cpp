/*
 * Exercises the building blocks of the scene layer one at a time: the component lifecycle, loading
 * the boot scene on demand, queued loads and unloads, callback forwarding, tween argument tables
 * and the camera viewport sums. Tests build bare objects or bring in scenes with LoadNow, advance
 * frames by hand with Engine::Tick, and then compare what was recorded. Call lists, scene names
 * and trace lines are compared as whole vectors, so order and repeats count as much as content.
 */
#include <gtest/gtest.h>

#include <variant>

#include "game/scenes/BaseSceneBehaviour.h"
#include "game/scenes/BootstrapSceneController.h"
#include "game/scenes/CameraViewport.h"
#include "game/scenes/LoadSceneHelper.h"
#include "game/scenes/SceneObjectHelper.h"
#include "game/scenes/TweenHelper.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"
#include "game/ShellTestSupport.h"

using namespace kz;

namespace {
class SceneBasicsTest : public shelltest::ShellTest {
 protected:
  SceneBasicsTest() : ShellTest(shelltest::Fixtures()) {}
};

// Shared by all Probe objects and kept between tests, so it has to be cleared before a Probe is
// created.
std::vector<std::string> gCalls;
class Probe : public BaseSceneBehaviour {
 public:
  void Init() override { gCalls.push_back("Init"); }
  void NotifyDestroy() override { gCalls.push_back("NotifyDestroy"); }

 protected:
  void StartView() override { gCalls.push_back("StartView"); }
  // Records the first update only, so the expected list does not depend on how many frames are
  // ticked.
  void UpateView() override {
    if (!updated_) gCalls.push_back("UpateView");
    updated_ = true;
  }

 private:
  bool updated_ = false;
};
}  // namespace

TEST_F(SceneBasicsTest, BaseMapsTheLifecycleOntoItsFourOperations) {
  gCalls.clear();
  GameObject* g = GameObject::Create("Probe");
  g->AddComponent<Probe>();
  // Init has already run inside AddComponent, with no frame ticked; StartView and UpateView wait
  // for the first tick.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"Init"}));
  Engine::Tick();
  Object::Destroy(g);
  Engine::Tick();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"Init", "StartView", "UpateView", "NotifyDestroy"}));
}

TEST_F(SceneBasicsTest, ASceneOpenedWithoutTheBootSceneLoadsItOnceBesideIt) {
  ASSERT_NE(SceneManager::LoadNow("Lonely"), nullptr);  // two components check in the same frame
  Engine::Tick();
  Engine::Tick();
  // The exact two-name list shows that both checks together led to one load. Bootstrap comes
  // second because it was loaded after Lonely.
  EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"Lonely", "Bootstrap"}));
}

TEST_F(SceneBasicsTest, WithTheBootSceneLoadedTheCheckLoadsNothing) {
  ASSERT_NE(SceneManager::LoadNow("Bootstrap"), nullptr);
  ASSERT_NE(SceneManager::LoadNow("Lonely"), nullptr);
  Engine::Tick();
  // The names follow load order, so Bootstrap is first here; a needless load by the check would
  // show up as a third name.
  EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"Bootstrap", "Lonely"}));
}

TEST_F(SceneBasicsTest, LoadAndUnloadIssuedInOneFrameBothProceedInOrder) {
  ASSERT_NE(SceneManager::LoadNow("Bootstrap"), nullptr);
  ASSERT_NE(SceneManager::LoadNow("Lonely"), nullptr);
  // Created after the two LoadNow calls, so the list below holds only the lines of the queued
  // unload and load.
  shelltest::TraceRecorder trace;
  LoadSceneHelper::UnLoad("Lonely");
  LoadSceneHelper::Load("Lonely");
  EXPECT_TRUE(LoadSceneHelper::IsLoadedScene("Lonely"));  // nothing happens before the next frame
  Engine::Tick();
  // Lonely is present again after a single tick, so the queued unload and load both finished
  // within that frame. In the opposite order the scene would have ended up unloaded.
  EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"Bootstrap", "Lonely"}));
  EXPECT_EQ(trace.Of("scene"), (std::vector<std::string>{"unload Lonely", "unloaded Lonely", "load Lonely",
                                                         "loaded Lonely"}));
}

TEST_F(SceneBasicsTest, SceneObjectHelperForwardsEnableDisableAndDestroy) {
  std::vector<std::string> seen;
  GameObject* g = GameObject::Create("Helper");
  auto* h = g->AddComponent<SceneObjectHelper>();
  // The callbacks are assigned after AddComponent, so the enabling that comes with adding the
  // component is not recorded.
  h->ActiveCallback = [&] { seen.push_back("active"); };
  h->DisableCallback = [&] { seen.push_back("disable"); };
  h->DestoryCallback = [&] { seen.push_back("destroy"); };
  g->SetActive(false);
  g->SetActive(true);
  Object::Destroy(g);
  Engine::Tick();
  // The second "disable" comes from the destruction: an object that is still active is disabled
  // first and destroyed afterwards.
  EXPECT_EQ(seen, (std::vector<std::string>{"disable", "active", "disable", "destroy"}));
}

TEST_F(SceneBasicsTest, SceneObjectHelperWithoutCallbacksIsQuiet) {
  GameObject* g = GameObject::Create("Helper");
  g->AddComponent<SceneObjectHelper>();
  g->SetActive(false);
  Object::Destroy(g);
  Engine::Tick();
  EXPECT_EQ(Find("Helper"), nullptr);
}

TEST_F(SceneBasicsTest, MoveToHashCarriesTheCompletionKeysOnlyWhenGiven) {
  GameObject* target = GameObject::Create("Caller");
  auto full = TweenHelper::MoveToHash({-1080, 0, 0}, 0.8f, "AfterMoveToCallBack", target, true, 0);
  // Six keys are present in either case (x, y, z, time, isLocal, delay); the completion method and
  // its target make eight.
  EXPECT_EQ(full.size(), 8u);
  // std::get throws when the variant holds another type, so these lines check the stored type as
  // well as the value. The delay, passed as the integer 0, must arrive as a float.
  EXPECT_EQ(std::get<float>(full.at("time")), 0.8f);
  EXPECT_EQ(std::get<float>(full.at("x")), -1080.f);
  EXPECT_EQ(std::get<float>(full.at("y")), 0.f);
  EXPECT_EQ(std::get<float>(full.at("z")), 0.f);
  EXPECT_EQ(std::get<bool>(full.at("isLocal")), true);
  EXPECT_EQ(std::get<float>(full.at("delay")), 0.f);
  EXPECT_EQ(std::get<std::string>(full.at("oncomplete")), "AfterMoveToCallBack");
  EXPECT_EQ(std::get<GameObject*>(full.at("oncompletetarget")), target);

  // An empty method name together with a null target leaves out both completion keys instead of
  // storing empty values.
  auto bare = TweenHelper::MoveToHash({0, 0, 0}, 3, "", nullptr, true, 0);
  EXPECT_EQ(bare.size(), 6u);
  EXPECT_FALSE(bare.count("oncomplete"));
  EXPECT_FALSE(bare.count("oncompletetarget"));
}

TEST_F(SceneBasicsTest, RotateToHashHasItsSevenKeys) {
  auto h = TweenHelper::RotateToHash({0, 0, 90}, 1, true, "linear", 0.5f);
  // The size check catches an added or dropped key, since only three of the seven are read back.
  EXPECT_EQ(h.size(), 7u);
  EXPECT_EQ(std::get<std::string>(h.at("easeType")), "linear");
  EXPECT_EQ(std::get<float>(h.at("z")), 90.f);
  EXPECT_EQ(std::get<float>(h.at("delay")), 0.5f);
}

// w and h are the screen size in pixels, while expected is a viewport in fractions of the screen.
struct ViewportCase {
  int w, h;
  Rect expected;
};

TEST_F(SceneBasicsTest, CameraViewportTable) {
  const Rect start{0, 0, 1, 1};
  // The layout is 640/1136 = 0.5634 wide per unit of height. At 1536x2048 the screen ratio is
  // 0.75, so the width shrinks to 0.5634/0.75 = 0.751, rounded to 0.75, and x centres it at 0.12.
  // At 1080x2340 the ratio is 0.4615, so the height shrinks to 0.4615/0.5634 = 0.819, rounded to
  // 0.82, with y at 0.09.
  const std::vector<ViewportCase> cases = {
      {640, 1136, {0, 0, 1, 1}},         // the layout's own proportions: unchanged
      {1080, 1920, {0, 0.0f, 1, 1.0f}},  // taller by a hair: r = 0.99844 rounds away
      {1536, 2048, {0.12f, 0, 0.75f, 1}},
      {1080, 2340, {0, 0.09f, 1, 0.82f}},
  };
  for (auto& c : cases) {
    Rect v = CameraAspectComponents::Viewport(640, 1136, float(c.w), float(c.h), start);
    EXPECT_EQ(v, c.expected) << c.w << "x" << c.h << " gave " << v.x << "," << v.y << "," << v.width << ","
                             << v.height;
  }
}

TEST_F(SceneBasicsTest, RoundingSendsHalvesToTheEvenNeighbour) {
  // 0.125 and 0.375 have exact binary forms, so both are true ties at two decimals. Rounding
  // halves upwards would give 0.13 for the first one.
  EXPECT_EQ(CameraAspectComponents::R(0.125f), 0.12f);  // exactly representable half: down to even
  EXPECT_EQ(CameraAspectComponents::R(0.375f), 0.38f);  // up to even
  EXPECT_EQ(CameraAspectComponents::R(0.99844f), 1.0f);
  EXPECT_EQ(CameraAspectComponents::R(0.0f), 0.0f);
}

TEST_F(SceneBasicsTest, CameraComponentSetsTheViewportOnceAndRemovesItself) {
  // The size must be set before the component is added, because the viewport is checked right
  // after AddComponent with no tick between.
  Screen::SetSize(1536, 2048);
  GameObject* cam = GameObject::Create("Main Camera");
  auto* camera = cam->AddComponent<Camera>();
  cam->AddComponent<CameraAspectComponents>();
  EXPECT_EQ(camera->rect, (Rect{0.12f, 0, 0.75f, 1}));
  Engine::Tick();
  EXPECT_EQ(cam->GetComponent<CameraAspectComponents>(), nullptr);
}

TEST_F(SceneBasicsTest, RetryUnloadsAndReloadsTheStageWhileTheBootControllerStays) {
  ASSERT_NE(SceneManager::LoadNow("Bootstrap"), nullptr);
  ASSERT_NE(SceneManager::LoadNow("Stage"), nullptr);
  auto* boot = Find("BootMarker")->AddComponent<BootstrapSceneController>();
  // Lets the new controller go through its first frame before recording starts, so that whatever
  // it does there stays out of the trace.
  Engine::Tick();
  shelltest::TraceRecorder trace;
  boot->ReloadStageScene();
  Engine::Tick();
  EXPECT_EQ(trace.Of("scene"),
            (std::vector<std::string>{"unload Stage", "unloaded Stage", "load Stage", "loaded Stage"}));
  ASSERT_NE(Find("BootMarker"), nullptr);
  // Comparing the pointer shows that the same controller instance survived, not a new one on a
  // reloaded object.
  EXPECT_EQ(Find("BootMarker")->GetComponent<BootstrapSceneController>(), boot);
}
