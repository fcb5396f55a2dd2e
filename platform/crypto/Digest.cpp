/*
 * Turns text into MD5 or SHA-256 bytes, or their hex form, through a replaceable provider. A call
 * takes the current provider under the mutex, then hashes outside it, so threads don't wait on
 * each other's digests there. The default provider reaches libcrypto through a table of function
 * pointers, and a failure at any step travels up as nullopt.
 */
#include "platform/crypto/Digest.h"

#include <openssl/evp.h>

#include <mutex>

#include "platform/core/SharedLibrary.h"

namespace kz::Digest {
namespace {

// libcrypto is opened on the first digest, not at start (see platform/core/SharedLibrary.h).
struct Crypto {
  decltype(&::EVP_md5) md5;
  decltype(&::EVP_sha256) sha256;
  decltype(&::EVP_Digest) digest;
};

// Stops at the first missing function, so the library's error names that one and the whole table
// is refused.
bool BindCrypto(SharedLibrary& lib, Crypto& c) {
  return lib.Bind(c.md5, "EVP_md5") && lib.Bind(c.sha256, "EVP_sha256") && lib.Bind(c.digest, "EVP_Digest");
}

class OpenSslProvider : public Provider {
 public:
  explicit OpenSslProvider(std::string library) : library_(std::move(library)) {}

  std::optional<Bytes> Compute(Algorithm algorithm, std::string_view data) override {
    const Crypto* crypto = LoadLibraryOnce<Crypto>(library_, BindCrypto, "no digests (MD5 and SHA-256 read as empty)");
    if (!crypto) return std::nullopt;
    const EVP_MD* md = algorithm == Algorithm::Md5 ? crypto->md5() : crypto->sha256();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The buffer fits the largest digest; `length` receives the real size, 16 bytes for MD5 or 32
    // for SHA-256.
    if (!md || crypto->digest(data.data(), data.size(), digest, &length, md, nullptr) != 1) return std::nullopt;
    return Bytes(digest, digest + length);
  }

 private:
  std::string library_;
};

std::mutex gMutex;
// Call with gMutex held: the returned reference is to the shared slot itself.
std::shared_ptr<Provider>& Installed() {
  static std::shared_ptr<Provider> p = MakeOpenSslProvider();
  return p;
}

// Returns a copy, which keeps the provider alive through a digest even if SetProvider replaces it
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
    // High nibble first, so 0xA7 becomes "a7".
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
  Installed() = provider ? std::move(provider) : MakeOpenSslProvider();
}

std::shared_ptr<Provider> MakeOpenSslProvider(std::string library) {
  return std::make_shared<OpenSslProvider>(std::move(library));
}

}  // namespace kz::Digest
