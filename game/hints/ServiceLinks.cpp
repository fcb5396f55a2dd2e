// What the outside services need from the game and cannot include themselves (services do not
// see game/): the review page the review button opens.
#include "game/defs/GameConsts.h"
#include "services/rating/ReviewManager.h"

namespace {
const bool gReviewUrl = (ReviewManager::SetReviewUrlSource([] { return GameConsts::GAME_REVIEW_URL(); }), true);
}  // namespace
