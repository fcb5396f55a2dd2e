/*
 * Offers device and app services by calling static methods of one Java helper class, and does text
 * encoding, hashing and byte masking natively. Calls that need a screen or app context pass the
 * current activity along. Wrappers that catch a failure log it and return a fixed fallback, so
 * callers see a plain value; SocialShare lets the exception through. The Encrypter methods convert
 * text to bytes in a chosen encoding before Base64, and back again after it.
 */
#include "framework/native/CVCoreUtils.h"

#include <stdexcept>

#include "framework/native/DeviceRuntime.h"
#include "framework/native/TextEncoding.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"
#include "platform/log/Log.h"

namespace {
void LogFailure(const char* operation, const std::exception& e) {
  kz::Debug::LogError(std::string("[CVCoreUtils]") + operation + " failed: " + e.what());
}

// Gives no value when the text cannot be expressed in the encoding, which lets Base64Encode tell a
// failed conversion from an empty text.
std::optional<std::vector<std::uint8_t>> BytesOf(TextEncoding encoding, const std::string& text) {
  switch (encoding) {
    case TextEncoding::UTF8:
      if (!text_encoding::IsValidUtf8(text)) return std::nullopt;
      return std::vector<std::uint8_t>(text.begin(), text.end());
    case TextEncoding::ASCII:
      // The unsigned type matters: where char is signed, bytes from 0x80 up would be negative and
      // pass the test below.
      for (unsigned char c : text)
        if (c >= 0x80) return std::nullopt;
      return std::vector<std::uint8_t>(text.begin(), text.end());
    case TextEncoding::Unicode: return text_encoding::Utf8ToUtf16Le(text);
  }
  return std::nullopt;
}

// The reverse of BytesOf, with the same checks applied to the decoded bytes, so that arbitrary
// binary data is not handed out as text.
std::optional<std::string> TextOf(TextEncoding encoding, const std::vector<std::uint8_t>& bytes) {
  switch (encoding) {
    case TextEncoding::UTF8: {
      std::string s(bytes.begin(), bytes.end());
      if (!text_encoding::IsValidUtf8(s)) return std::nullopt;
      return s;
    }
    case TextEncoding::ASCII:
      for (std::uint8_t b : bytes)
        if (b >= 0x80) return std::nullopt;
      return std::string(bytes.begin(), bytes.end());
    case TextEncoding::Unicode: return text_encoding::Utf16LeToUtf8(bytes);
  }
  return std::nullopt;
}
}  // namespace

const kz::JavaClass& CVCoreUtils::JavaUtils() {
  // Built on first use. The wrappers call this inside their try blocks, so an exception from the
  // construction is handled like a failed call, and the next call tries the construction again.
  static const kz::JavaClass utils(JAVA_CLASS);
  return utils;
}

kz::JavaObject CVCoreUtils::Activity() {
  static const kz::JavaClass player(kz::JavaBridge::PlayerClass);
  // Only the class handle is cached. The activity is read afresh on each call because Android may
  // destroy and recreate it.
  return player.GetStatic<kz::JavaObject>("currentActivity");
}

void CVCoreUtils::ShowAlertDialog(const std::string& title, const std::string& desc) {
  if (DeviceRuntime::IsEditor()) {
    kz::Debug::LogWarning("[" + title + "]" + desc);
    return;
  }
  try {
    JavaUtils().CallStatic("showAlertDialog", Activity(), title, desc);
  } catch (const std::exception& e) {
    LogFailure("ShowAlertDialog", e);
  }
}

// Title T, description D and link U give 【T】, a line break and then "D U"; without a title the
// result is just "D U".
std::string CVCoreUtils::ShareText(const std::string& title, const std::string& desc, const std::string& url) {
  if (title.empty()) return desc + " " + url;
  return "【" + title + "】\n" + desc + " " + url;
}

void CVCoreUtils::SocialShare(const std::string& title, const std::string& desc, const std::string& url,
                              const std::string& imagePath) {
  JavaUtils().CallStatic("openShareDialog", Activity(), ShareText(title, desc, url), imagePath);
}

std::string CVCoreUtils::ReadTextFileFromAssets(const std::string& fileName) {
  try {
    return JavaUtils().CallStatic<std::string>("readTextFileFromAssets", Activity(), fileName);
  } catch (const std::exception& e) {
    LogFailure("ReadTextFileFromAssets", e);
    // An empty result can therefore mean an empty file as well as a failed read; the log tells
    // them apart.
    return "";
  }
}

std::string CVCoreUtils::EncodeBase64(const std::string& value) {
  try {
    return JavaUtils().CallStatic<std::string>("encodeBase64", value);
  } catch (const std::exception& e) {
    LogFailure("EncodeBase64", e);
    return "";
  }
}

std::string CVCoreUtils::DecodeBase64(const std::string& value) {
  try {
    return JavaUtils().CallStatic<std::string>("decodeBase64", value);
  } catch (const std::exception& e) {
    LogFailure("DecodeBase64", e);
    return "";
  }
}

std::string CVCoreUtils::GetDeviceCRC() {
  try {
    return JavaUtils().CallStatic<std::string>("getDeviceCRC");
  } catch (const std::exception& e) {
    LogFailure("GetDeviceCRC", e);
    return "unknown";
  }
}

std::string CVCoreUtils::GetAppName() {
  try {
    return JavaUtils().CallStatic<std::string>("getAppName", Activity());
  } catch (const std::exception& e) {
    LogFailure("GetAppName", e);
    return "unknown";
  }
}

std::string CVCoreUtils::GetAppVersion() {
  try {
    return JavaUtils().CallStatic<std::string>("getAppVersion", Activity());
  } catch (const std::exception& e) {
    LogFailure("GetAppVersion", e);
    return "unknown";
  }
}

bool CVCoreUtils::IsDebugVersion() {
  try {
    return JavaUtils().CallStatic<bool>("isDebugVersion", Activity());
  } catch (const std::exception& e) {
    LogFailure("IsDebugVersion", e);
    // A failed query counts as a non-debug build.
    return false;
  }
}

std::string CVCoreUtils::GetMD5Hash(const std::string& msg) { return kz::Digest::Hex(kz::Digest::Algorithm::Md5, msg); }

std::string CVCoreUtils::Encrypter::Base64Encode(const std::string& source) {
  return Base64Encode(TextEncoding::UTF8, source);
}

std::string CVCoreUtils::Encrypter::Base64Encode(TextEncoding encoding, const std::string& source) {
  auto bytes = BytesOf(encoding, source);
  // Text that does not fit the encoding comes back unencoded, so the result is not necessarily
  // Base64. For a text that fits, the encoding shapes the output: "A" gives "QQ==" as UTF8 but
  // "QQA=" as Unicode, whose bytes are 41 00.
  if (!bytes) return source;
  return kz::Base64::Encode(*bytes);
}

std::string CVCoreUtils::Encrypter::Base64Decode(const std::string& result) {
  return Base64Decode(TextEncoding::UTF8, result);
}

std::string CVCoreUtils::Encrypter::Base64Decode(TextEncoding encoding, const std::string& result) {
  auto bytes = kz::Base64::Decode(result);
  // Malformed Base64 throws, whereas well-formed Base64 whose bytes are not text in the encoding
  // returns the input unchanged. For example, "/w==" holds the byte FF, so decoding it as ASCII
  // returns "/w==".
  if (!bytes) throw std::invalid_argument("The input is not a valid Base-64 string");
  auto text = TextOf(encoding, *bytes);
  return text ? *text : result;
}

void CVCoreUtils::Encrypter::Encode(std::vector<std::uint8_t>& src, const std::vector<std::uint8_t>& key) {
  // Without this return, the remainder below would divide by zero; an empty key leaves the bytes
  // as they are.
  if (key.empty()) return;
  // XORs in place, repeating the key: bytes 5, 6, 7 with key 1, 2 become 4, 4, 6.
  for (std::size_t i = 0; i < src.size(); ++i) src[i] ^= key[i % key.size()];
}

void CVCoreUtils::Encrypter::Decode(std::vector<std::uint8_t>& src, const std::vector<std::uint8_t>& key) {
  // XOR with the same key undoes itself: 4, 4, 6 with key 1, 2 gives 5, 6, 7 again. A change to
  // Encode that breaks this symmetry needs a separate Decode.
  Encode(src, key);
}
