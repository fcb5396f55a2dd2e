/*
 * Gives small tuples value semantics, so that they can be compared, printed, stored as JSON and
 * used as hash keys. Each size is its own specialization, and the shared helpers in tuple_detail
 * turn a single item into a hash or a text. The std::hash specialization at the end passes on
 * GetHashCode, which together with operator== is what a hash container needs.
 */
#pragma once
// Tuples of two to four items stored in plain fields (item1 ... item4), with item-wise
// equality, the classic 33-multiplier hash and the text form "(a, b, ...)".
#include <charconv>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace tuple_detail {
template <class T>
std::int32_t ItemHash(const T& item) {
  // Keeps the low 32 bits of the std::hash value, so the upper half of a 64-bit hash is dropped.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::hash<T>{}(item)));
}
// 32-bit multiply that wraps around.
inline std::int32_t Times33(std::int32_t h) {
  // Multiplying as unsigned avoids signed overflow, which is undefined: 2147483647 gives
  // 2147483615 after wrapping.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(h) * 33u);
}

// The order of the branches matters. bool and floating-point types are arithmetic too, so they
// must be caught before std::to_string, which would print true as 1 and 0.1 as 0.100000. Character
// types such as char do reach that branch and print as numbers. The type name is the last resort
// for items that cannot be streamed.
template <class T>
std::string ItemText(const T& item) {
  if constexpr (std::is_same_v<T, bool>) return item ? "True" : "False";
  else if constexpr (std::is_convertible_v<const T&, std::string>) return std::string(item);
  else if constexpr (std::is_floating_point_v<T>) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, item);
    return std::string(buf, end);
  } else if constexpr (std::is_arithmetic_v<T>) return std::to_string(item);
  else if constexpr (requires(std::ostream& os) { os << item; }) {
    std::ostringstream out;
    out << item;
    return out.str();
  } else return typeid(T).name();
}
}  // namespace tuple_detail

// Declared without a body, so a tuple of any size other than two, three or four fails to compile
// when used.
template <class... T>
class SerializableTuple;

template <class T1, class T2>
class SerializableTuple<T1, T2> {
 public:
  SerializableTuple() = default;
  SerializableTuple(T1 i1, T2 i2) : item1(std::move(i1)), item2(std::move(i2)) {}
  const T1& Item1() const { return item1; }
  const T2& Item2() const { return item2; }

  bool Equals(const SerializableTuple& other) const { return item1 == other.item1 && item2 == other.item2; }
  bool operator==(const SerializableTuple& other) const { return Equals(other); }
  std::int32_t GetHashCode() const {
    using namespace tuple_detail;
    // Multiplying only the first hash makes the order count: item hashes 1 and 2 give 33 ^ 2 = 35,
    // swapped they give 66 ^ 1 = 67.
    return ItemHash(item2) ^ Times33(ItemHash(item1));
  }
  std::string ToString() const {
    using tuple_detail::ItemText;
    return "(" + ItemText(item1) + ", " + ItemText(item2) + ")";
  }

  // The braces zero plain numbers in a default-made tuple. The fields are public because the JSON
  // functions below are not friends and access them directly.
  T1 item1{};
  T2 item2{};
};

template <class T1, class T2, class T3>
class SerializableTuple<T1, T2, T3> {
 public:
  SerializableTuple() = default;
  SerializableTuple(T1 i1, T2 i2, T3 i3) : item1(std::move(i1)), item2(std::move(i2)), item3(std::move(i3)) {}
  const T1& Item1() const { return item1; }
  const T2& Item2() const { return item2; }
  const T3& Item3() const { return item3; }

  bool Equals(const SerializableTuple& other) const {
    return item1 == other.item1 && item2 == other.item2 && item3 == other.item3;
  }
  bool operator==(const SerializableTuple& other) const { return Equals(other); }
  std::int32_t GetHashCode() const {
    using namespace tuple_detail;
    // Works from the inside out: item hashes 1, 2, 3 give 33 ^ 2 = 35, then 35 * 33 = 1155, then
    // 1155 ^ 3 = 1152.
    return ItemHash(item3) ^ Times33(ItemHash(item2) ^ Times33(ItemHash(item1)));
  }
  std::string ToString() const {
    using tuple_detail::ItemText;
    return "(" + ItemText(item1) + ", " + ItemText(item2) + ", " + ItemText(item3) + ")";
  }

  T1 item1{};
  T2 item2{};
  T3 item3{};
};

template <class T1, class T2, class T3, class T4>
class SerializableTuple<T1, T2, T3, T4> {
 public:
  SerializableTuple() = default;
  SerializableTuple(T1 i1, T2 i2, T3 i3, T4 i4)
      : item1(std::move(i1)), item2(std::move(i2)), item3(std::move(i3)), item4(std::move(i4)) {}
  const T1& Item1() const { return item1; }
  const T2& Item2() const { return item2; }
  const T3& Item3() const { return item3; }
  const T4& Item4() const { return item4; }

  bool Equals(const SerializableTuple& other) const {
    return item1 == other.item1 && item2 == other.item2 && item3 == other.item3 && item4 == other.item4;
  }
  bool operator==(const SerializableTuple& other) const { return Equals(other); }
  std::int32_t GetHashCode() const {
    using namespace tuple_detail;
    // Hashes the items as two pairs and joins them like a pair, unlike the running chain for three
    // items. Item hashes 1, 2, 3, 4 give 1155 ^ 99 ^ 4 = 1252.
    return Times33(ItemHash(item2) ^ Times33(ItemHash(item1))) ^ Times33(ItemHash(item3)) ^ ItemHash(item4);
  }
  std::string ToString() const {
    using tuple_detail::ItemText;
    return "(" + ItemText(item1) + ", " + ItemText(item2) + ", " + ItemText(item3) + ", " + ItemText(item4) + ")";
  }

  T1 item1{};
  T2 item2{};
  T3 item3{};
  T4 item4{};
};

// The stored form: {"item1": ..., "item2": ...}.
template <class Json, class... T>
void to_json(Json& j, const SerializableTuple<T...>& t) {
  j = Json::object();
  j["item1"] = t.item1;
  j["item2"] = t.item2;
  // The test must be if constexpr, since item3 and item4 do not exist in the smaller tuples.
  if constexpr (sizeof...(T) >= 3) j["item3"] = t.item3;
  if constexpr (sizeof...(T) >= 4) j["item4"] = t.item4;
}

template <class Json, class... T>
void from_json(const Json& j, SerializableTuple<T...>& t) {
  // Fields are filled in order, directly in t, so when a later one throws, the earlier ones
  // already hold their new values.
  j.at("item1").get_to(t.item1);
  j.at("item2").get_to(t.item2);
  if constexpr (sizeof...(T) >= 3) j.at("item3").get_to(t.item3);
  if constexpr (sizeof...(T) >= 4) j.at("item4").get_to(t.item4);
}

// Tuples hash with their GetHashCode, so they can key the serializable containers.
template <class... T>
struct std::hash<SerializableTuple<T...>> {
  std::size_t operator()(const SerializableTuple<T...>& t) const {
    // Going through uint32_t keeps a negative hash from being sign-extended in a 64-bit size_t: -1
    // becomes 4294967295.
    return static_cast<std::uint32_t>(t.GetHashCode());
  }
};
