/*
 * Checks CRC32 against known check values and shows that its three ways of use agree: one call on
 * an array, one call on a stream, and a running object fed block by block. The result is a signed
 * 32-bit number, so the tests cast it to unsigned before comparing it with hex constants.
 */
#include "framework/prefs/CRC32.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(CRC32Test, StandardCheckValues) {
  EXPECT_EQ(static_cast<std::uint32_t>(CRC32::GetCrc32(Bytes("123456789"))), 0xCBF43926u);
  EXPECT_EQ(CRC32::GetCrc32(Bytes("")), 0);
  EXPECT_EQ(static_cast<std::uint32_t>(CRC32::GetCrc32(Bytes("The quick brown fox jumps over the lazy dog"))),
            0x414FA339u);
  // Signed as the file stores it.
  EXPECT_LT(CRC32::GetCrc32(Bytes("123456789")), 0);
}

TEST(CRC32Test, BlockByBlockGivesTheWholeArraysValue) {
  // Three full blocks and 123 bytes more, so the last step handles a partial block.
  std::vector<std::uint8_t> data(3 * CRC32::BlockSize + 123);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>((i * 131) ^ (i >> 7));
  const std::int32_t whole = CRC32::GetCrc32(data);

  std::istringstream stream(std::string(data.begin(), data.end()));
  EXPECT_EQ(CRC32::GetCrc32(stream), whole);

  CRC32 running;
  for (std::size_t at = 0; at < data.size(); at += CRC32::BlockSize)
    running.Update(std::span<const std::uint8_t>(data).subspan(at, std::min(CRC32::BlockSize, data.size() - at)));
  EXPECT_EQ(static_cast<std::int32_t>(running.Value()), whole);
}

}  // namespace
