// The house-ads panel on a reply from the service. Input: the reply body, served on loopback
// to the engine's own HTTP client; every picture address gets the same small PNG. The panel
// opens as at launch, takes the list and its pictures, every button is tapped, and it closes
// by itself: in every case exactly once, with no more than twelve buttons.
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/MainThread.h"
#include "platform/net/Http.h"
#include "platform/core/Scene.h"
#include "platform/device/Application.h"
#include "services/houseads/GViewButton.h"
#include "services/houseads/LentroAdAdc.h"
#include "services/houseads/SimpleWebview.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/LoopbackServer.h"

namespace {
std::string Picture() {
  std::ifstream in(std::string(KUZARO_SOURCE_ASSETS) + "/../tests/fixtures/services/houseads/panel/pic.png",
                   std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The engine's own client, counting the requests under way so that a frame can wait for their
// replies (real time) before it runs (game time).
class CountingClient : public kz::HttpClient {
 public:
  void Get(kz::HttpRequest request, kz::HttpDone done) override {
    ++inFlight;
    real_->Get(std::move(request), [this, done = std::move(done)](kz::HttpResponse r) {
      --inFlight;
      done(std::move(r));
    });
  }
  void AbortAll() override { real_->AbortAll(); }
  void Shutdown() override { real_->Shutdown(); }
  int inFlight = 0;  // main thread only: completions run there

 private:
  std::shared_ptr<kz::HttpClient> real_ = kz::MakeCurlHttpClient();
};

void Frame(const CountingClient& client) {
  for (int waited = 0; waited < 20000 && client.inFlight > 0 && !kz::MainThread::HasPending(); ++waited)
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  kz::Engine::Tick();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (fuzz::Quiet(), ::setenv("no_proxy", "127.0.0.1,localhost", 1), true);
  (void)once;
  static fuzz::LoopbackServer server(Picture());
  static const auto client = [] {
    auto c = std::make_shared<CountingClient>();
    kz::Http::SetClient(c);
    return c;
  }();
  static const fuzz::Overlay overlay({}, {"Start", "Top", "Ending"});
  server.SetReply(fuzz::AsText(data, size));
  fuzz::FreshData();
  kz::Engine::Reset();
  kz::Application::SetPlatform(kz::RuntimePlatform::Android);
  kz::Application::SetInternetReachability(kz::NetworkReachability::ReachableViaLocalAreaNetwork);
  kz::Settings::Set(LentroAdAdc::kHostSetting, server.host());
  int closes = 0;
  SimpleWebview::ShowWebviewInformation("com.derovurer.kuzaro", kz::RuntimePlatform::Android, [&] { ++closes; });
  bool tapped = false;
  for (int frame = 0; frame < 60 * 12 && closes == 0; ++frame) {
    Frame(*client);
    kz::GameObject* host = kz::Find(SimpleWebview::kHostObjectName);
    SimpleWebview* panel = host ? host->GetComponentInChildren<SimpleWebview>() : nullptr;
    if (!panel) continue;
    fuzz::Expect(panel->viewButtons.size() <= SimpleWebview::kMaxItems, "a panel shows twelve games at the most");
    if (!tapped && panel->isClickable) {
      tapped = true;
      for (auto& b : panel->viewButtons)
        if (b) b->Click();
    }
  }
  fuzz::Expect(closes == 1, "the panel closes by itself, once", std::to_string(closes));
  for (int frame = 0; frame < 30; ++frame) Frame(*client);
  fuzz::Expect(closes == 1, "the panel closes once", std::to_string(closes));
  LentroAdAdc::Shutdown();
  kz::Engine::Reset();
  return 0;
}
