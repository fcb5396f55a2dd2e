/*
 * Gives the containers a small family of exceptions and the texts they carry. The types build on
 * the standard ones, so a handler for std::logic_error catches them all, and the argument errors
 * also share ArgumentException. SR holds message keys as plain strings, and SR::Format turns a key
 * and its arguments into the final text before it is passed to a constructor.
 */
#pragma once
// Errors of the serializable containers. Each carries one of the message keys of SR as its
// message, so that a caller (or a test) can tell them apart by text as well as by type.
#include <stdexcept>
#include <string>

class ArgumentException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A required argument was null; ParamName() tells which.
class ArgumentNullException : public ArgumentException {
 public:
  // The base is initialised first, so the name is copied into the message before the parameter is
  // moved into paramName_.
  explicit ArgumentNullException(std::string paramName)
      : ArgumentException("Value cannot be null. Parameter name: " + paramName), paramName_(std::move(paramName)) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

class ArgumentOutOfRangeException : public ArgumentException {
 public:
  // Unlike the null case, the message is passed on unchanged; the parameter name is available only
  // through ParamName().
  ArgumentOutOfRangeException(std::string paramName, const std::string& message)
      : ArgumentException(message), paramName_(std::move(paramName)) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

class InvalidOperationException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// For operations that a type offers but refuses, such as changing a dictionary through its key or
// value view.
class NotSupportedException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class KeyNotFoundException : public std::out_of_range {
 public:
  // The text is a fixed sentence and not one of the SR keys, so a comparison by text must use the
  // sentence.
  KeyNotFoundException() : std::out_of_range("The given key was not present in the dictionary.") {}
};

// The message keys. None of them has placeholders, so a formatted message is the key itself.
struct SR {
  static constexpr const char* Arg_HTCapacityOverflow = "Arg_HTCapacityOverflow";
  static constexpr const char* Argument_AddingDuplicate = "Argument_AddingDuplicate";
  static constexpr const char* InvalidOperation_EnumFailedVersion = "InvalidOperation_EnumFailedVersion";
  static constexpr const char* InvalidOperation_EnumOpCantHappen = "InvalidOperation_EnumOpCantHappen";
  static constexpr const char* ArgumentOutOfRange_Index = "ArgumentOutOfRange_Index";
  static constexpr const char* ArgumentOutOfRange_NeedNonNegNum = "ArgumentOutOfRange_NeedNonNegNum";
  static constexpr const char* Arg_ArrayPlusOffTooSmall = "Arg_ArrayPlusOffTooSmall";
  static constexpr const char* Arg_RankMultiDimNotSupported = "Arg_RankMultiDimNotSupported";
  static constexpr const char* Arg_NonZeroLowerBound = "Arg_NonZeroLowerBound";
  static constexpr const char* Argument_InvalidArrayType = "Argument_InvalidArrayType";
  static constexpr const char* Arg_WrongType = "Arg_WrongType";
  static constexpr const char* NotSupported_KeyCollectionSet = "NotSupported_KeyCollectionSet";
  static constexpr const char* NotSupported_ValueCollectionSet = "NotSupported_ValueCollectionSet";

  // Replaces "{0}", "{1}", ... in f with the arguments' texts.
  template <class... Args>
  static std::string Format(const std::string& f, const Args&... args) {
    // The empty first element keeps the array from having length zero when there are no arguments,
    // so argument n sits at n + 1. For "a{1}b{0}" with 7 and "x" the array is "", "7", "x" and the
    // result is "axb7".
    const std::string texts[] = {std::string(), ToText(args)...};
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) {
      if (f[i] == '{') {
        std::size_t close = f.find('}', i);
        if (close != std::string::npos && close > i + 1) {
          std::string digits = f.substr(i + 1, close - i - 1);
          // At most three digits, so std::stoul cannot overflow. A placeholder that is empty, not
          // a number or beyond the arguments is copied as it stands.
          if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() < 4) {
            std::size_t index = std::stoul(digits);
            if (index < sizeof...(Args)) {
              out += texts[index + 1];
              i = close;
              continue;
            }
          }
        }
      }
      out += f[i];
    }
    return out;
  }

 private:
  static std::string ToText(const std::string& s) { return s; }
  // A null pointer becomes an empty text, since building a std::string from null is undefined.
  static std::string ToText(const char* s) { return s ? s : ""; }
  template <class T>
  static std::string ToText(const T& v) { return std::to_string(v); }
};
