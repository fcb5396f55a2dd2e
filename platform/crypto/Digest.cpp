/*
 * Computes digests through a replaceable provider, OpenSSL by default, and writes them as hex.
 * Each request takes its own reference to the installed provider under a mutex and then hashes
 * outside it.
 */
#include "platform/crypto/Digest.h"

#include <openssl/evp.h>

#include <mutex>

namespace kz::Digest {
namespace {

class OpenSslProvider : public Provider {
 public:
  std::optional<Bytes> Compute(Algorithm algorithm, std::string_view data) override {
    const EVP_MD* md = algorithm == Algorithm::Md5 ? EVP_md5() : EVP_sha256();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, md, nullptr) != 1) return std::nullopt;
    // length is set by OpenSSL: 16 bytes for MD5, 32 for SHA-256, so only that part of the buffer
    // is copied.
    return Bytes(digest, digest + length);
  }
};

std::mutex gMutex;
std::shared_ptr<Provider>& Installed() {
  static std::shared_ptr<Provider> p = std::make_shared<OpenSslProvider>();
  return p;
}

// The returned copy keeps the provider alive through a computation even if SetProvider replaces it
// meanwhile.
std::shared_ptr<Provider> Current() {
  std::lock_guard lock(gMutex);
  return Installed();
}

}  // namespace

std::optional<Bytes> Compute(Algorithm algorithm, std::string_view data) { return Current()->Compute(algorithm, data); }

std::string Hex(const Bytes& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0x0F]);
  }
  return out;
}

std::string Hex(Algorithm algorithm, std::string_view data) {
  auto bytes = Compute(algorithm, data);
  return bytes ? Hex(*bytes) : std::string();
}

void SetProvider(std::shared_ptr<Provider> provider) {
  std::lock_guard lock(gMutex);
  // Uses Installed, not Current, because gMutex is already held and must not be locked twice by
  // one thread.
  Installed() = provider ? std::move(provider) : std::make_shared<OpenSslProvider>();
}

}  // namespace kz::Digest
