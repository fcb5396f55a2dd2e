#pragma once
// Dialogs, sharing, packaged files and device facts through the maker's Java utility class,
// plus an MD5 text digest and Base64 / XOR helpers. A failing Java call falls back to the
// value each operation names ("unknown", the empty string, false); only SocialShare lets the
// error reach its caller.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/device/JavaBridge.h"

// The text encodings the Encrypter converts through.
enum class TextEncoding { UTF8, ASCII, Unicode /* UTF-16 little-endian */ };

class CVCoreUtils {
 public:
  static constexpr const char* JAVA_CLASS = "com.tessaly.cvjniutils.cvcoreutils.CVCoreUtils";

  static void ShowAlertDialog(const std::string& title, const std::string& desc);
  // Throws kz::JavaException when the share call fails.
  static void SocialShare(const std::string& title, const std::string& desc, const std::string& url,
                          const std::string& imagePath);
  static std::string ReadTextFileFromAssets(const std::string& fileName);
  static std::string EncodeBase64(const std::string& value);
  static std::string DecodeBase64(const std::string& value);
  static std::string GetDeviceCRC();
  static std::string GetAppName();
  static std::string GetAppVersion();
  static bool IsDebugVersion();

  // MD5 of the UTF-8 bytes, 32 lower-case hex digits.
  static std::string GetMD5Hash(const std::string& msg);

  // The text SocialShare hands to the share sheet: "desc url", or "【title】\ndesc url".
  static std::string ShareText(const std::string& title, const std::string& desc, const std::string& url);

  class Encrypter {
   public:
    // Base64 of the text's bytes in the encoding; the source unchanged when it cannot be
    // expressed in that encoding.
    static std::string Base64Encode(const std::string& source);
    static std::string Base64Encode(TextEncoding encoding, const std::string& source);
    // Decodes Base64 (malformed Base64 throws std::invalid_argument) and reads the bytes as
    // text in the encoding; the input unchanged when the bytes are not valid text.
    static std::string Base64Decode(const std::string& result);
    static std::string Base64Decode(TextEncoding encoding, const std::string& result);
    // XORs each byte with the key byte at the same position modulo the key length, in place.
    // Applying it twice restores the bytes. An empty key leaves them as they are.
    static void Encode(std::vector<std::uint8_t>& src, const std::vector<std::uint8_t>& key);
    static void Decode(std::vector<std::uint8_t>& src, const std::vector<std::uint8_t>& key);
  };

 private:
  static const kz::JavaClass& JavaUtils();
  static kz::JavaObject Activity();
};
