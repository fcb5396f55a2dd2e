#pragma once
// Turns one rewarded-video request into a stream of statuses for a single callback:
// STARTED before the ad is asked for, then SUCCESS and CLOSE when it was watched and closed,
// or FAILED when none could be shown (during Show itself when no video is loaded).
#include <functional>

#include "platform/core/Component.h"

class AdStirMovieRewardManager : public kz::Component {
 public:
  enum class ResponseStatus { SUCCESS = 0, FAILED = 1, CANCEL = 2, CLOSE = 3, LOADED = 4, STARTED = 5 };
  using Callback = std::function<void(ResponseStatus)>;

  // Replaces the callback; later statuses go to this one only.
  void Show(Callback tcallback);
  // Loading is the adapters' business.
  void Load() {}

  void OnStart(int spot);
  void OnLoad(int spot);
  void OnFailToLoad(int spot);
  void OnComplete(int spot);
  void OnCancel(int spot);
  void OnClose(int spot);

  Callback callBack;

 private:
  void Report(ResponseStatus status);
};

const char* ToString(AdStirMovieRewardManager::ResponseStatus status);
