/*
 * Lookup takes a key's hash modulo the capacity, reads a slot number from buckets and follows
 * entriesNext until -1. Reads go through FindEntry, while Add, Set and the indexer go through
 * Insert, which alone grows the table. In entriesHashCode, -1 marks a freed slot, so every walk
 * over the slots must skip negative values. Enumerators, views and the indexer's Slot hold a plain
 * pointer to the dictionary, so it must outlive them and stay where it is. Enumerators also
 * remember version and compare it on each step.
 */
#pragma once
// A hash map with unique keys whose whole state lives in plain arrays (buckets, and per entry
// its hash, chain link, key and value), so that it can be stored with a scene object or asset.
// Freed slots form a free list and are reused before the table grows; iteration walks the slots
// in order. Any change invalidates running enumerations ("InvalidOperation_EnumFailedVersion").
//
// Index: SerializableDictionary (construction, lookup, insert, remove), Enumerator and range-for
// iteration, KeyCollection / ValueCollection, UntypedView (access through std::any), JSON form.
#include <any>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/collections/CollectionErrors.h"
#include "framework/collections/ContainerDetail.h"
#include "framework/collections/HashHelpers.h"

template <class TKey, class TValue, class Hash = std::hash<TKey>, class KeyEqual = std::equal_to<TKey>>
class SerializableDictionary {
 public:
  using HashHelpers = ::HashHelpers;
  using SR = ::SR;
  using KeyValuePair = std::pair<TKey, TValue>;

  SerializableDictionary() : SerializableDictionary(0) {}
  explicit SerializableDictionary(int initialCapacity) {
    if (initialCapacity < 0)
      throw ArgumentOutOfRangeException("capacity", SR::Format(SR::ArgumentOutOfRange_NeedNonNegNum));
    Initialize(initialCapacity, false);
  }
  // With forceSize the capacity is exactly staticCapacity, not the next prime.
  SerializableDictionary(int staticCapacity, bool forceSize) {
    if (staticCapacity < 0)
      throw ArgumentOutOfRangeException("capacity", SR::Format(SR::ArgumentOutOfRange_NeedNonNegNum));
    Initialize(staticCapacity, forceSize);
  }

  const KeyEqual& Comparer() const { return equal_; }
  // count is the number of slots ever taken, freed ones included, so the live number is the
  // difference.
  int Count() const { return count - freeCount; }
  int Capacity() const { return static_cast<int>(buckets.size()); }

  // ---- lookup --------------------------------------------------------------------------
  bool ContainsKey(const TKey& key) const { return FindEntry(key) >= 0; }

  // No index exists for values, so this compares slot by slot and takes time in proportion to
  // count.
  bool ContainsValue(const TValue& value) const {
    for (int i = 0; i < count; ++i)
      if (entriesHashCode[i] >= 0 && entriesValue[i] == value) return true;
    return false;
  }

  bool TryGetValue(const TKey& key, TValue& value) const {
    int i = FindEntry(key);
    if (i >= 0) {
      value = entriesValue[i];
      return true;
    }
    // On a miss the caller's variable is overwritten with a default value; its old content does
    // not survive.
    value = TValue();
    return false;
  }

  // Throws KeyNotFoundException for a missing key.
  const TValue& Get(const TKey& key) const {
    int i = FindEntry(key);
    if (i < 0) throw KeyNotFoundException();
    return entriesValue[i];
  }
  // The indexer's set: adds the key or replaces its value.
  void Set(const TKey& key, TValue value) { Insert(key, std::move(value), false); }

  // Stands for dict[key] until it is known whether the expression reads or writes. Assigning goes
  // to Set, converting goes to Get. `auto x = dict[key]` therefore keeps a Slot and not a value,
  // and each later read looks the key up again. The key is copied, so a temporary key is fine.
  class Slot {
   public:
    Slot& operator=(TValue value) {
      owner_->Set(key_, std::move(value));
      return *this;
    }
    // The reference points into entriesValue, so it is good only until the dictionary changes.
    operator const TValue&() const { return owner_->Get(key_); }

   private:
    friend class SerializableDictionary;
    Slot(SerializableDictionary* owner, const TKey& key) : owner_(owner), key_(key) {}
    SerializableDictionary* owner_;
    TKey key_;
  };
  // dict[key] = value sets; reading dict[key] throws KeyNotFoundException for a missing key.
  Slot operator[](const TKey& key) { return Slot(this, key); }
  const TValue& operator[](const TKey& key) const { return Get(key); }

  // ---- changes -------------------------------------------------------------------------
  // Throws ArgumentException("Argument_AddingDuplicate") when the key is present.
  void Add(const TKey& key, TValue value) { Insert(key, std::move(value), true); }

  // Unlinks the slot from its bucket chain and puts it at the head of the free list; the other
  // entries stay in their slots. Returns false, with version unchanged, when the key is absent.
  bool Remove(const TKey& key) {
    if (container_detail::IsNull(key)) throw ArgumentNullException("key");
    if (buckets.empty()) return false;
    const int hashCode = container_detail::PositiveHash(hash_, key);
    const int bucket = hashCode % Capacity();
    int last = -1;
    // last trails one step behind i, because the chains are singly linked and the predecessor has
    // to be rewritten. It is still -1 when the match is the head of the chain, and then the bucket
    // itself is changed.
    for (int i = buckets[bucket]; i >= 0; last = i, i = entriesNext[i]) {
      if (entriesHashCode[i] == hashCode && equal_(entriesKey[i], key)) {
        if (last < 0) buckets[bucket] = entriesNext[i];
        else entriesNext[last] = entriesNext[i];
        // PositiveHash never yields a negative number, so -1 cannot be mistaken for a live hash.
        entriesHashCode[i] = -1;
        // The link now serves the free list. Example: hash codes 1 and 8 share bucket 1 of 7, in
        // slots 0 and 1. Removing the second sets buckets[1] to 0 and freeList to 1, and the next
        // new key takes slot 1 while count stays at 2.
        entriesNext[i] = freeList;
        // Default values let go of whatever the old key and value held, such as memory or shared
        // ownership.
        entriesKey[i] = TKey();
        entriesValue[i] = TValue();
        freeList = i;
        ++freeCount;
        ++version;
        return true;
      }
    }
    return false;
  }

  void Clear() {
    // If no slot was ever taken, nothing changes and running enumerations stay valid. A table
    // emptied by Remove still has count above 0 and is cleared in full, which puts its freed slots
    // back into the unused range.
    if (count <= 0) return;
    std::fill(buckets.begin(), buckets.end(), -1);
    for (int i = 0; i < count; ++i) {
      entriesHashCode[i] = 0;
      entriesNext[i] = 0;
      entriesKey[i] = TKey();
      entriesValue[i] = TValue();
    }
    freeList = -1;
    count = 0;
    freeCount = 0;
    ++version;
  }

  // Shrinks the capacity to the number of live entries, which keep their order.
  void TrimExcess() {
    // The forced size equals the live count, so the copy fills slots 0 to Count() - 1 without
    // growing. An empty dictionary ends up with no buckets at all, which Insert and FindEntry both
    // allow for.
    SerializableDictionary fresh(Count(), true);
    for (int i = 0; i < count; ++i)
      if (entriesHashCode[i] >= 0) fresh.Insert(entriesKey[i], entriesValue[i], true);
    buckets = std::move(fresh.buckets);
    entriesHashCode = std::move(fresh.entriesHashCode);
    entriesNext = std::move(fresh.entriesNext);
    entriesKey = std::move(fresh.entriesKey);
    entriesValue = std::move(fresh.entriesValue);
    count = fresh.count;
    freeCount = fresh.freeCount;
    freeList = fresh.freeList;
    // Raised here and not taken over from fresh, whose own counter could happen to equal the
    // number a running enumerator holds.
    ++version;
  }

  // Recomputes every stored hash with this process's hash function and rechains the buckets;
  // needed after the arrays were restored from data written by another build.
  void RebuildHashes() { Resize(Capacity(), true); }

  void CopyTo(std::span<KeyValuePair> array, int index) const {
    // Checked before the first write, so a refused call leaves the array as it was.
    CheckCopyRange(static_cast<int>(array.size()), index, Count());
    for (int i = 0; i < count; ++i)
      if (entriesHashCode[i] >= 0) array[index++] = KeyValuePair(entriesKey[i], entriesValue[i]);
  }

  // ---- iteration -----------------------------------------------------------------------
  // Walks the live entries in slot order. MoveNext throws InvalidOperationException
  // ("InvalidOperation_EnumFailedVersion") once the dictionary changed after creation.
  class Enumerator {
   public:
    bool MoveNext() {
      // Checked on every call, so even a walk that has already ended throws after a change.
      dict_->CheckVersion(version_);
      while (index_ < dict_->count) {
        const int i = index_++;
        if (dict_->entriesHashCode[i] >= 0) {
          // A copy, so Current() keeps returning this pair even if the dictionary is changed
          // before the next step.
          current_ = KeyValuePair(dict_->entriesKey[i], dict_->entriesValue[i]);
          state_ = State::On;
          return true;
        }
      }
      // Moves past the end so that further calls fall straight through to false until Reset.
      index_ = dict_->count + 1;
      state_ = State::After;
      return false;
    }
    // Throws "InvalidOperation_EnumOpCantHappen" before the first and after the last step.
    const KeyValuePair& Current() const {
      if (state_ != State::On) throw InvalidOperationException(SR::InvalidOperation_EnumOpCantHappen);
      return current_;
    }
    void Reset() {
      dict_->CheckVersion(version_);
      index_ = 0;
      state_ = State::Before;
    }

   private:
    friend class SerializableDictionary;
    enum class State { Before, On, After };
    explicit Enumerator(const SerializableDictionary* dict) : dict_(dict), version_(dict->version) {}
    const SerializableDictionary* dict_;
    int version_;
    int index_ = 0;
    State state_ = State::Before;
    KeyValuePair current_{};
  };

  Enumerator GetEnumerator() const { return Enumerator(this); }

  // Range-for over an Enumerator; ++ checks the version like MoveNext.
  template <class Item, class Source>
  class Iterator {
   public:
    using value_type = Item;
    using difference_type = std::ptrdiff_t;
    const Item& operator*() const { return source_->Current(); }
    const Item* operator->() const { return &source_->Current(); }
    Iterator& operator++() {
      done_ = !source_->MoveNext();
      return *this;
    }
    bool operator==(std::default_sentinel_t) const { return done_; }

    // Steps to the first element at once, so begin() on an empty dictionary already equals end().
    explicit Iterator(Source source) : source_(std::make_shared<Source>(std::move(source))) {
      done_ = !source_->MoveNext();
    }

   private:
    // Copies of an iterator share one source, so advancing one moves the position of the others:
    // this is a single-pass iterator.
    std::shared_ptr<Source> source_;
    bool done_ = true;
  };

  Iterator<KeyValuePair, Enumerator> begin() const { return Iterator<KeyValuePair, Enumerator>(GetEnumerator()); }
  std::default_sentinel_t end() const { return {}; }

  // ---- key and value views -------------------------------------------------------------
  template <class Item, bool IsKey>
  class View {
   public:
    // Wraps the dictionary's own enumerator and keeps one half of each pair, so the version check
    // and the errors outside the walk come from there.
    class ViewEnumerator {
     public:
      bool MoveNext() {
        if (!inner_.MoveNext()) return false;
        if constexpr (IsKey) current_ = inner_.Current().first;
        else current_ = inner_.Current().second;
        return true;
      }
      const Item& Current() const {
        inner_.Current();  // throws outside the walk
        return current_;
      }
      void Reset() { inner_.Reset(); }

     private:
      friend class View;
      explicit ViewEnumerator(Enumerator inner) : inner_(std::move(inner)) {}
      Enumerator inner_;
      Item current_{};
    };

    int Count() const { return dict_->Count(); }
    // The cost differs by view: a key is looked up by hash, a value by a scan of the slots.
    bool Contains(const Item& item) const {
      if constexpr (IsKey) return dict_->ContainsKey(item);
      else return dict_->ContainsValue(item);
    }
    void CopyTo(std::span<Item> array, int index) const {
      CheckCopyRange(static_cast<int>(array.size()), index, dict_->Count());
      for (int i = 0; i < dict_->count; ++i) {
        if (dict_->entriesHashCode[i] < 0) continue;
        if constexpr (IsKey) array[index++] = dict_->entriesKey[i];
        else array[index++] = dict_->entriesValue[i];
      }
    }
    // The views are read-only.
    [[noreturn]] void Add(const Item&) { Refuse(); }
    [[noreturn]] bool Remove(const Item&) { Refuse(); }
    [[noreturn]] void Clear() { Refuse(); }

    ViewEnumerator GetEnumerator() const { return ViewEnumerator(dict_->GetEnumerator()); }
    Iterator<Item, ViewEnumerator> begin() const { return Iterator<Item, ViewEnumerator>(GetEnumerator()); }
    std::default_sentinel_t end() const { return {}; }

   private:
    friend class SerializableDictionary;
    explicit View(const SerializableDictionary* dict) : dict_(dict) {}
    [[noreturn]] static void Refuse() {
      throw NotSupportedException(IsKey ? SR::NotSupported_KeyCollectionSet : SR::NotSupported_ValueCollectionSet);
    }
    const SerializableDictionary* dict_;
  };
  using KeyCollection = View<TKey, true>;
  using ValueCollection = View<TValue, false>;

  KeyCollection Keys() const { return KeyCollection(this); }
  ValueCollection Values() const { return ValueCollection(this); }

  // ---- untyped access ------------------------------------------------------------------
  // Keys and values as std::any. A key or value of another type is refused with
  // ArgumentException("Arg_WrongType") when storing; reading such a key finds nothing.
  class UntypedView {
   public:
    std::any Get(const std::any& key) const {
      // The cast matches the exact type only: with std::string keys, a std::any holding a const
      // char* does not match. An empty std::any stands for null and throws instead of counting as
      // a miss.
      const TKey* k = std::any_cast<TKey>(&key);
      if (!k) {
        if (!key.has_value()) throw ArgumentNullException("key");
        return {};
      }
      int i = dict_->FindEntry(*k);
      return i >= 0 ? std::any(dict_->entriesValue[i]) : std::any();
    }
    // Both conversions run before Set is entered, so a key or value of the wrong type leaves the
    // dictionary untouched.
    void Set(const std::any& key, const std::any& value) { dict_->Set(KeyOf(key), ValueOf(value)); }
    void Add(const std::any& key, const std::any& value) { dict_->Add(KeyOf(key), ValueOf(value)); }
    bool Contains(const std::any& key) const {
      const TKey* k = std::any_cast<TKey>(&key);
      if (!k && !key.has_value()) throw ArgumentNullException("key");
      return k && dict_->ContainsKey(*k);
    }
    void Remove(const std::any& key) {
      const TKey* k = std::any_cast<TKey>(&key);
      if (!k && !key.has_value()) throw ArgumentNullException("key");
      if (k) dict_->Remove(*k);
    }
    int Count() const { return dict_->Count(); }
    // Each element becomes a KeyValuePair.
    void CopyTo(std::span<std::any> array, int index) const {
      CheckCopyRange(static_cast<int>(array.size()), index, dict_->Count());
      for (int i = 0; i < dict_->count; ++i)
        if (dict_->entriesHashCode[i] >= 0)
          array[index++] = KeyValuePair(dict_->entriesKey[i], dict_->entriesValue[i]);
    }

   private:
    friend class SerializableDictionary;
    explicit UntypedView(SerializableDictionary* dict) : dict_(dict) {}
    static const TKey& KeyOf(const std::any& key) {
      if (!key.has_value()) throw ArgumentNullException("key");
      const TKey* k = std::any_cast<TKey>(&key);
      if (!k) throw ArgumentException(SR::Format(SR::Arg_WrongType));
      return *k;
    }
    static TValue ValueOf(const std::any& value) {
      // An empty std::any stands for null. It is stored as a default TValue only when that type
      // has a null state (pointer, shared pointer or optional); for others, such as int, it is
      // refused.
      if (!value.has_value()) {
        if constexpr (std::is_default_constructible_v<TValue> &&
                      (std::is_pointer_v<TValue> || container_detail::IsSharedPtr<TValue>::value ||
                       container_detail::IsOptional<TValue>::value))
          return TValue();
        throw ArgumentNullException("value");
      }
      const TValue* v = std::any_cast<TValue>(&value);
      if (!v) throw ArgumentException(SR::Format(SR::Arg_WrongType));
      return *v;
    }
    SerializableDictionary* dict_;
  };
  UntypedView Untyped() { return UntypedView(this); }

  // ---- stored form -----------------------------------------------------------------------
  // The arrays as the serialiser stores them, and their restoration. Restored arrays are
  // checked (lengths, chains, free list) and rehashed with this process's hash function, so a
  // damaged or foreign asset is refused instead of corrupting the table.
  template <class Json>
  friend void to_json(Json& j, const SerializableDictionary& d) {
    // Writes the arrays at full capacity, with freed and unused slots, so slot order and free list
    // survive the round trip. version is left out, as it only has meaning for enumerators in this
    // process.
    j = Json::object();
    j["buckets"] = d.buckets;
    j["count"] = d.count;
    j["entriesHashCode"] = d.entriesHashCode;
    j["entriesNext"] = d.entriesNext;
    j["entriesKey"] = d.entriesKey;
    j["entriesValue"] = d.entriesValue;
    j["freeCount"] = d.freeCount;
    j["freeList"] = d.freeList;
  }

  template <class Json>
  friend void from_json(const Json& j, SerializableDictionary& d) {
    // Everything is read into r and checked first, so a missing field or a refused table throws
    // while d still has its old content.
    SerializableDictionary r(0, true);
    r.buckets = j.at("buckets").template get<std::vector<int>>();
    r.count = j.at("count").template get<int>();
    r.entriesHashCode = j.at("entriesHashCode").template get<std::vector<int>>();
    r.entriesNext = j.at("entriesNext").template get<std::vector<int>>();
    r.entriesKey = j.at("entriesKey").template get<std::vector<TKey>>();
    r.entriesValue = j.at("entriesValue").template get<std::vector<TValue>>();
    r.freeCount = j.at("freeCount").template get<int>();
    r.freeList = j.at("freeList").template get<int>();
    r.CheckRestored();
    const int seen = d.version;
    d = std::move(r);
    // Continues d's own counter, so enumerators started before the load fail at their next step.
    d.version = seen + 1;
  }

  // The stored arrays, read-only (tests and debugging views).
  const std::vector<int>& StoredBuckets() const { return buckets; }
  const std::vector<int>& StoredHashCodes() const { return entriesHashCode; }
  const std::vector<int>& StoredNext() const { return entriesNext; }
  int StoredCount() const { return count; }
  int StoredFreeList() const { return freeList; }
  int StoredFreeCount() const { return freeCount; }

 private:
  // Leaves count and freeCount alone, so it may be called only while both are 0, as in a
  // constructor or on a table without buckets.
  void Initialize(int capacity, bool forceSize) {
    int size = forceSize ? capacity : HashHelpers::GetPrime(capacity);
    buckets.assign(size, -1);
    entriesHashCode.assign(size, 0);
    entriesNext.assign(size, 0);
    entriesKey.assign(size, TKey());
    entriesValue.assign(size, TValue());
    freeList = -1;
  }

  int FindEntry(const TKey& key) const {
    if (container_detail::IsNull(key)) throw ArgumentNullException("key");
    // Besides being quick, this prevents a modulo by zero below.
    if (buckets.empty()) return -1;
    const int hashCode = container_detail::PositiveHash(hash_, key);
    for (int i = buckets[hashCode % Capacity()]; i >= 0; i = entriesNext[i])
      if (entriesHashCode[i] == hashCode && equal_(entriesKey[i], key)) return i;
    return -1;
  }

  // Serves both Add and Set; add decides whether a present key is an error or is overwritten. A
  // new entry takes a freed slot first, then the next unused one, and the table grows only when
  // neither is left.
  void Insert(const TKey& key, TValue value, bool add) {
    if (container_detail::IsNull(key)) throw ArgumentNullException("key");
    // A table restored empty, or forced to size 0, has no buckets to hash into yet.
    if (buckets.empty()) Initialize(0, false);
    const int hashCode = container_detail::PositiveHash(hash_, key);
    int target = hashCode % Capacity();
    for (int i = buckets[target]; i >= 0; i = entriesNext[i]) {
      if (entriesHashCode[i] == hashCode && equal_(entriesKey[i], key)) {
        if (add) throw ArgumentException(SR::Format(SR::Argument_AddingDuplicate));
        entriesValue[i] = std::move(value);
        // Replacing a value counts as a change too, so assigning to existing keys during a walk
        // ends that walk with an exception.
        ++version;
        return;
      }
    }
    int index;
    if (freeCount > 0) {
      index = freeList;
      // The freed slot's link names the next free one, so it must be read before the slot is
      // filled below.
      freeList = entriesNext[index];
      --freeCount;
    } else {
      if (count == Capacity()) {
        Resize(HashHelpers::ExpandPrime(count), false);
        // The bucket depends on the capacity: hash code 10 belongs in bucket 1 of 3 but in bucket
        // 3 of 7. With the old target the entry would be linked where lookup never searches.
        target = hashCode % Capacity();
      }
      index = count++;
    }
    entriesHashCode[index] = hashCode;
    // The new entry becomes the head of its chain, so the old head has to be saved here before
    // buckets[target] is overwritten.
    entriesNext[index] = buckets[target];
    entriesKey[index] = key;
    entriesValue[index] = std::move(value);
    buckets[target] = index;
    ++version;
  }

  // Rebuilds the buckets from the slots. newSize must not be below count, or taken slots would be
  // cut off. Entries keep their slot numbers, so iteration order does not change, and freed slots
  // keep their links because those form the free list.
  void Resize(int newSize, bool forceNewHashCodes) {
    buckets.assign(newSize, -1);
    entriesHashCode.resize(newSize, 0);
    entriesNext.resize(newSize, 0);
    entriesKey.resize(newSize, TKey());
    entriesValue.resize(newSize, TValue());
    if (forceNewHashCodes)
      for (int i = 0; i < count; ++i)
        if (entriesHashCode[i] != -1) entriesHashCode[i] = container_detail::PositiveHash(hash_, entriesKey[i]);
    for (int i = 0; i < count; ++i) {
      if (entriesHashCode[i] >= 0) {
        const int bucket = entriesHashCode[i] % newSize;
        // Each entry is pushed onto the front, so within a bucket the later slots are found first.
        entriesNext[i] = buckets[bucket];
        buckets[bucket] = i;
      }
    }
  }

  // Goes from cheap to dependent checks: the array lengths and counters must hold before the loops
  // may index with them. It then checks the free list and the keys, rechains the table and last
  // looks for duplicate keys. Any failure throws std::invalid_argument.
  void CheckRestored() {
    auto bad = [] { throw std::invalid_argument("SerializableDictionary: inconsistent stored arrays"); };
    const std::size_t n = buckets.size();
    if (entriesHashCode.size() != n || entriesNext.size() != n || entriesKey.size() != n ||
        entriesValue.size() != n)
      bad();
    if (count < 0 || static_cast<std::size_t>(count) > n || freeCount < 0 || freeCount > count) bad();
    int freed = 0;
    for (int i = 0; i < count; ++i) {
      if (entriesHashCode[i] == -1) ++freed;
      else if (entriesHashCode[i] < 0) bad();
    }
    if (freed != freeCount) bad();
    // The walk takes exactly freeCount steps and refuses a slot met twice, so a loop in the stored
    // links cannot hang it. As the number of freed slots equals freeCount, passing means that each
    // of them is on the list.
    std::vector<bool> seen(count, false);
    int at = freeList;
    for (int step = 0; step < freeCount; ++step) {
      if (at < 0 || at >= count || seen[at] || entriesHashCode[at] != -1) bad();
      seen[at] = true;
      at = entriesNext[at];
    }
    if (freeCount == 0) freeList = -1;
    // Done before the rehash, so a null key is never passed to the hash function. Insert refuses
    // null keys as well.
    for (int i = 0; i < count; ++i)
      if (entriesHashCode[i] >= 0 && container_detail::IsNull(entriesKey[i])) bad();
    // The stored buckets and the links of live entries are thrown away and rebuilt, so from the
    // stored hashes only the -1 marks have an effect.
    if (n > 0) Resize(static_cast<int>(n), true);
    for (int i = 0; i < count; ++i) {
      if (entriesHashCode[i] < 0) continue;
      // Equal keys hash alike and so share a chain after the rehash. One of the two lies behind
      // the other, so looking forward from each entry finds every pair.
      for (int k = entriesNext[i]; k >= 0; k = entriesNext[k])
        if (entriesHashCode[k] == entriesHashCode[i] && equal_(entriesKey[k], entriesKey[i])) bad();
    }
  }

  void CheckVersion(int seen) const {
    if (seen != version) throw InvalidOperationException(SR::InvalidOperation_EnumFailedVersion);
  }

  static void CheckCopyRange(int length, int index, int needed) {
    if (index < 0) throw ArgumentOutOfRangeException("index", SR::Format(SR::ArgumentOutOfRange_NeedNonNegNum));
    // An index equal to the length is allowed, because copying nothing there is fine.
    if (index > length) throw ArgumentOutOfRangeException("index", SR::Format(SR::ArgumentOutOfRange_Index));
    // With length 5, index 3 and 3 entries to copy, 5 - 3 = 2 is less than 3 and the call is
    // refused. The tests above keep the difference from going negative.
    if (length - index < needed) throw ArgumentException(SR::Format(SR::Arg_ArrayPlusOffTooSmall));
  }

  // Stored.
  std::vector<int> buckets;
  // Slots below this number were taken at some time and are live or freed; those from it upwards
  // are unused. Remove does not lower it.
  int count = 0;
  std::vector<int> entriesHashCode;
  // For a live entry this is the next slot in the same bucket, for a freed one the next free slot;
  // -1 ends a bucket chain.
  std::vector<int> entriesNext;
  std::vector<TKey> entriesKey;
  std::vector<TValue> entriesValue;
  int freeCount = 0;
  // Has meaning only while freeCount is above 0, which is what Insert tests before using it.
  int freeList = -1;
  // Not stored.
  int version = 0;
  // Hash and comparer are usually empty types, and the attribute lets them take up no space in
  // each dictionary.
  [[no_unique_address]] Hash hash_;
  [[no_unique_address]] KeyEqual equal_;
};
