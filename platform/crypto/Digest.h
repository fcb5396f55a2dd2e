#pragma once
// Message digests (MD5 of a text, SHA-256 of an identifier) for the framework's utilities.
// The engine computes them with OpenSSL's libcrypto, opened on the first digest; a test may
// install its own provider.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kz::Digest {

enum class Algorithm { Md5, Sha256 };

using Bytes = std::vector<std::uint8_t>;

class Provider {
 public:
  virtual ~Provider() = default;
  // The digest of `data`, or nullopt when it could not be computed.
  virtual std::optional<Bytes> Compute(Algorithm algorithm, std::string_view data) = 0;
};

// The installed provider's digest. Safe from any thread once the provider is installed.
std::optional<Bytes> Compute(Algorithm algorithm, std::string_view data);
// Lower-case hex of the digest, "" when it could not be computed.
std::string Hex(Algorithm algorithm, std::string_view data);
std::string Hex(const Bytes& bytes);

// Null restores the engine's own. Install before other threads hash.
void SetProvider(std::shared_ptr<Provider> provider);

// The engine's provider over the libcrypto of that name, opened when it first computes. Without
// the library every digest is nullopt (Hex ""), and one error line says so.
std::shared_ptr<Provider> MakeOpenSslProvider(std::string library = "libcrypto.so.3");

}  // namespace kz::Digest
