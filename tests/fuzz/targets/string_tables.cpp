// The string tables ("ScriptableObjects/loc_En" and its three siblings: JSON objects of
// id -> text). Input: the English table. The boot and stage scenes open with it, as in a game
// in English; then the table's texts are put on the labels on screen, and the screen is drawn
// off-screen, so that odd text (broken UTF-8, control characters, long words) goes through the
// text layout too.
#include <cstdio>
#include <string>
#include <vector>

#include "game/data/LocalizeManager.h"
#include "game/defs/LocalizeConsts.h"
#include "game/defs/SaveKeyConsts.h"
#include "platform/backends/headless/Offscreen.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
constexpr const char* kTable = "Resources/ScriptableObjects/loc_En.json";
constexpr size_t kMostLabels = 24;

kz::headless::OffscreenRenderer& Renderer() {
  static std::unique_ptr<kz::headless::OffscreenRenderer> renderer = [] {
    std::string error;
    auto r = kz::headless::OffscreenRenderer::Create("", &error);
    if (!r) fuzz::Fail("the off-screen renderer starts", error);
    return r;
  }();
  return *renderer;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (fuzz::Quiet(), kz::Screen::SetSize(640, 1136), true);
  (void)once;
  static const fuzz::Overlay overlay({kTable}, {"Start", "Top", "Ending"});
  overlay.Write(kTable, fuzz::AsText(data, size));
  fuzz::FreshData();
  kz::Engine::Reset();
  kz::Application::SetSystemLanguage("en");
  kz::SaveStore::Save(SaveKeyConsts::Localize, std::string(LocalizeTypeConsts::EN));
  kz::SaveStore::Save(SaveKeyConsts::CheckOpening, true);
  kz::SaveStore::Save(SaveKeyConsts::StageId, 2);
  kz::SceneManager::LoadNow("Bootstrap");
  kz::SceneManager::LoadNow("Stage");
  kz::Engine::RunFrames(5);

  std::vector<std::string> texts;
  for (const auto& [id, text] : LocalizeManager::enDict) {
    texts.push_back(LocalizeManager::Instance()->GetLocalizedText(id, LocalizeTypeConsts::EN));
    if (texts.size() == kMostLabels) break;
  }
  size_t next = 0;
  kz::ForEachObject(
      [&](kz::GameObject* g) {
        if (next == texts.size()) return false;
        if (auto* label = g->GetComponent<kz::Text>()) label->text = texts[next++];
        return true;
      },
      false);
  kz::Engine::Tick();
  (void)Renderer().RenderScreen();
  kz::Engine::Reset();
  return 0;
}
