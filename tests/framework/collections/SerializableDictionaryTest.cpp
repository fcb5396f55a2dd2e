/*
 * Pins the behaviour of a hash table that keeps its entries in numbered slots and is walked in
 * slot order. The tests look at it from outside, through lookups, enumerators and views, and from
 * inside, through the Stored accessors and the JSON arrays, which show how slots are freed and
 * reused. KeysInOrder and ErrorOf reduce a walk or a failure to a value that can be compared.
 */
#include "framework/collections/SerializableDictionary.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Dict = SerializableDictionary<std::string, int>;

std::vector<std::string> KeysInOrder(const Dict& d) {
  std::vector<std::string> out;
  for (const auto& [k, v] : d) out.push_back(k);
  return out;
}

// Returns an empty string when nothing is thrown, so a missing exception fails the comparison with
// the expected message.
template <class F>
std::string ErrorOf(F f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(SerializableDictionaryTest, Capacities) {
  EXPECT_EQ(Dict().Capacity(), 3);
  // A requested size is raised to a prime, here 5 to 7, unless the second argument asks for the
  // exact size.
  EXPECT_EQ(Dict(5).Capacity(), 7);
  EXPECT_EQ(Dict(5, true).Capacity(), 5);
  EXPECT_EQ(Dict(5, false).Capacity(), 7);
}

TEST(SerializableDictionaryTest, AFourthKeyGrowsCapacityThreeToSeven) {
  Dict d;
  d.Add("a", 1);
  d.Add("b", 2);
  d.Add("c", 3);
  EXPECT_EQ(d.Capacity(), 3);
  // The three slots are full, so this key forces the growth. Reading every key back afterwards
  // shows that the lookup chains were rebuilt for seven buckets, and the order shows that entries
  // kept their slots.
  d.Add("d", 4);
  EXPECT_EQ(d.Capacity(), 7);
  EXPECT_EQ(d.Count(), 4);
  EXPECT_EQ(KeysInOrder(d), (std::vector<std::string>{"a", "b", "c", "d"}));
  for (auto [k, v] : std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}})
    EXPECT_EQ(d[k], v);
}

TEST(SerializableDictionaryTest, FreedSlotsAreReusedLaterFreedFirst) {
  Dict d(7);
  for (auto k : {"a", "b", "c", "d"}) d.Add(k, 0);
  EXPECT_TRUE(d.Remove("b"));  // slot 1
  EXPECT_TRUE(d.Remove("c"));  // slot 2
  // Freed slots form a stack: slot 2 was freed last and is the head, with slot 1 behind it.
  EXPECT_EQ(d.StoredFreeList(), 2);
  EXPECT_EQ(d.StoredFreeCount(), 2);
  // A hash code of -1 marks a freed slot.
  EXPECT_EQ(d.StoredHashCodes()[1], -1);
  d.Add("x", 0);  // slot 2
  d.Add("y", 0);  // slot 1
  // The walk follows the slots and not the time of adding, so y in slot 1 comes before x in slot
  // 2.
  EXPECT_EQ(KeysInOrder(d), (std::vector<std::string>{"a", "y", "x", "d"}));
  // Still 4, because the stored count covers every slot taken so far, freed ones included, and
  // both new keys went into old slots.
  EXPECT_EQ(d.StoredCount(), 4);
  EXPECT_EQ(d.StoredFreeList(), -1);
  EXPECT_FALSE(d.Remove("b"));
}

TEST(SerializableDictionaryTest, AddRefusesADuplicateWhileTheIndexerReplaces) {
  Dict d;
  d.Add("k", 1);
  try {
    d.Add("k", 2);
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Argument_AddingDuplicate");
  }
  // Writing through the indexer changes the value in place, so the count stays at 1.
  d["k"] = 5;
  EXPECT_EQ(d.Get("k"), 5);
  EXPECT_EQ(d.Count(), 1);
}

TEST(SerializableDictionaryTest, LookupsOfMissingKeys) {
  Dict d;
  d.Add("a", 1);
  EXPECT_THROW(d.Get("zz"), KeyNotFoundException);
  // The indexer alone does not read; the inner cast to int does, and that is what throws. The
  // outer cast drops the unused result.
  EXPECT_THROW(static_cast<void>(static_cast<int>(d["zz"])), KeyNotFoundException);
  // Starts at 9 to show that a failed lookup overwrites the output with 0.
  int v = 9;
  EXPECT_FALSE(d.TryGetValue("zz", v));
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(d.TryGetValue("a", v));
  EXPECT_EQ(v, 1);
  EXPECT_TRUE(d.ContainsKey("a"));
  EXPECT_TRUE(d.ContainsValue(1));
  EXPECT_FALSE(d.ContainsValue(2));
}

TEST(SerializableDictionaryTest, NullKeysAreRefusedNamingKey) {
  // A std::string key has no null state, so this test uses a pointer as its key type.
  SerializableDictionary<std::shared_ptr<int>, int> d;
  for (auto op : std::vector<std::function<void()>>{[&] { d.Add(nullptr, 1); }, [&] { d.ContainsKey(nullptr); },
                                                     [&] { d.Remove(nullptr); }}) {
    try {
      op();
      FAIL();
    } catch (const ArgumentNullException& e) {
      EXPECT_EQ(e.ParamName(), "key");
    }
  }
}

TEST(SerializableDictionaryTest, EnumerationFailsAfterAChange) {
  Dict d;
  d.Add("a", 1);
  d.Add("b", 2);
  // Replacing the value of an existing key counts as a change, just like adding, removing and
  // clearing. The two keys are put back before each round so that every change meets the same
  // table.
  for (auto change : std::vector<std::function<void()>>{
           [&] { d.Add("c", 3); }, [&] { d["a"] = 7; }, [&] { d.Remove("b"); }, [&] { d.Clear(); }}) {
    d.Clear();
    d.Add("a", 1);
    d.Add("b", 2);
    auto e = d.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    change();
    EXPECT_EQ(ErrorOf([&] { e.MoveNext(); }), "InvalidOperation_EnumFailedVersion");
  }
  // The last round left the table empty, so the loop starts on "z" alone; its body adds "zz", and
  // the next step of the walk throws.
  d.Add("z", 1);
  EXPECT_EQ(ErrorOf([&] {
              for (const auto& kv : d) d["z" + kv.first] = 0;
            }),
            "InvalidOperation_EnumFailedVersion");
}

TEST(SerializableDictionaryTest, CurrentOutsideTheWalkFails) {
  Dict d;
  d.Add("a", 1);
  auto e = d.GetEnumerator();
  // An enumerator stands before the first entry until MoveNext is called, and past the last one
  // once MoveNext has returned false; Current fails in both places.
  EXPECT_EQ(ErrorOf([&] { e.Current(); }), "InvalidOperation_EnumOpCantHappen");
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current().first, "a");
  EXPECT_FALSE(e.MoveNext());
  EXPECT_EQ(ErrorOf([&] { e.Current(); }), "InvalidOperation_EnumOpCantHappen");
}

TEST(SerializableDictionaryTest, ClearAndTrimExcess) {
  Dict d(20);
  for (auto k : {"a", "b", "c", "d", "e"}) d.Add(k, 1);
  d.Remove("b");
  d.TrimExcess();
  // Five keys less one leave four, and trimming takes exactly that size without rounding up to a
  // prime. It also closes the gap left by "b", hence the free count of 0.
  EXPECT_EQ(d.Capacity(), 4);
  EXPECT_EQ(KeysInOrder(d), (std::vector<std::string>{"a", "c", "d", "e"}));
  EXPECT_EQ(d.StoredFreeCount(), 0);
  d.Clear();
  EXPECT_EQ(d.Count(), 0);
  EXPECT_EQ(d.StoredCount(), 0);
  // Clear empties the slots but keeps the memory; only TrimExcess gives it back.
  EXPECT_EQ(d.Capacity(), 4);
  // Trimmed to nothing, the table must still take new keys.
  d.TrimExcess();
  EXPECT_EQ(d.Capacity(), 0);
  d.Add("n", 1);
  EXPECT_EQ(d.Get("n"), 1);
  // The exact-size flag allows a table that starts with no buckets; the first Add has to grow it
  // to 3, the smallest prime, before it can place the key.
  SerializableDictionary<int, int> zero(0, true);
  zero.Add(1, 1);
  EXPECT_EQ(zero.Capacity(), 3);
}

TEST(SerializableDictionaryTest, KeyAndValueViewsAreReadOnly) {
  Dict d;
  d.Add("a", 1);
  d.Add("b", 2);
  std::vector<std::string> keys;
  for (const auto& k : d.Keys()) keys.push_back(k);
  std::vector<int> values;
  for (int v : d.Values()) values.push_back(v);
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(values, (std::vector<int>{1, 2}));
  // The views offer the changing calls of a collection but throw from them, while reading calls
  // such as Contains work.
  EXPECT_EQ(ErrorOf([&] { d.Keys().Add("c"); }), "NotSupported_KeyCollectionSet");
  EXPECT_EQ(ErrorOf([&] { d.Values().Clear(); }), "NotSupported_ValueCollectionSet");
  EXPECT_TRUE(d.Values().Contains(2));
}

TEST(SerializableDictionaryTest, CopyToChecksItsRange) {
  Dict d;
  d.Add("a", 1);
  d.Add("b", 2);
  std::vector<Dict::KeyValuePair> out(3);
  // Two entries from index 1 fill places 1 and 2 of three, an exact fit.
  d.CopyTo(out, 1);
  EXPECT_EQ(out[1].first, "a");
  EXPECT_EQ(out[2].first, "b");
  EXPECT_EQ(ErrorOf([&] { d.CopyTo(out, -1); }), "ArgumentOutOfRange_NeedNonNegNum");
  // Index 4 is past the end of the three places. Index 2 is a valid place but leaves room for one
  // entry where two are needed, so the message differs.
  EXPECT_EQ(ErrorOf([&] { d.CopyTo(out, 4); }), "ArgumentOutOfRange_Index");
  EXPECT_EQ(ErrorOf([&] { d.CopyTo(out, 2); }), "Arg_ArrayPlusOffTooSmall");
  std::vector<int> vals(1);
  EXPECT_EQ(ErrorOf([&] { d.Values().CopyTo(vals, 0); }), "Arg_ArrayPlusOffTooSmall");
}

TEST(SerializableDictionaryTest, UntypedAccessRefusesWrongTypes) {
  Dict d;
  // The untyped view works on `d` itself, so the last removal through it empties the dictionary.
  auto u = d.Untyped();
  u.Add(std::string("a"), 1);
  EXPECT_EQ(std::any_cast<int>(u.Get(std::string("a"))), 1);
  // A key of the wrong type counts as absent when reading and is an error only when writing.
  EXPECT_FALSE(u.Get(5).has_value());
  EXPECT_FALSE(u.Contains(5));
  EXPECT_EQ(ErrorOf([&] { u.Set(5, 1); }), "Arg_WrongType");
  EXPECT_EQ(ErrorOf([&] { u.Set(std::string("a"), 1.5); }), "Arg_WrongType");
  // An empty std::any stands for a null key.
  EXPECT_THROW(u.Set(std::any(), 1), ArgumentNullException);
  u.Remove(std::string("a"));
  EXPECT_EQ(d.Count(), 0);
}

TEST(SerializableDictionaryTest, StoredArraysRoundTripAndDamageIsRefused) {
  Dict d;
  // The value is the character code of the key, which lets the restored table be checked against
  // 'a'.
  for (auto k : {"a", "b", "c", "d"}) d.Add(k, static_cast<int>(k[0]));
  d.Remove("b");
  nlohmann::json j = d;
  // Slot 1 is freed but still counted: 4 slots taken, 1 of them free, and the free list starts at
  // it.
  EXPECT_EQ(j["count"], 4);
  EXPECT_EQ(j["freeCount"], 1);
  EXPECT_EQ(j["freeList"], 1);
  EXPECT_EQ(j["entriesHashCode"][1], -1);

  // Hashes from another build: recomputed on restore.
  j["entriesHashCode"][0] = 12345;
  // With all buckets emptied as well, "a" can be found only if the restore builds the chains anew
  // from the keys.
  j["buckets"] = std::vector<int>(j["buckets"].size(), -1);
  Dict back = j.get<Dict>();
  EXPECT_EQ(KeysInOrder(back), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(back.Get("a"), 'a');
  back.Add("e", 1);  // takes the freed slot
  EXPECT_EQ(KeysInOrder(back), (std::vector<std::string>{"a", "e", "c", "d"}));

  nlohmann::json bad = d;
  bad["freeList"] = 0;  // points at a live entry
  EXPECT_THROW(bad.get<Dict>(), std::invalid_argument);
  bad = d;
  // One array is now shorter than the others, so the slots no longer match up.
  bad["entriesNext"].erase(0);
  EXPECT_THROW(bad.get<Dict>(), std::invalid_argument);
  bad = d;
  // Slot 3 held "d"; now slots 0 and 3 both claim "a".
  bad["entriesKey"][3] = "a";  // duplicate key
  EXPECT_THROW(bad.get<Dict>(), std::invalid_argument);
}

}  // namespace
