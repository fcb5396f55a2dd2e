/*
 * Fills a label with the text that its enum value selects in the stored language;
 * ChangeForLocalize looks the language up anew, so it can be called again after a change.
 */
#include "game/data/TextManager.h"

#include "game/data/LocalizeManager.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/ui/UI.h"

// No boot-scene check: a label localizes itself wherever it is.
void TextManager::Init() {
  if (!GetComponent<kz::Text>()) {
    kz::Debug::Log("テキストがアタッチされていません");
    return;
  }
  ChangeForLocalize();
}

void TextManager::ChangeForLocalize() {
  auto* label = GetComponent<kz::Text>();
  if (!label) return;
  // An enum value without a text id blanks the label.
  auto id = LocalizeTextConsts::TextId(localizeTextEnum);
  label->text = id ? LocalizeManager::Instance()->GetLocalizedText(*id) : std::string();
}

KZ_REGISTER(TextManager, BaseSceneBehaviour, t) {
  t.Field("localizeTextEnum", &TextManager::localizeTextEnum);
  t.Op("ChangeForLocalize", &TextManager::ChangeForLocalize);
}
