#include "game/stage/BlockerGuard.h"

#include <utility>

#include "game/scenes/NoTouchColliderManager.h"
#include "platform/core/Scene.h"

namespace {
int holders = 0;
unsigned epoch = 0;
}  // namespace

void BlockerGuard::Switch(bool on) {
  // Only a blocker that is there: a guard ending while the scenes are torn down must not make one.
  if (NoTouchColliderManager::Exists() || kz::FindObjectOfType<NoTouchColliderManager>())
    if (NoTouchColliderManager* blocker = NoTouchColliderManager::Instance()) blocker->Show(on);
}

int BlockerGuard::HolderCount() { return holders; }

void BlockerGuard::EndAll() {
  holders = 0;
  ++epoch;
  Switch(false);
}

BlockerGuard::BlockerGuard() : holding_(true), epoch_(epoch) {
  ++holders;
  Switch(true);
}

BlockerGuard::BlockerGuard(AlreadyOn) : holding_(true), epoch_(epoch) { ++holders; }

BlockerGuard::~BlockerGuard() { Release(); }

BlockerGuard::BlockerGuard(BlockerGuard&& other) noexcept
    : holding_(std::exchange(other.holding_, false)), epoch_(other.epoch_) {}

BlockerGuard& BlockerGuard::operator=(BlockerGuard&& other) noexcept {
  if (this != &other) {
    Release();
    holding_ = std::exchange(other.holding_, false);
    epoch_ = other.epoch_;
  }
  return *this;
}

void BlockerGuard::Release() {
  if (!holding_) return;
  holding_ = false;
  if (epoch_ != epoch) return;  // an ending has let every guard go
  if (--holders == 0) Switch(false);
}

void BlockerGuard::HandOver() {
  if (!holding_) return;
  holding_ = false;
  if (epoch_ == epoch) --holders;
}
