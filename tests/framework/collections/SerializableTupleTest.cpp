/*
 * Checks the hash, equality, text and JSON forms of small tuples, and their use as dictionary
 * keys. The expected hashes are written out as formulas, so the combining rule itself is pinned
 * and not just its results.
 */
#include "framework/collections/SerializableTuple.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/collections/SerializableDictionary.h"

namespace {

TEST(SerializableTupleTest, HashesFollowThe33Rule) {
  // std::hash of an int is the int itself, which makes the sums checkable by hand.
  EXPECT_EQ((SerializableTuple<int, int>(2, 5).GetHashCode()), 5 ^ (2 * 33));
  // 5 ^ 66 is 71, then 71 * 33 is 2343, and 2343 ^ 9 is 2350.
  EXPECT_EQ((SerializableTuple<int, int, int>(2, 5, 9).GetHashCode()), 9 ^ ((5 ^ (2 * 33)) * 33));
  // The four-item form does not fold one step further: the third item is multiplied on its own,
  // 2343 ^ 297 ^ 4, which gives 2058.
  EXPECT_EQ((SerializableTuple<int, int, int, int>(2, 5, 9, 4).GetHashCode()), ((5 ^ (2 * 33)) * 33) ^ (9 * 33) ^ 4);
  // 32-bit wrap-around.
  const std::int32_t big = 0x7FFFFFFF;
  // The product is taken unsigned because signed overflow is undefined; the low 32 bits are
  // 2147483615.
  EXPECT_EQ((SerializableTuple<int, int>(big, 0).GetHashCode()), static_cast<std::int32_t>(0x7FFFFFFFu * 33u));
}

TEST(SerializableTupleTest, EqualityAndText) {
  SerializableTuple<std::string, int> a("x", 1), b("x", 1), c("x", 2);
  EXPECT_TRUE(a.Equals(b));
  EXPECT_FALSE(a.Equals(c));
  EXPECT_EQ(a.ToString(), "(x, 1)");
  EXPECT_EQ((SerializableTuple<int, bool, float>(1, true, 1.5f).ToString()), "(1, True, 1.5)");
  EXPECT_EQ((SerializableTuple<int, int, int, std::string>(1, 2, 3, "d").ToString()), "(1, 2, 3, d)");
  EXPECT_EQ(a.Item1(), "x");
  EXPECT_EQ(c.Item2(), 2);
}

TEST(SerializableTupleTest, KeysASerializableDictionary) {
  SerializableDictionary<SerializableTuple<int, int>, std::string> d;
  d.Add({1, 2}, "a");
  // The order of the items matters, so the swapped pair is a second key and not a duplicate.
  d.Add({2, 1}, "b");
  EXPECT_EQ(d.Get({1, 2}), "a");
  EXPECT_EQ(d.Get({2, 1}), "b");
}

}  // namespace

#include <nlohmann/json.hpp>

namespace {
TEST(SerializableTupleTest, StoredFieldsRoundTrip) {
  SerializableTuple<std::string, int, bool> t("a", 2, true);
  nlohmann::json j = t;
  EXPECT_EQ(j, (nlohmann::json{{"item1", "a"}, {"item2", 2}, {"item3", true}}));
  EXPECT_TRUE((j.get<SerializableTuple<std::string, int, bool>>().Equals(t)));
}
}  // namespace
