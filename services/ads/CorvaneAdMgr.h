#pragma once
// Chooses, creates and initialises the ad-network adapters: one for interstitials, one for
// rewarded videos, both living on the manager's own object "CorvaneAdMgr".
//
// The choice: the stub in the editor (EDITOR_MODE) or with AD_ADAPTER=stub; one named network
// for both kinds with AD_ADAPTER=cvadsdk|admob|inmobi|mobgi; otherwise (AD_ADAPTER=config, the
// default) the ad configuration asset, and the stub when there is none.
#include <memory>

#include "framework/core/SingletonMono.h"
#include "services/ads/CorvaneAdTemplate.h"
#include "services/ads/ScriptableCVADConfig.h"

class CorvaneAdMgr : public SingletonMono<CorvaneAdMgr> {
 public:
  static constexpr const char* kObjectName = "CorvaneAdMgr";
  static constexpr const char* kAdapterSetting = "AD_ADAPTER";

  // The configuration, loading it on first use; none when the asset is missing.
  static std::shared_ptr<ScriptableCVADConfig> GetConfig();
  // A placement identifier of the configuration ("admob.inst"...), none without one.
  static std::optional<std::string> GetAdConfigureID(const std::string& key);

  // Chooses and initialises both adapters, once.
  void Init();
  // The adapters, chosen afresh at each call (they return the same component each time).
  CorvaneAdTemplate* GetInstPlugin();
  CorvaneAdTemplate* GetRewardPlugin();

  kz::Ptr<CorvaneAdTemplate> instAdTemplateTemplate;
  kz::Ptr<CorvaneAdTemplate> rewardAdTemplate;
  bool isInit = false;
  static inline std::shared_ptr<ScriptableCVADConfig> mScriptableCVADConfig;

 private:
  CorvaneAdTemplate* Choose(E_AndroidAdPlatform ScriptableCVADConfig::*kind);
  template <class Adapter>
  CorvaneAdTemplate* Take();
};
