/*
 * Keeps a persistent user id and converts between JSON text and nlohmann values. Both WriteJson
 * overloads feed one recursive writer that appends to a single string, with WriteString and
 * WriteDouble handling the leaves. JsonFloat and ReadJsonFloat carry floats through that writer
 * without stray digits. ParseOrNull is the reading side, shared by the JsonDeserialize template in
 * the header, and it treats blank text and JSON null alike as no value.
 */
#include "framework/native/FrameworkUtils.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

#include "framework/native/TextEncoding.h"
#include "platform/core/JsonText.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/storage/PlatformPrefs.h"

namespace {
constexpr const char* kUserIdPreference = "player-uuid";

// Used only when a new id is made; a stored id keeps the prefix it was created with.
std::string UserIdPrefix() {
  switch (kz::Application::platform()) {
    case kz::RuntimePlatform::IPhonePlayer: return "ios";
    case kz::RuntimePlatform::Android: return "android";
    default: return "player";
  }
}

// 32 lower-case hex digits of a random (version 4) GUID.
std::string NewGuidHex() {
  std::random_device device;
  std::uint8_t bytes[16];
  for (int i = 0; i < 16; i += 4) {
    // One draw fills four bytes, lowest byte first, so four draws give the 16 bytes.
    const std::uint32_t r = device();
    for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
  }
  // Sets the version and variant bits: in byte 6 the high digit becomes 4 (0xAB gives 0x4B), and
  // in byte 8 the top two bits become 10 (0xFF gives 0xBF). The 13th hex digit is therefore 4 and
  // the 17th is 8, 9, a or b.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : bytes) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 0x0F]);
  }
  return out;
}

// Works byte by byte on the sanitised copy, so the look-ahead indexes must use clean, not text.
// Inside the switch, continue moves on to the next byte, while break drops to the checks below it.
void WriteString(std::string& out, std::string_view text) {
  static const char* hex = "0123456789abcdef";
  const std::string clean = text_encoding::SanitizeUtf8(text);
  out.push_back('"');
  for (std::size_t i = 0; i < clean.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(clean[i]);
    switch (c) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\b': out += "\\b"; continue;
      case '\f': out += "\\f"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      default: break;
    }
    if (c < 0x20) {
      out += "\\u00";
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 0x0F]);
      continue;
    }
    // NEL and the line and paragraph separators break JavaScript readers; they go escaped.
    if (c == 0xC2 && i + 1 < clean.size() && static_cast<unsigned char>(clean[i + 1]) == 0x85) {
      out += "\\u0085";
      ++i;
      continue;
    }
    // U+2028 is the bytes E2 80 A8 and U+2029 is E2 80 A9. Others with the same start, such as the
    // ellipsis E2 80 A6, fall through and are copied one byte at a time.
    if (c == 0xE2 && i + 2 < clean.size() && static_cast<unsigned char>(clean[i + 1]) == 0x80) {
      const unsigned char c3 = static_cast<unsigned char>(clean[i + 2]);
      if (c3 == 0xA8 || c3 == 0xA9) {
        out += c3 == 0xA8 ? "\\u2028" : "\\u2029";
        i += 2;
        continue;
      }
    }
    out.push_back(static_cast<char>(c));
  }
  out.push_back('"');
}

void WriteDouble(std::string& out, double value) {
  // JSON has no literal for NaN or the infinities, so they go out as quoted strings, which
  // ReadJsonFloat accepts.
  if (std::isnan(value)) {
    out += "\"NaN\"";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    return;
  }
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  std::string_view text(buf, static_cast<std::size_t>(end - buf));
  out += text;
  // Keeps a floating-point value recognisable as one: 3.0 is printed as "3" and gets ".0", while
  // "0.5" and "1e+30" already show it.
  if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

template <class Json>
void Write(std::string& out, const Json& value, bool indented, int depth) {
  // Does nothing in compact form; otherwise starts a line with two spaces per level. Members use
  // depth + 1 and the closing bracket uses depth, so it lines up with the line that opened it.
  auto newline = [&](int level) {
    if (!indented) return;
    out.push_back('\n');
    out.append(static_cast<std::size_t>(level) * 2, ' ');
  };
  switch (value.type()) {
    case nlohmann::json::value_t::object: {
      // Returning early keeps an empty container on one line in indented form too.
      if (value.empty()) {
        out += "{}";
        return;
      }
      out.push_back('{');
      bool first = true;
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out.push_back(',');
        first = false;
        newline(depth + 1);
        WriteString(out, it.key());
        out += indented ? ": " : ":";
        Write(out, it.value(), indented, depth + 1);
      }
      newline(depth);
      out.push_back('}');
      return;
    }
    case nlohmann::json::value_t::array: {
      if (value.empty()) {
        out += "[]";
        return;
      }
      out.push_back('[');
      bool first = true;
      for (const auto& item : value) {
        if (!first) out.push_back(',');
        first = false;
        newline(depth + 1);
        Write(out, item, indented, depth + 1);
      }
      newline(depth);
      out.push_back(']');
      return;
    }
    case nlohmann::json::value_t::string: WriteString(out, value.template get_ref<const std::string&>()); return;
    case nlohmann::json::value_t::boolean: out += value.template get<bool>() ? "true" : "false"; return;
    // Integers keep their own branches, signed and unsigned, so 64-bit values do not lose digits
    // by passing through a double.
    case nlohmann::json::value_t::number_integer: out += std::to_string(value.template get<std::int64_t>()); return;
    case nlohmann::json::value_t::number_unsigned: out += std::to_string(value.template get<std::uint64_t>()); return;
    case nlohmann::json::value_t::number_float: WriteDouble(out, value.template get<double>()); return;
    // Binary and discarded values have no JSON form and are written as null, which keeps the text
    // valid.
    case nlohmann::json::value_t::binary:
    case nlohmann::json::value_t::discarded:
    case nlohmann::json::value_t::null: out += "null"; return;
  }
}
}  // namespace

std::string FrameworkUtils::GetRandomUserId() {
  const std::string prefix = UserIdPrefix();
  std::string stored = kz::PlatformPrefs::GetString(kUserIdPreference, "");
  // A non-empty stored id is returned untouched; an empty one counts as absent and is replaced.
  if (!stored.empty()) {
    kz::Debug::Log("[FrameworkUtils]player-uuid " + stored);
    return stored;
  }
  std::string id = prefix + NewGuidHex();
  kz::PlatformPrefs::SetString(kUserIdPreference, id);
  kz::PlatformPrefs::Save();
  return id;
}

std::string FrameworkUtils::WriteJson(const nlohmann::json& value, bool indented) {
  std::string out;
  Write(out, value, indented, 0);
  return out;
}

std::string FrameworkUtils::WriteJson(const nlohmann::ordered_json& value, bool indented) {
  std::string out;
  Write(out, value, indented, 0);
  return out;
}

nlohmann::ordered_json FrameworkUtils::JsonFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The double nearest to the float's shortest text prints as that same text.
  char buf[32];
  // Widening 0.1f directly would print as 0.10000000149011612; going through its shortest text
  // "0.1" gives the double 0.1, which WriteDouble prints as 0.1.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  double d = 0;
  std::from_chars(buf, end, d);
  return d;
}

float FrameworkUtils::ReadJsonFloat(const nlohmann::ordered_json& value) {
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    throw nlohmann::json::type_error::create(302, "a float cannot be read from the string \"" + s + "\"", &value);
  }
  if (!value.is_number()) throw nlohmann::json::type_error::create(302, "a float must be a number", &value);
  // Reading as double first also accepts integers, and narrowing gives back the float that
  // JsonFloat started from.
  return static_cast<float>(value.get<double>());
}

template <class Json>
std::optional<Json> FrameworkUtils::ParseOrNull(std::string_view json) {
  std::string_view text = text_encoding::TrimByteOrderMarks(json);
  // The parser would throw on blank text, so it is caught here and reported as no value.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
  // Strict JSON: no comments. Text nested deeper than any the game writes is refused.
  kz::JsonText::CheckDepth(text);
  // The last two arguments turn exceptions on and comment skipping off. The depth check has to
  // come before this call, as the parse builds the whole tree.
  Json j = Json::parse(text.begin(), text.end(), nullptr, true, false);
  if (j.is_null()) return std::nullopt;
  return j;
}

// The template body is visible only here, so the two instantiations that the header declares
// extern must be made here; another Json type would need its own line in both places.
template std::optional<nlohmann::json> FrameworkUtils::ParseOrNull<nlohmann::json>(std::string_view);
template std::optional<nlohmann::ordered_json> FrameworkUtils::ParseOrNull<nlohmann::ordered_json>(std::string_view);
