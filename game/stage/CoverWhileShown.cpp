/*
 * Makes the covered objects invisible through their CanvasGroup and keeps the earlier values in
 * saved_ between OnEnable and OnDisable.
 */
#include "game/stage/CoverWhileShown.h"

#include "platform/core/Registry.h"
#include "platform/ui/UI.h"

void CoverWhileShown::OnEnable() {
  saved_.clear();
  for (const auto& object : covered) {
    if (!object) continue;
    auto* group = object->GetComponent<kz::CanvasGroup>();
    if (!group) group = object->AddComponent<kz::CanvasGroup>();
    // Saved before the overwrite below. List an object only once: a second entry would save, and
    // later restore, alpha 0.
    saved_.push_back({object, group->alpha, group->blocksRaycasts});
    group->alpha = 0;
    group->blocksRaycasts = false;
  }
}

void CoverWhileShown::OnDisable() {
  for (const Saved& s : saved_) {
    // The object may have been destroyed while it was covered.
    if (!s.object) continue;
    if (auto* group = s.object->GetComponent<kz::CanvasGroup>()) {
      group->alpha = s.alpha;
      group->blocksRaycasts = s.blocksRaycasts;
    }
  }
  saved_.clear();
}

KZ_REGISTER(CoverWhileShown, BaseSceneBehaviour, t) { t.Field("covered", &CoverWhileShown::covered); }
