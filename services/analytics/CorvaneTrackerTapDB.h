#pragma once
// The TapDB analytics adapter. On the (Android) device it reads "TapdbConf.json" once, starts
// TapDB with the configured app and channel ids, and records the user and the server; the
// channel id it reports is "lentro8" until then, and everywhere else.
#include "services/analytics/CorvaneTrackerTemplate.h"
#include "services/analytics/QTapdbConfig.h"

#include <memory>

class CorvaneTrackerTapDB : public CorvaneTrackerTemplate {
 public:
  void Init() override;
  std::string GetChannelID() override;
  void RecordUser() override;
  void RecordServer(std::string serverName) override;

  void Start() override;
  void OnDestroy() override;

  bool m_bInitialized = false;
  std::unique_ptr<QTapdbConfig> mConfig;

 private:
  void SetServer(const std::optional<std::string>& serverName);
};
