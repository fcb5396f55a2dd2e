#pragma once
// Starts the analytics adapter (TapDB) and hands out the distribution channel id.
#include <string>

#include "framework/core/SingletonMono.h"
#include "services/analytics/CorvaneTrackerTemplate.h"

class CorvaneTrackerMgr : public SingletonMono<CorvaneTrackerMgr> {
 public:
  static constexpr const char* kObjectName = "CorvaneTrackerMgr";

  // Once: names the object and initialises the adapter.
  void Init();
  // The TapDB adapter on this object, added when missing.
  CorvaneTrackerTemplate* GetPlugin();
  std::string GetChannelID();

  kz::Ptr<CorvaneTrackerTemplate> template_;
  bool isInit = false;
};
