#pragma once
// A button's way to the game's store review page. The address is the game's
// (GameConsts.GAME_REVIEW_URL); the game installs where to read it (services do not see game/).
#include <functional>
#include <string>

#include "platform/core/Component.h"

class ReviewManager : public kz::Component {
 public:
  void Request();

  static void SetReviewUrlSource(std::function<std::string()> source);
  static std::string ReviewUrl();
};
