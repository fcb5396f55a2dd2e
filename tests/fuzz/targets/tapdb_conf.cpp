// "TapdbConf.json", the analytics configuration packaged with the game. Input: the file, placed
// in the assets folder; the TapDB adapter starts with it as on a device, and its channel (which
// the ad facade sends to the house-ads service) is read. Members that are there as text come
// back as they are.
#include <string>

#include "services/analytics/CorvaneTrackerTapDB.h"
#include "services/analytics/QTapdbConfig.h"
#include "platform/core/GameObject.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (fuzz::Quiet(), true);
  (void)once;
  static const fuzz::Overlay overlay({QTapdbConfig::kFileName});
  const std::string text = fuzz::AsText(data, size);
  overlay.Write(QTapdbConfig::kFileName, text);
  kz::Engine::Reset();
  kz::Application::SetPlatform(kz::RuntimePlatform::Android);
  auto* tracker = kz::GameObject::Create("Tracker")->AddComponent<CorvaneTrackerTapDB>();
  tracker->Init();
  const std::string channel = tracker->GetChannelID();
  const auto config = QTapdbConfig::Load(text);
  fuzz::Expect(channel == config.TapDB_Tracker_ChannelID.value_or(""), "the adapter's channel is the file's", channel);
  kz::Engine::Reset();
  return 0;
}
