/*
 * Pins a lookup that holds several values for one key: the order of values and groups, growth,
 * stale collections, trimming and the JSON form. Items and GroupKeys copy a walk into a vector, so
 * the comparisons cover order as well as content.
 */
#include "framework/collections/SerializableLookup.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Lookup = SerializableLookup<std::string, int>;

template <class C>
std::vector<int> Items(const C& c) {
  std::vector<int> out;
  for (int v : c) out.push_back(v);
  return out;
}

std::vector<std::string> GroupKeys(const Lookup& l) {
  std::vector<std::string> out;
  for (const auto& g : l) out.push_back(g.Key());
  return out;
}

TEST(SerializableLookupTest, ElementsInInsertionOrderAndGroupsInFirstInsertionOrder) {
  Lookup l;
  l.Add("a", 1);
  l.Add("b", 2);
  l.Add("a", 3);
  EXPECT_EQ(Items(l["a"]), (std::vector<int>{1, 3}));
  EXPECT_EQ(Items(l["b"]), (std::vector<int>{2}));
  // A missing key gives an empty collection instead of an error.
  EXPECT_EQ(l["zz"].Count(), 0);
  EXPECT_EQ(GroupKeys(l), (std::vector<std::string>{"a", "b"}));
  // Counts the elements, 3, and not the 2 groups.
  EXPECT_EQ(l.Count(), 3);
  EXPECT_TRUE(l.Contains("a"));
  EXPECT_FALSE(l.Contains("c"));
  EXPECT_TRUE(l["a"].Contains(3));
  Lookup::LookupCollection got;
  EXPECT_TRUE(l.TryGetValue("b", got));
  EXPECT_EQ(Items(got), std::vector<int>{2});
  EXPECT_FALSE(l.TryGetValue("q", got));
}

TEST(SerializableLookupTest, GrowsAcrossItsCapacityAndKeepsEverything) {
  Lookup l;
  // Spreads 40 values over seven keys, so key "3" gets 3, 10, 17 and so on up to 38. Growth must
  // not break these chains or their order.
  for (int i = 0; i < 40; ++i) l.Add(std::to_string(i % 7), i);
  EXPECT_GE(l.Capacity(), 40);
  EXPECT_EQ(Items(l["3"]), (std::vector<int>{3, 10, 17, 24, 31, 38}));
  EXPECT_EQ(GroupKeys(l), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"}));
}

TEST(SerializableLookupTest, ACollectionMadeBeforeAChangeFailsWhenWalked) {
  Lookup l;
  l.Add("a", 1);
  auto coll = l["a"];
  // The collection keeps the count it was made with, but this Add makes it stale, and walking it
  // throws.
  l.Add("a", 2);
  EXPECT_EQ(coll.Count(), 1);  // collected when made
  try {
    Items(coll);
    FAIL();
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "InvalidOperation_EnumFailedVersion");
  }
  auto groups = l.GetEnumerator();
  l.Clear();
  EXPECT_THROW(groups.MoveNext(), InvalidOperationException);
}

TEST(SerializableLookupTest, TrimExcessRegroupsKeyByKey) {
  Lookup l(10);
  l.Add("a", 1);
  l.Add("b", 2);
  l.Add("a", 3);
  // The entries stand as a, b, a. Trimming rewrites them group by group as a, a, b and cuts the
  // capacity to the 3 in use.
  l.TrimExcess();
  EXPECT_EQ(l.Capacity(), 3);
  EXPECT_EQ(Items(l["a"]), (std::vector<int>{1, 3}));
  nlohmann::json j = l;
  EXPECT_EQ(j["entriesKey"], (nlohmann::json{"a", "a", "b"}));
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
  l.TrimExcess();
  l.Add("x", 1);  // a trimmed-empty lookup still takes entries
  EXPECT_EQ(Items(l["x"]), std::vector<int>{1});
}

TEST(SerializableLookupTest, StoredArraysRoundTrip) {
  Lookup l;
  l.Add("a", 1);
  l.Add("b", 2);
  l.Add("a", 3);
  nlohmann::json j = l;
  // With these hashes "a" would not be found unless the restore worked them out again from the
  // keys.
  j["entriesHashCode"] = {1, 2, 3};  // from another build
  Lookup back = j.get<Lookup>();
  EXPECT_EQ(Items(back["a"]), (std::vector<int>{1, 3}));
  // Three entries are stored, so a count of 9 would reach past the arrays and the restore is
  // refused.
  j["count"] = 9;
  EXPECT_THROW(j.get<Lookup>(), std::invalid_argument);
}

}  // namespace
