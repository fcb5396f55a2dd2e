#pragma once
// The cat of stage 11: its animation's events change the stage's objects at fixed frames.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class CatController : public kz::Component {
 public:
  kz::Ptr<kz::GameObject> doorLittleOpen;
  kz::Ptr<kz::GameObject> doorClose;
  kz::Ptr<kz::GameObject> wall;
  kz::Ptr<kz::GameObject> catFood01;
  kz::Ptr<kz::GameObject> catFood02;

  void ActiveWall();
  // Also hides the cat itself, which silences the rest of its animation's events.
  void DisableWall();
  void ActiveDoorLittleOpen();
  void UpdateCatFood();
};
