#include "game/scenes/TwitterController.h"

#include <memory>

#include "framework/native/CorvaneNativeShare.h"
#include "platform/core/Resources.h"
#include "platform/log/Log.h"

void TwitterController::OpenLink() {
  // Not a picture (or no such resource): the share goes without one.
  std::shared_ptr<kz::Texture2D> texture = kz::Resources::Load<kz::Texture2D>(kPictureResource);
  if (auto* share = CorvaneNativeShare::Instance()) share->ShareTexture(title, message, "", texture);
  else kz::Debug::LogWarning("TwitterController: no share component");
}
