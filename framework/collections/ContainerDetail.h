#pragma once
// Pieces shared by the serializable containers.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace container_detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Keys that can be null: raw pointers, shared pointers and optionals.
template <class T>
bool IsNull(const T& value) {
  if constexpr (std::is_pointer_v<T>) return value == nullptr;
  else if constexpr (IsSharedPtr<T>::value) return !value;
  else if constexpr (IsOptional<T>::value) return !value.has_value();
  else return false;
}

// The key type's standard hash, narrowed to 32 bits with the sign bit cleared.
template <class Hash, class T>
int PositiveHash(const Hash& hash, const T& key) {
  return static_cast<int>(static_cast<std::uint32_t>(hash(key)) & 0x7FFFFFFFu);
}

// Capacity for a table that is being built: an empty table gets the smallest prime, so that a
// forced size of 0 never leaves a table without buckets.
inline int UsableCapacity(int wanted, int minPrime) { return wanted > 0 ? wanted : minPrime; }

}  // namespace container_detail
