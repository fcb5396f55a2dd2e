/*
 * Keeps hash codes, chain links, keys and elements in parallel vectors, with buckets holding the
 * newest slot of each chain or -1. Add fills the next slot and pushes it at the head of its chain;
 * lookups walk that chain and copy the matches into a snapshot that its enumerators share. Each
 * snapshot remembers the owner's version, which its enumerators compare before they move. Growth
 * and restoring from JSON both go through Resize, which relinks the chains from the stored
 * entries.
 */
#pragma once
// A hash multi-map in plain arrays: every Add appends an entry (duplicate keys allowed) and
// nothing is removed singly, so there is no free list. The elements of a key come in insertion
// order; groups come in order of their key's first insertion. Any change invalidates running
// enumerations ("InvalidOperation_EnumFailedVersion").
#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "framework/collections/CollectionErrors.h"
#include "framework/collections/ContainerDetail.h"
#include "framework/collections/HashHelpers.h"

// TKey and TElement must be default-constructible and copyable, because unused slots hold TKey()
// and TElement() and every lookup copies elements out.
template <class TKey, class TElement, class Hash = std::hash<TKey>, class KeyEqual = std::equal_to<TKey>>
class SerializableLookup {
 public:
  using HashHelpers = ::HashHelpers;
  using SR = ::SR;

  SerializableLookup() : SerializableLookup(0) {}
  explicit SerializableLookup(int initialCapacity) {
    if (initialCapacity < 0)
      throw ArgumentOutOfRangeException("capacity", SR::Format(SR::ArgumentOutOfRange_NeedNonNegNum));
    Initialize(HashHelpers::GetPrime(initialCapacity));
  }
  // With forceSize the arrays get exactly the given size, even 0. A lookup with no buckets is
  // therefore a valid state, and code that takes a hash modulo Capacity() must rule it out first.
  SerializableLookup(int staticCapacity, bool forceSize) {
    if (staticCapacity < 0)
      throw ArgumentOutOfRangeException("capacity", SR::Format(SR::ArgumentOutOfRange_NeedNonNegNum));
    Initialize(forceSize ? staticCapacity : HashHelpers::GetPrime(staticCapacity));
  }

  const KeyEqual& Comparer() const { return equal_; }
  // The number of stored elements (all keys together).
  int Count() const { return count; }
  // Buckets and entry slots are equal in number, so this is both the modulus for hash codes and
  // the limit at which Add has to grow.
  int Capacity() const { return static_cast<int>(buckets.size()); }

  // Shared walk of a snapshot of elements that fails once the lookup has changed.
  template <class Item>
  class SnapshotEnumerator {
   public:
    // Moves index_ one past the element that Current returns: 0 is before the start, 1 to size are
    // elements, and size + 1 is past the end. With two items the calls give 1, 2, then 3 and
    // false, and further calls stay at 3. The version is checked even at the end.
    bool MoveNext() {
      if (owner_) owner_->CheckVersion(version_);
      if (index_ < static_cast<int>(items_->size())) {
        ++index_;
        return true;
      }
      index_ = static_cast<int>(items_->size()) + 1;
      return false;
    }
    const Item& Current() const {
      if (index_ <= 0 || index_ > static_cast<int>(items_->size()))
        throw InvalidOperationException(SR::InvalidOperation_EnumOpCantHappen);
      return (*items_)[index_ - 1];
    }
    void Reset() {
      if (owner_) owner_->CheckVersion(version_);
      index_ = 0;
    }

    // A null owner turns the version check off. Any other owner is held as a plain pointer and
    // must outlive the enumerator, while the items are kept alive by the shared pointer.
    SnapshotEnumerator(const SerializableLookup* owner, std::shared_ptr<const std::vector<Item>> items, int version)
        : owner_(owner), items_(std::move(items)), version_(version) {}

   private:
    const SerializableLookup* owner_;
    std::shared_ptr<const std::vector<Item>> items_;
    int version_;
    int index_ = 0;
  };

  // Adapts an enumerator to range-for. The first MoveNext runs in the constructor, so begin()
  // already stands on the first element or is done. Copies share one enumerator and hence one
  // position, which makes this a single-pass iterator.
  template <class Item>
  class Iterator {
   public:
    using value_type = Item;
    using difference_type = std::ptrdiff_t;
    explicit Iterator(SnapshotEnumerator<Item> e) : e_(std::make_shared<SnapshotEnumerator<Item>>(std::move(e))) {
      done_ = !e_->MoveNext();
    }
    const Item& operator*() const { return e_->Current(); }
    const Item* operator->() const { return &e_->Current(); }
    Iterator& operator++() {
      done_ = !e_->MoveNext();
      return *this;
    }
    bool operator==(std::default_sentinel_t) const { return done_; }

   private:
    std::shared_ptr<SnapshotEnumerator<Item>> e_;
    bool done_ = true;
  };

  // The elements of one key, collected when the collection is made.
  class LookupCollection {
   public:
    // Empty, tied to no lookup (an out-parameter for TryGetValue).
    LookupCollection() : owner_(nullptr), items_(std::make_shared<const std::vector<TElement>>()), version_(0) {}
    // Count, Contains and CopyTo read the snapshot without a version check, so they still answer
    // with the old elements after the lookup has changed; only enumeration throws.
    int Count() const { return static_cast<int>(items_->size()); }
    bool Contains(const TElement& element) const {
      for (const auto& e : *items_)
        if (e == element) return true;
      return false;
    }
    // Every check comes before the first write, so a failed call leaves the array untouched. With
    // a span of 5 and index 3, two elements fit (5 - 3 = 2) and three throw. An index equal to the
    // size passes only for an empty collection.
    void CopyTo(std::span<TElement> array, int index) const {
      if (index < 0) throw ArgumentOutOfRangeException("index", SR::Format(SR::ArgumentOutOfRange_NeedNonNegNum));
      if (index > static_cast<int>(array.size()))
        throw ArgumentOutOfRangeException("index", SR::Format(SR::ArgumentOutOfRange_Index));
      if (static_cast<int>(array.size()) - index < Count()) throw ArgumentException(SR::Format(SR::Arg_ArrayPlusOffTooSmall));
      for (const auto& e : *items_) array[index++] = e;
    }
    SnapshotEnumerator<TElement> GetEnumerator() const { return {owner_, items_, version_}; }
    Iterator<TElement> begin() const { return Iterator<TElement>(GetEnumerator()); }
    std::default_sentinel_t end() const { return {}; }

   private:
    friend class SerializableLookup;
    LookupCollection(const SerializableLookup* owner, std::vector<TElement> items)
        : owner_(owner), items_(std::make_shared<const std::vector<TElement>>(std::move(items))), version_(owner->version) {}
    const SerializableLookup* owner_;
    std::shared_ptr<const std::vector<TElement>> items_;
    int version_;
  };

  // One key and its elements.
  class Grouping {
   public:
    const TKey& Key() const { return key_; }
    const LookupCollection& Elements() const { return elements_; }
    int Count() const { return elements_.Count(); }
    auto begin() const { return elements_.begin(); }
    std::default_sentinel_t end() const { return {}; }

   private:
    friend class SerializableLookup;
    Grouping(TKey key, LookupCollection elements) : key_(std::move(key)), elements_(std::move(elements)) {}
    TKey key_;
    LookupCollection elements_;
  };

  // The elements of key; an empty collection for a key that was never added.
  LookupCollection operator[](const TKey& key) const { return LookupCollection(this, ElementsOf(key)); }

  bool Contains(const TKey& key) const { return FindFirst(key) >= 0; }

  // A key is present only with at least one element, so a positive count means it was found. On a
  // miss, value is replaced by an empty collection; a null key throws before value is assigned.
  bool TryGetValue(const TKey& key, LookupCollection& value) const {
    value = (*this)[key];
    return value.Count() > 0;
  }

  void Add(const TKey& key, TElement element) {
    if (container_detail::IsNull(key)) throw ArgumentNullException("key");
    if (buckets.empty()) Initialize(HashHelpers::GetPrime(0));
    const int hashCode = container_detail::PositiveHash(hash_, key);
    // Growth must come before target is computed, since the bucket depends on the capacity: hash
    // code 10 falls in bucket 3 of 7 but in bucket 10 of 17. The stored hash codes are reused, as
    // the hash function has not changed.
    if (count == Capacity()) Resize(HashHelpers::ExpandPrime(count), false);
    const int target = hashCode % Capacity();
    const int index = count++;
    entriesHashCode[index] = hashCode;
    // The new entry links to the old head of the bucket, or to -1 in an empty one, and then
    // becomes the head itself.
    entriesNext[index] = buckets[target];
    entriesKey[index] = key;
    entriesValue[index] = std::move(element);
    buckets[target] = index;
    ++version;
  }

  // Keeps the capacity for reuse. Used slots are overwritten with default values so that old keys
  // and elements release what they hold. Clearing an empty lookup changes nothing, so running
  // enumerations go on.
  void Clear() {
    if (count <= 0) return;
    std::fill(buckets.begin(), buckets.end(), -1);
    for (int i = 0; i < count; ++i) {
      entriesHashCode[i] = 0;
      entriesNext[i] = 0;
      entriesKey[i] = TKey();
      entriesValue[i] = TElement();
    }
    count = 0;
    ++version;
  }

  // Rebuilds with exactly Count() slots, the entries regrouped key by key.
  void TrimExcess() {
    // Adding group by group puts the elements of a key in neighbouring slots: a1, b1, a2 becomes
    // a1, a2, b1. An empty lookup ends up with no buckets, and the next Add allocates them again.
    SerializableLookup fresh(count, true);
    for (const auto& group : Groups())
      for (const auto& element : ElementsOf(group.Key())) fresh.Add(group.Key(), element);
    buckets = std::move(fresh.buckets);
    entriesHashCode = std::move(fresh.entriesHashCode);
    entriesNext = std::move(fresh.entriesNext);
    entriesKey = std::move(fresh.entriesKey);
    entriesValue = std::move(fresh.entriesValue);
    count = fresh.count;
    // The version of fresh is not taken over; counting on from the current one makes older
    // snapshots fail their check.
    ++version;
  }

  // Recomputes each stored hash code and relinks the chains at the same capacity. Slots keep their
  // order and the version stays, so running enumerations continue.
  void RebuildHashes() { Resize(Capacity(), true); }

  // One group per distinct key, in order of first insertion.
  SnapshotEnumerator<Grouping> GetEnumerator() const {
    return {this, std::make_shared<const std::vector<Grouping>>(Groups()), version};
  }
  Iterator<Grouping> begin() const { return Iterator<Grouping>(GetEnumerator()); }
  std::default_sentinel_t end() const { return {}; }

  template <class Json>
  friend void to_json(Json& j, const SerializableLookup& d) {
    // The arrays are written at full capacity, unused slots included, so a restored lookup has the
    // same capacity.
    j = Json::object();
    j["buckets"] = d.buckets;
    j["count"] = d.count;
    j["entriesHashCode"] = d.entriesHashCode;
    j["entriesNext"] = d.entriesNext;
    j["entriesKey"] = d.entriesKey;
    j["entriesValue"] = d.entriesValue;
  }

  // Restored arrays are checked and rehashed; the chains are rebuilt from the entries.
  template <class Json>
  friend void from_json(const Json& j, SerializableLookup& d) {
    // Everything is read into a temporary, so input that throws while being read or checked leaves
    // d as it was.
    SerializableLookup r(0, true);
    r.buckets = j.at("buckets").template get<std::vector<int>>();
    r.count = j.at("count").template get<int>();
    r.entriesHashCode = j.at("entriesHashCode").template get<std::vector<int>>();
    r.entriesNext = j.at("entriesNext").template get<std::vector<int>>();
    r.entriesKey = j.at("entriesKey").template get<std::vector<TKey>>();
    r.entriesValue = j.at("entriesValue").template get<std::vector<TElement>>();
    const std::size_t n = r.buckets.size();
    if (r.entriesHashCode.size() != n || r.entriesNext.size() != n || r.entriesKey.size() != n ||
        r.entriesValue.size() != n || r.count < 0 || static_cast<std::size_t>(r.count) > n)
      throw std::invalid_argument("SerializableLookup: inconsistent stored arrays");
    for (int i = 0; i < r.count; ++i)
      if (container_detail::IsNull(r.entriesKey[i]))
        throw std::invalid_argument("SerializableLookup: inconsistent stored arrays");
    // The stored hash codes and links count only by their array length. Both are computed anew,
    // because std::hash need not give the same values in another run of the program.
    if (n > 0) r.Resize(static_cast<int>(n), true);
    const int seen = d.version;
    d = std::move(r);
    // The temporary starts at version 0, which could match an old snapshot of d; going one past
    // d's former version rules that out.
    d.version = seen + 1;
  }

 private:
  // Leaves count alone, so it may be called only while the lookup is empty.
  void Initialize(int size) {
    buckets.assign(size, -1);
    entriesHashCode.assign(size, 0);
    entriesNext.assign(size, 0);
    entriesKey.assign(size, TKey());
    entriesValue.assign(size, TElement());
  }

  // Returns the newest matching slot, as chains run newest first, or -1. Its caller uses only the
  // sign. Comparing hash codes first spares most calls to equal_.
  int FindFirst(const TKey& key) const {
    if (container_detail::IsNull(key)) throw ArgumentNullException("key");
    if (buckets.empty()) return -1;
    const int hashCode = container_detail::PositiveHash(hash_, key);
    for (int i = buckets[hashCode % Capacity()]; i >= 0; i = entriesNext[i])
      if (entriesHashCode[i] == hashCode && equal_(entriesKey[i], key)) return i;
    return -1;
  }

  std::vector<TElement> ElementsOf(const TKey& key) const {
    if (container_detail::IsNull(key)) throw ArgumentNullException("key");
    std::vector<TElement> items;
    if (buckets.empty()) return items;
    const int hashCode = container_detail::PositiveHash(hash_, key);
    // Chains are pushed at the head, so they run newest first.
    for (int i = buckets[hashCode % Capacity()]; i >= 0; i = entriesNext[i])
      if (entriesHashCode[i] == hashCode && equal_(entriesKey[i], key)) items.push_back(entriesValue[i]);
    std::reverse(items.begin(), items.end());
    return items;
  }

  // A slot opens a group only if no lower slot holds the same key, which yields each key once and
  // in order of first insertion. Each group then walks its chain again to copy the elements.
  std::vector<Grouping> Groups() const {
    std::vector<Grouping> groups;
    for (int i = 0; i < count; ++i)
      if (FirstSlotOf(i) == i) groups.push_back(Grouping(entriesKey[i], (*this)[entriesKey[i]]));
    return groups;
  }

  // The lowest slot holding the key of slot i.
  int FirstSlotOf(int i) const {
    int first = i;
    for (int k = buckets[entriesHashCode[i] % Capacity()]; k >= 0; k = entriesNext[k])
      if (entriesHashCode[k] == entriesHashCode[i] && equal_(entriesKey[k], entriesKey[i]) && k < first) first = k;
    return first;
  }

  // Relinks slots in ascending order, which keeps each chain newest first, as ElementsOf relies on
  // when it reverses. With newSize 5 and hash codes 7 and 12 in slots 0 and 1, both land in bucket
  // 2: slot 0 gets next -1, then slot 1 gets next 0 and becomes the head. newSize must not be
  // below count.
  void Resize(int newSize, bool forceNewHashCodes) {
    buckets.assign(newSize, -1);
    entriesHashCode.resize(newSize, 0);
    entriesNext.resize(newSize, 0);
    entriesKey.resize(newSize, TKey());
    entriesValue.resize(newSize, TElement());
    if (forceNewHashCodes)
      for (int i = 0; i < count; ++i) entriesHashCode[i] = container_detail::PositiveHash(hash_, entriesKey[i]);
    for (int i = 0; i < count; ++i) {
      const int bucket = entriesHashCode[i] % newSize;
      entriesNext[i] = buckets[bucket];
      buckets[bucket] = i;
    }
  }

  void CheckVersion(int seen) const {
    if (seen != version) throw InvalidOperationException(SR::InvalidOperation_EnumFailedVersion);
  }

  // Stored.
  std::vector<int> buckets;
  // Slots 0 to count - 1 are in use, in insertion order; the next Add writes to slot count.
  int count = 0;
  std::vector<int> entriesHashCode;
  std::vector<int> entriesNext;
  std::vector<TKey> entriesKey;
  std::vector<TElement> entriesValue;
  // Not stored.
  int version = 0;
  [[no_unique_address]] Hash hash_;
  [[no_unique_address]] KeyEqual equal_;
};
