// The native sizes that pictures report from their own headers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Resources.h"

namespace {
// The stream is a temporary that closes at the end of its statement, so the bytes are on disk
// before the path is returned. Binary mode keeps line-feed bytes in the picture data from being
// translated.
std::string WriteBytes(const std::string& name, const std::string& bytes) {
  const auto path = std::filesystem::temp_directory_path() / ("kuzaro-resources-" + name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

// The start of a JPEG as an encoder writes it: SOI, a JFIF segment, then a baseline frame header
// for a picture of `w` × `h`.
std::string JpegHeader(int w, int h, char frameMarker = '\xC0') {
  std::string b = "\xFF\xD8";
  // The explicit length of 18 is needed because the segment contains zero bytes, at which a plain
  // C string would end.
  b += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
  b += std::string("\xFF", 1) + frameMarker + std::string("\x00\x11\x08", 3);
  // A frame header stores the height before the width, each with its high byte first: 1136 is
  // written as 04 70 and 640 as 02 80.
  b += char(h >> 8);
  b += char(h & 0xFF);
  b += char(w >> 8);
  b += char(w & 0xFF);
  b += std::string(12, '\0');
  return b;
}
}  // namespace

TEST(ResourcesTest, PicturesReportTheirSizeFromTheirHeaders) {
  // The cut case keeps 24 bytes: 2 for SOI, 18 for the JFIF segment and 4 of the frame header, so
  // it ends before the size. The Huffman-only case holds a table segment and no frame header at
  // all.
  struct Case {
    const char* name;
    std::string bytes;
    bool readable;
    int w, h;
  } cases[] = {
      {"baseline.jpg", JpegHeader(640, 1136), true, 640, 1136},
      {"progressive.jpg", JpegHeader(300, 200, '\xC2'), true, 300, 200},
      {"cut.jpg", JpegHeader(640, 1136).substr(0, 24), false, 0, 0},
      {"huffman-only.jpg", std::string("\xFF\xD8\xFF\xC4\x00\x02", 6), false, 0, 0},
      {"svg.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"80\"></svg>", true, 120, 80},
      {"text.txt", "not a picture at all", false, 0, 0},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(kz::Resources::ReadImageSize(WriteBytes(c.name, c.bytes), w, h), c.readable) << c.name;
    // The sizes are compared only for readable pictures; nothing is asserted about w and h after a
    // failed read.
    if (c.readable) {
      EXPECT_EQ(w, c.w) << c.name;
      EXPECT_EQ(h, c.h) << c.name;
    }
  }
  int w = 0, h = 0;
  ASSERT_TRUE(kz::Resources::ReadImageSize(std::string(KUZARO_TEST_FIXTURES) + "/platform/render/Resources/Sprite/plum.png", w, h));
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
}

namespace {
std::string Le32(std::uint32_t v) {
  std::string b;
  for (int k = 0; k < 4; ++k) b += char((v >> (8 * k)) & 0xFF);
  return b;
}
}  // namespace

// A WAV file's length comes from its format and data chunks; a format chunk cut short at the
// end of the file is not read past the file's last byte (the byte rate lies beyond it).
TEST(ResourcesTest, AWavFormatChunkCutShortAtTheEndIsNotReadBeyondTheFile) {
  const std::string head = "RIFF" + Le32(36) + "WAVE" + "junk" + Le32(8) + std::string(8, '\0');
  const std::string cut = head + "fmt " + Le32(16) + std::string("\x01\x00\x01\x00\x40\x1F\x00\x00", 8);
  ASSERT_EQ(cut.size(), 44u);
  EXPECT_EQ(kz::Resources::ReadWavLength(WriteBytes("cut.wav", cut)), 0.f);
  // The same file whole, with its data: a second of 8 kHz 8-bit mono.
  const std::string whole = head + "fmt " + Le32(16) +
                            std::string("\x01\x00\x01\x00\x40\x1F\x00\x00\x40\x1F\x00\x00\x01\x00\x08\x00", 16) +
                            "data" + Le32(8000) + std::string(8000, '\x80');
  EXPECT_FLOAT_EQ(kz::Resources::ReadWavLength(WriteBytes("whole.wav", whole)), 1.f);
}

// A chunk claiming almost 4 GiB (odd, so padded by one) ends the walk instead of standing still.
TEST(ResourcesTest, AWavChunkClaimingNearly4GiBEndsTheWalk) {
  const std::string wav = "RIFF" + Le32(36) + "WAVE" + "junk" + Le32(0xFFFFFFF7u) + std::string(32, '\xEC');
  EXPECT_EQ(kz::Resources::ReadWavLength(WriteBytes("huge_chunk.wav", wav)), 0.f);
}
