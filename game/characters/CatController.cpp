/*
 * Shows and hides the objects of the stage when the cat's animation events call in. The methods
 * set fixed states instead of toggling, so a repeated event changes nothing further.
 */
#include "game/characters/CatController.h"

#include "platform/core/Registry.h"

namespace {
// An unset or destroyed object is skipped, so the other half of a swap still happens.
void SetShown(const kz::Ptr<kz::GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}
}  // namespace

void CatController::ActiveWall() { SetShown(wall, true); }

void CatController::DisableWall() {
  // The wall goes first and the cat's own object last, so the work is done before this component
  // is deactivated.
  SetShown(wall, false);
  gameObject()->SetActive(false);
}

void CatController::ActiveDoorLittleOpen() {
  SetShown(doorClose, false);
  SetShown(doorLittleOpen, true);
}

void CatController::UpdateCatFood() {
  SetShown(catFood01, false);
  SetShown(catFood02, true);
}

KZ_REGISTER(CatController, kz::Component, t) {
  t.Field("doorLittleOpen", &CatController::doorLittleOpen);
  t.Field("doorClose", &CatController::doorClose);
  t.Field("wall", &CatController::wall);
  t.Field("catFood01", &CatController::catFood01);
  t.Field("catFood02", &CatController::catFood02);
  t.Op("ActiveWall", &CatController::ActiveWall);
  t.Op("DisableWall", &CatController::DisableWall);
  t.Op("ActiveDoorLittleOpen", &CatController::ActiveDoorLittleOpen);
  t.Op("UpdateCatFood", &CatController::UpdateCatFood);
}
