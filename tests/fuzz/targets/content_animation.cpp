// Animator controllers (assets/Resources/Animations/...), with their clips inline or by path.
// Input: Kuzaro's controller. It is loaded as the resource loader loads it; a controller that
// loads is played on the real Kuzaro template: every state in turn, every parameter set, a
// second of frames each, so that its tracks move real objects and its events call the real
// operations. A fault in the file may only be refused (a logged null).
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
constexpr const char* kController = "Resources/Animations/Characters/Kuzaro/Kuzaro.json";
constexpr const char* kControllerPath = "Animations/Characters/Kuzaro/Kuzaro";
constexpr size_t kMostStates = 8;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (fuzz::Quiet(), true);
  (void)once;
  static const fuzz::Overlay overlay({kController}, {"Start", "Top", "Ending"});
  overlay.Write(kController, fuzz::AsText(data, size));
  fuzz::FreshData();
  kz::Engine::Reset();
  kz::Application::SetSystemLanguage("en");
  auto controller = kz::Resources::Load<kz::AnimatorController>(kControllerPath);
  if (!controller) return 0;
  kz::SceneManager::LoadNow("Top");
  kz::GameObject* kuzaro = kz::Instantiate(kz::Resources::Load<kz::Prefab>("Prefabs/Characters/Kuzaro"));
  fuzz::Expect(kuzaro != nullptr, "Kuzaro's template loads with a loadable controller");
  kz::Ptr<kz::Animator> animator = kuzaro->GetComponent<kz::Animator>();
  fuzz::Expect(bool(animator), "Kuzaro has an animator");
  kz::Engine::RunFrames(10);
  for (size_t s = 0; s < controller->states.size() && s < kMostStates && animator; ++s) {
    animator->Play(controller->states[s].name);
    kz::Engine::RunFrames(30);
  }
  for (const auto& p : controller->parameters) {
    if (!animator) break;
    if (p.type == kz::AnimatorParameter::Type::Int) animator->SetInteger(p.name, p.defaultInt + 1);
    else animator->SetBool(p.name, !p.defaultBool);
    kz::Engine::RunFrames(30);
  }
  kz::Engine::Reset();
  return 0;
}
