/*
 * Computes the CRC-32 a byte at a time from a table built at compile time. Both GetCrc32 forms
 * feed a local CRC32 through Update and return its complemented value as a signed number.
 */
#include "framework/prefs/CRC32.h"

#include <vector>

namespace {
constexpr std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // Entry 128 is shifted down to 1 in seven steps, and the eighth makes it 0xEDB88320.
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kTable = MakeTable();
}  // namespace

void CRC32::Update(std::span<const std::uint8_t> block) {
  std::uint32_t c = running_;
  for (std::uint8_t b : block) c = kTable[(c ^ b) & 0xFFu] ^ (c >> 8);
  running_ = c;
}

std::int32_t CRC32::GetCrc32(std::span<const std::uint8_t> data) {
  CRC32 crc;
  crc.Update(data);
  return static_cast<std::int32_t>(crc.Value());
}

std::int32_t CRC32::GetCrc32(std::istream& in) {
  CRC32 crc;
  std::vector<std::uint8_t> block(BlockSize);
  while (in) {
    in.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size()));
    // The last block is usually short; only the bytes just read may be counted.
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) break;
    crc.Update(std::span<const std::uint8_t>(block.data(), got));
  }
  return static_cast<std::int32_t>(crc.Value());
}
