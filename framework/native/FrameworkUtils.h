#pragma once
// Common chores of the framework: a persistent random user id, and the JSON writer and reader
// that the framework and the game's tables use.
//
// The writer follows the conventions of the stores' files: compact (or indented with two
// spaces), members in the order the value holds them, floating-point numbers in the shortest
// form that reads back with ".0" on integral values, NaN and infinities as the strings "NaN",
// "Infinity" and "-Infinity", non-ASCII text as UTF-8.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

class FrameworkUtils {
 public:
  // A stable id for this installation: the platform's prefix and 32 hex digits, kept in the
  // platform preference "player-uuid".
  static std::string GetRandomUserId();

  // The JSON text of a value convertible to nlohmann JSON (to_json); indented when isIntend.
  template <class T>
  static std::string JsonSerialize(const T& inputClass, bool isIntend) {
    if constexpr (std::is_same_v<T, nlohmann::ordered_json> || std::is_same_v<T, nlohmann::json>) {
      return WriteJson(inputClass, isIntend);
    } else if constexpr (nlohmann::detail::has_to_json<nlohmann::ordered_json, T>::value) {
      nlohmann::ordered_json j = inputClass;
      return WriteJson(j, isIntend);
    } else {
      nlohmann::json j = inputClass;
      return WriteJson(j, isIntend);
    }
  }

  // Trims U+FEFF at both ends and parses the text into a new T (from_json). nullopt when the
  // text holds no value (empty, or JSON null). Malformed JSON (comments included) and values of
  // the wrong shape throw nlohmann::json::exception, text nested deeper than
  // kz::JsonText::kMaxDepth throws kz::JsonText::TooDeep; callers catch std::exception at their
  // boundary.
  template <class T>
  static std::optional<T> JsonDeserialize(std::string_view json) {
    if constexpr (std::is_same_v<T, nlohmann::json>) {
      return ParseOrNull<nlohmann::json>(json);
    } else if constexpr (std::is_same_v<T, nlohmann::ordered_json> ||
                         nlohmann::detail::has_from_json<nlohmann::ordered_json, T>::value) {
      auto j = ParseOrNull<nlohmann::ordered_json>(json);
      if (!j) return std::nullopt;
      if constexpr (std::is_same_v<T, nlohmann::ordered_json>) return j;
      else return j->template get<T>();
    } else {
      auto j = ParseOrNull<nlohmann::json>(json);
      if (!j) return std::nullopt;
      return j->template get<T>();
    }
  }

  static std::string WriteJson(const nlohmann::json& value, bool indented);
  static std::string WriteJson(const nlohmann::ordered_json& value, bool indented);

  // A float as a JSON value: the double that prints as the float's shortest text, or the
  // string form of NaN and the infinities. ReadJsonFloat is its inverse (numbers and the three
  // strings; anything else throws nlohmann::json::type_error).
  static nlohmann::ordered_json JsonFloat(float value);
  static float ReadJsonFloat(const nlohmann::ordered_json& value);

 private:
  template <class Json>
  static std::optional<Json> ParseOrNull(std::string_view json);
};

extern template std::optional<nlohmann::json> FrameworkUtils::ParseOrNull<nlohmann::json>(std::string_view);
extern template std::optional<nlohmann::ordered_json> FrameworkUtils::ParseOrNull<nlohmann::ordered_json>(
    std::string_view);
