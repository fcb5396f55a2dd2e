/*
 * Holds one shared client, made on first use if none is installed; replacing it shuts the old one
 * down, reinstalling the same does not.
 */
#include "platform/net/Http.h"

namespace kz::Http {
namespace {
std::shared_ptr<HttpClient>& Installed() {
  static std::shared_ptr<HttpClient> client;
  return client;
}
}  // namespace

HttpClient& Client() {
  auto& c = Installed();
  if (!c) c = MakeCurlHttpClient();
  return *c;
}

void SetClient(std::shared_ptr<HttpClient> client) {
  auto& c = Installed();
  if (c && c != client) c->Shutdown();
  c = std::move(client);
}

}  // namespace kz::Http
