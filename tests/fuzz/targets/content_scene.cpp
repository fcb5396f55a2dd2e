// Scene files (assets/Scenes/NAME.json). Input: a scene file among the game's real scenes,
// templates, pictures and sounds. It is checked as the content tests check it, then loaded
// beside nothing, as the engine opens the first scene of a run, and played for a second.
// A fault in the file may only be refused with a ContentError naming it.
#include "platform/core/Content.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (fuzz::Quiet(), true);
  (void)once;
  static const fuzz::Overlay overlay({"Scenes/Fuzz.json"}, {"Start", "Top", "Ending"});
  overlay.Write("Scenes/Fuzz.json", fuzz::AsText(data, size));
  fuzz::FreshData();
  kz::Engine::Reset();
  kz::Application::SetSystemLanguage("en");
  try {
    kz::Content::Validate((overlay.dir() / "Scenes/Fuzz.json").string());
  } catch (const kz::ContentError&) {
  }
  try {
    kz::SceneManager::LoadNow("Fuzz");
  } catch (const kz::ContentError&) {
    kz::Engine::Reset();
    return 0;
  }
  kz::Engine::RunFrames(60);
  kz::Engine::Reset();
  return 0;
}
