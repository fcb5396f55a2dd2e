// The engine's digests: known vectors, a provider that a test installs in its place, and the
// engine's provider when its libcrypto cannot be loaded.
#include "platform/crypto/Digest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/native/CVCoreUtils.h"
#include "platform/crypto/Base64.h"
#include "platform/log/Log.h"

using kz::Digest::Algorithm;

TEST(Digest, KnownVectorsInLowerCaseHex) {
  struct Case {
    Algorithm algorithm;
    std::string data;
    std::string hex;
  };
  const std::vector<Case> cases = {
      {Algorithm::Md5, "", "d41d8cd98f00b204e9800998ecf8427e"},
      {Algorithm::Md5, "The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {Algorithm::Sha256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {Algorithm::Sha256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kz::Digest::Hex(c.algorithm, c.data), c.hex) << c.data;
    auto bytes = kz::Digest::Compute(c.algorithm, c.data);
    ASSERT_TRUE(bytes);
    // MD5 yields 16 bytes and SHA-256 yields 32, so the hex strings above are twice as long, with
    // two digits for each byte.
    EXPECT_EQ(bytes->size(), c.algorithm == Algorithm::Md5 ? 16u : 32u);
  }
}

namespace {
// It ignores the algorithm and answers with two fixed bytes, so a result built from them can only
// have come through the provider.
class FixedProvider : public kz::Digest::Provider {
 public:
  bool fail = false;
  std::vector<std::string> seen;
  std::optional<kz::Digest::Bytes> Compute(Algorithm, std::string_view data) override {
    // The input is recorded before the failure check, so failed calls are counted too. The view is
    // copied into a string of its own because the caller's data may be gone when the list is read.
    seen.emplace_back(data);
    if (fail) return std::nullopt;
    // These bytes become "ab01", which also shows that the hex is lower case and that a leading
    // zero is kept.
    return kz::Digest::Bytes{0xAB, 0x01};
  }
};
}  // namespace

TEST(Digest, AnInstalledProviderServesTheFrameworksHashAndAFailureReadsAsEmpty) {
  // The test keeps its own shared pointer so that it can switch the provider to failing after it
  // is installed.
  auto provider = std::make_shared<FixedProvider>();
  kz::Digest::SetProvider(provider);
  EXPECT_EQ(CVCoreUtils::GetMD5Hash("kuzaro"), "ab01");
  provider->fail = true;
  EXPECT_EQ(CVCoreUtils::GetMD5Hash("kuzaro"), "");
  // The same text arrives twice, so the second hash was asked for anew and not answered from a
  // stored result.
  EXPECT_EQ(provider->seen, (std::vector<std::string>{"kuzaro", "kuzaro"}));
  // The provider is set for the whole process, so it has to be removed again. A null pointer
  // brings back the built-in digest, as the next line confirms.
  kz::Digest::SetProvider(nullptr);
  EXPECT_EQ(CVCoreUtils::GetMD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Digest, WithoutItsLibraryEveryDigestReadsAsEmptyAndOneLineSaysWhy) {
  struct Case {
    std::string library;
    std::string why;
  };
  // A library that is not there at all, and one that is there but is not libcrypto.
  const std::vector<Case> cases = {
      {"libkuzaro-no-such-crypto.so.3", "libkuzaro-no-such-crypto.so.3: cannot open shared object file"},
      {"libunibreak.so.1", "no function EVP_md5 in libunibreak.so.1"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    const int hook = kz::Debug::AddHook([&](kz::LogLevel level, const std::string& m) {
      if (level == kz::LogLevel::Error) errors.push_back(m);
    });
    auto provider = kz::Digest::MakeOpenSslProvider(c.library);
    kz::Digest::SetProvider(provider);
    EXPECT_FALSE(provider->Compute(Algorithm::Sha256, "abc")) << c.library;
    EXPECT_EQ(CVCoreUtils::GetMD5Hash("kuzaro"), "") << c.library;
    EXPECT_EQ(kz::Digest::Hex(Algorithm::Sha256, "kuzaro"), "") << c.library;
    // A second provider over the same name says nothing more.
    EXPECT_FALSE(kz::Digest::MakeOpenSslProvider(c.library)->Compute(Algorithm::Md5, ""));
    kz::Digest::SetProvider(nullptr);
    kz::Debug::RemoveHook(hook);
    ASSERT_EQ(errors.size(), 1u) << c.library;
    EXPECT_EQ(errors[0].rfind("Cannot load " + c.library + " (", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no digests"), std::string::npos) << errors[0];
  }
  // The engine's own provider is back and works.
  EXPECT_EQ(kz::Digest::Hex(Algorithm::Md5, ""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Base64, RoundTripAndMalformedText) {
  // Six bytes make two groups of three, so the result is exactly eight characters without padding.
  EXPECT_EQ(kz::Base64::Encode(std::string_view("kuzaro")), "a3V6YXJv");
  // A line break inside the text is skipped, unlike the other defects below.
  auto back = kz::Base64::Decode("a3V6\nYXJv");
  ASSERT_TRUE(back);
  EXPECT_EQ(std::string(back->begin(), back->end()), "kuzaro");
  // Seven characters do not fill the last group of four, so decoding is refused instead of
  // returning a shortened result.
  EXPECT_FALSE(kz::Base64::Decode("a3V6YXJ"));
  // The length is right here, but the asterisk is not in the Base64 alphabet.
  EXPECT_FALSE(kz::Base64::Decode("a3V6*XJv"));
}
