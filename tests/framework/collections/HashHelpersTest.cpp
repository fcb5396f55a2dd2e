/*
 * Checks a table of primes, the functions that turn a requested size into one of them, and the
 * filling of placeholders in message texts. The table is tested both by known entries and by rules
 * that hold along its whole length, so a mistyped number in the middle is caught too.
 */
#include "framework/collections/HashHelpers.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

bool IsPrime(int n) {
  if (n < 2) return false;
  // The divisor is 64-bit because d * d passes the int range for the largest primes: 46341 squared
  // is above 2147483647.
  for (long long d = 2; d * d <= n; ++d)
    if (n % d == 0) return false;
  return true;
}

TEST(HashHelpersTest, TableIsIncreasingPrimesWithTheKnownLandmarks) {
  const auto& p = HashHelpers::primes;
  ASSERT_EQ(p.size(), 104u);
  const int head[] = {3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239};
  for (std::size_t i = 0; i < std::size(head); ++i) EXPECT_EQ(p[i], head[i]);
  EXPECT_EQ(p[101], 1708971541);
  EXPECT_EQ(p[102], 2050765853);
  EXPECT_EQ(p[103], 2146435069);
  EXPECT_NE(std::find(p.begin(), p.end(), 7199369), p.end());
  EXPECT_NE(std::find(p.begin(), p.end(), 8639249), p.end());
  for (std::size_t i = 0; i < p.size(); ++i) {
    EXPECT_TRUE(IsPrime(p[i])) << p[i];
    if (i > 0) {
      EXPECT_GT(p[i], p[i - 1]);
      // The steady growth of about 1.2 starts after the small primes and stops before the last
      // step, which is only about 1.05.
      if (i > 16 && i < 103) {
        EXPECT_NEAR(double(p[i]) / p[i - 1], 1.2, 0.05) << p[i];
      }
    }
  }
}

TEST(HashHelpersTest, GetPrime) {
  // 240 lies just above the entry 239 and gives the next one, 293. Above the last entry the
  // request comes back as it is: 2146435070 is even and still returned.
  struct Case {
    int min, expected;
  } cases[] = {{0, 3}, {3, 3}, {4, 7}, {6, 7}, {240, 293}, {2146435069, 2146435069},
               {2146435070, 2146435070}, {2147483647, 2147483647}};
  for (auto c : cases) EXPECT_EQ(HashHelpers::GetPrime(c.min), c.expected) << c.min;
  EXPECT_EQ(HashHelpers::GetMinPrime(), 3);
  try {
    HashHelpers::GetPrime(-1);
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Arg_HTCapacityOverflow");
  }
}

TEST(HashHelpersTest, ExpandPrime) {
  // The results fit doubling and then taking the next prime: 3 to 6 to 7, and 7 to 14 to 17. Twice
  // 1100000000 passes the int range, so the maximum is given; from the maximum itself there is no
  // further step.
  EXPECT_EQ(HashHelpers::ExpandPrime(3), 7);
  EXPECT_EQ(HashHelpers::ExpandPrime(7), 17);
  EXPECT_EQ(HashHelpers::ExpandPrime(1100000000), HashHelpers::MaxPrimeArrayLength);
  EXPECT_THROW(HashHelpers::ExpandPrime(HashHelpers::MaxPrimeArrayLength), ArgumentException);
}

TEST(SRTest, FormatReturnsTheKeyAndFillsPlaceholders) {
  EXPECT_EQ(SR::Format(SR::Argument_AddingDuplicate), "Argument_AddingDuplicate");
  EXPECT_EQ(SR::Format("{0} and {1}", std::string("a"), 2), "a and 2");
  // One argument fills only {0}, so a placeholder without an argument stays in the text.
  EXPECT_EQ(SR::Format("{2}", 1), "{2}");
}

}  // namespace
