/*
 * Swaps an image's sprite for the one of the same name in the stored language's folder. Init
 * remembers the sprite the image started with, and ChangeForLocalize takes the name from that one,
 * so it can run again after a change of language.
 */
#include "game/data/ImageManager.h"

#include "game/data/LocalizeManager.h"
#include "game/defs/LocalizeConsts.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/ui/UI.h"

namespace {
// "Sprite/Title/logo" gives "logo"; a path without a slash is already the name.
std::string SpriteName(const kz::Sprite& sprite) {
  auto slash = sprite.path.rfind('/');
  return slash == std::string::npos ? sprite.path : sprite.path.substr(slash + 1);
}

std::string Format(std::string pattern, const std::string& a, const std::string& b) {
  if (auto at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, a);
  if (auto at = pattern.find("{1}"); at != std::string::npos) pattern.replace(at, 3, b);
  return pattern;
}

constexpr float kLayoutW = 640, kLayoutH = 1136;
}  // namespace

// No boot-scene check: an image localizes itself wherever it is.
void ImageManager::Init() {
  auto* image = GetComponent<kz::Image>();
  imageSprite = image ? image->sprite : nullptr;
  if (imageSprite) ChangeForLocalize();
  else kz::Debug::Log("画像がアタッチされていません");
}

void ImageManager::ChangeForLocalize() {
  auto* image = GetComponent<kz::Image>();
  if (!image || !imageSprite) return;
  const std::string language = LocalizeManager::Instance()->GetLanguage();
  const std::string name = SpriteName(*imageSprite);
  std::string path = localizeResourcesPath;  // an unknown language leaves it unformatted: the load fails
  // The two lists are parallel: entry i of one is the folder for language i of the other, so a new
  // language must go into both at the same position.
  for (size_t i = 0; i < LocalizeTypeConsts::List.size(); ++i)
    if (language == LocalizeTypeConsts::List[i]) path = Format(localizeResourcesPath, LocalizePathConsts::List[i], name);
  auto sprite = kz::Resources::Load<kz::Sprite>(path);
  if (!sprite) {
    kz::Debug::Log("画像ロードエラー");
    return;
  }
  image->sprite = sprite;
  auto& rt = transform();
  // An image placed exactly at (0, 0) skips this and keeps the size it was laid out with.
  if (rt.localPosition.x != 0 || rt.localPosition.y != 0) image->SetNativeSize();
  // Both sides must exceed the layout: 1000 x 1500 becomes 640 x 1136, while 1000 x 1136 stays as
  // it is.
  if (rt.sizeDelta.y > kLayoutH && rt.sizeDelta.x > kLayoutW) rt.sizeDelta = {kLayoutW, kLayoutH};
}

KZ_REGISTER(ImageManager, BaseSceneBehaviour, t) {
  t.Field("localizeResourcesPath", &ImageManager::localizeResourcesPath);
  t.Op("ChangeForLocalize", &ImageManager::ChangeForLocalize);
}
