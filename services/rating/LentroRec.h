#pragma once
// Starts the framework and the outside services at launch: analytics, the settings store, the
// rating hook, the launch routine (2 s later: count the launch in "APPSTART_TIMES", open the
// house-ads panel, ask for a rating on launches 5 to 7), the lifecycle watcher and last the ad
// facade. Placed as a root object in the boot scene; a second one removes itself.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

class LentroRec : public kz::Component {
 public:
  static constexpr const char* kLaunchCountKey = "APPSTART_TIMES";
  static constexpr const char* kPackageName = "com.derovurer.kuzaro";
  static constexpr int kMaxLaunchCount = 100;
  static constexpr double kLaunchDelaySeconds = 2;

  static LentroRec* Instance();
  static void ShowLentroAd();
  void OnGameRefocused();

  void Awake() override;
  void OnDestroy() override;

  static inline kz::Ptr<LentroRec> _rec;
  static inline int app_start_times = 0;
  bool isShownAd = false;
  int count = 0;

 private:
  kz::Routine LaunchRoutine();
};
