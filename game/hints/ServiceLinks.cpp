// What the outside services need from the game and cannot include themselves (services do not
// see game/): the review page the review button opens, and the language the sponsored card
// speaks (the game's own, which need not be the device's).
#include "game/data/DataManager.h"
#include "game/defs/GameConsts.h"
#include "game/defs/LocalizeConsts.h"
#include "game/defs/SaveKeyConsts.h"
#include "services/ads/plugins/SponsoredAdPanel.h"
#include "services/rating/ReviewManager.h"

namespace {
const bool gReviewUrl = (ReviewManager::SetReviewUrlSource([] { return GameConsts::GAME_REVIEW_URL(); }), true);

std::string GameLanguageFolder() {
  // Read without DataManager's "デフォ" line: before the first boot settles it there is none.
  const std::string language = SaveUtils::LoadData(SaveKeyConsts::Localize).value_or(std::string());
  for (size_t i = 0; i < LocalizeTypeConsts::List.size(); ++i)
    if (language == LocalizeTypeConsts::List[i]) return LocalizePathConsts::List[i];
  return {};
}
const bool gCardLanguage = (SponsoredAdPanel::SetLanguageSource(GameLanguageFolder), true);
}  // namespace
