#pragma once
// The CRC-32 of zip and PNG (reflected polynomial 0xEDB88320, initial value 0xFFFFFFFF, final
// complement), whole or block by block.
#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>

class CRC32 {
 public:
  static constexpr std::size_t BlockSize = 8192;

  // The CRC of a whole byte array, as the save file stores it (signed).
  static std::int32_t GetCrc32(std::span<const std::uint8_t> data);
  // Reads the stream to its end in blocks of BlockSize bytes; same result as the whole form.
  static std::int32_t GetCrc32(std::istream& in);

  // Incremental form: feed the bytes in any number of pieces, then read Value().
  void Update(std::span<const std::uint8_t> block);
  std::uint32_t Value() const { return ~running_; }
  void Reset() { running_ = 0xFFFFFFFFu; }

 private:
  std::uint32_t running_ = 0xFFFFFFFFu;
};
