// Object templates (assets/Resources/Prefabs/...). Input: stage 2's template. It is checked as
// the content tests check it, then the boot and stage scenes open the stage as the stage list
// does, it plays for a second, and every button of the stage's rooms is tapped once. A fault in
// the template may only be refused (ContentError from the check, a logged null from loading).
#include <vector>

#include "game/defs/SaveKeyConsts.h"
#include "platform/core/Content.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/ui/Finger.h"
#include "platform/ui/UI.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
constexpr const char* kTemplate = "Resources/Prefabs/Stages/Stage02.json";
bool Under(kz::GameObject* g, kz::GameObject* root) {
  for (; g; g = g->parent())
    if (g == root) return true;
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (fuzz::Quiet(), true);
  (void)once;
  static const fuzz::Overlay overlay({kTemplate}, {"Start", "Top", "Ending"});
  overlay.Write(kTemplate, fuzz::AsText(data, size));
  fuzz::FreshData();
  kz::Engine::Reset();
  kz::Application::SetSystemLanguage("en");
  try {
    kz::Content::Validate((overlay.dir() / kTemplate).string());
  } catch (const kz::ContentError&) {
  }
  kz::SaveStore::Save(SaveKeyConsts::StageId, 2);
  kz::SaveStore::Save(SaveKeyConsts::ClearStageId, 1);
  kz::SaveStore::Save(SaveKeyConsts::CheckOpening, true);
  kz::SceneManager::LoadNow("Bootstrap");
  kz::SceneManager::LoadNow("Stage");
  kz::Engine::RunFrames(60);
  if (kz::GameObject* root = kz::Find("Stage/StageSceneController/StageView/StageRoot")) {
    std::vector<kz::Ptr<kz::GameObject>> buttons;
    kz::ForEachObject(
        [&](kz::GameObject* g) {
          if (g->GetComponent<kz::Button>() && g->activeInHierarchy() && Under(g, root))
            buttons.emplace_back(g);
          return buttons.size() < 16;
        },
        false);
    for (auto& b : buttons) {
      if (!b) continue;
      kz::Finger::Tap(b.get());
      kz::Engine::RunFrames(20);
    }
  }
  kz::Engine::Reset();
  return 0;
}
