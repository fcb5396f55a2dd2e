/*
 * Turns downloaded bytes into a texture by reading the header, test-decoding the body and writing
 * the bytes unchanged to a numbered file whose path and size the texture carries. ReadSize tries
 * PNG first, then JPEG, and runs before the decoder, so an oversized picture is refused from its
 * header alone. The byte total and the file counter are shared by all calls of the run.
 */
#include "services/houseads/WebTexture.h"

#include <atomic>
#include <filesystem>

#include "platform/core/PictureDecoder.h"
#include "platform/device/Application.h"
#include "platform/storage/SaveStore.h"

namespace WebTexture {
namespace {
constexpr int kMaxSide = 4096;

// Big-endian: 00 00 02 80 gives 640. There is no range test here, so the caller must know that
// four bytes exist from `o`.
std::uint32_t Be32(const std::vector<std::uint8_t>& b, size_t o) {
  return (std::uint32_t(b[o]) << 24) | (std::uint32_t(b[o + 1]) << 16) | (std::uint32_t(b[o + 2]) << 8) | b[o + 3];
}
std::uint32_t Be16(const std::vector<std::uint8_t>& b, size_t o) { return (std::uint32_t(b[o]) << 8) | b[o + 1]; }

bool ReadPng(const std::vector<std::uint8_t>& b, int& w, int& h) {
  static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes reach the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type, 4 of
  // width and 4 of height.
  if (b.size() < 24 || !std::equal(sig, sig + 8, b.begin())) return false;
  if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return false;
  w = int(Be32(b, 16));
  h = int(Be32(b, 20));
  return true;
}

// Walks the markers up to the first start-of-frame, which holds the size.
bool ReadJpeg(const std::vector<std::uint8_t>& b, int& w, int& h) {
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
  size_t p = 2;
  while (p + 4 <= b.size()) {
    if (b[p] != 0xFF) return false;
    const std::uint8_t marker = b[p + 1];
    if (marker == 0xFF) {  // fill byte
      ++p;
      continue;
    }
    // These markers have no length field, so only their own two bytes are skipped.
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      p += 2;
      continue;
    }
    // The length counts its own two bytes but not the marker: at p = 2 a length of 16 puts the
    // next marker at 20.
    const size_t length = Be16(b, p + 2);
    if (length < 2 || p + 2 + length > b.size()) return false;
    // C4, C8 and CC lie inside the range but are not frame headers.
    const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      // Two bytes of length, one of precision, two of height and two of width; with the bound
      // above this keeps the reads below inside the buffer.
      if (length < 7) return false;
      h = int(Be16(b, p + 5));
      w = int(Be16(b, p + 7));
      return true;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // no frame header before the data
    p += 2 + length;
  }
  return false;
}

std::string Folder() { return kz::Application::persistentDataPath() + "/houseads"; }

// Pictures of earlier runs are not needed; the folder starts empty once per run.
void PrepareFolder() {
  static std::atomic<bool> done{false};
  std::error_code ec;
  // A later removal would delete files that textures of this run still name.
  if (!done.exchange(true)) std::filesystem::remove_all(Folder(), ec);
  std::filesystem::create_directories(Folder(), ec);
}
}  // namespace

bool ReadSize(const std::vector<std::uint8_t>& bytes, int& width, int& height, std::string& extension) {
  if (ReadPng(bytes, width, height)) extension = ".png";
  else if (ReadJpeg(bytes, width, height)) extension = ".jpg";
  else return false;
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

std::shared_ptr<kz::Texture2D> FromBytes(const std::vector<std::uint8_t>& bytes, std::string* error) {
  int w = 0, h = 0;
  std::string ext;
  if (!ReadSize(bytes, w, h, ext)) {
    if (error) *error = "not a PNG or JPEG picture of a usable size";
    return nullptr;
  }
  std::string why;
  if (!kz::PictureDecoder::Decodes(bytes, &why)) {
    if (error) *error = "the picture does not decode: " + why;
    return nullptr;
  }
  // The folder holds this run's pictures only, and no more of them than a panel could show.
  static std::atomic<std::size_t> stored{0};
  if (stored.load() + bytes.size() > kMaxFolderBytes) {
    if (error) *error = "the picture folder is full (" + std::to_string(kMaxFolderBytes >> 20) + " MiB this run)";
    return nullptr;
  }
  static std::atomic<int> counter{0};
  PrepareFolder();
  const std::string file = Folder() + "/picture_" + std::to_string(++counter) + ext;
  if (!kz::AtomicFile::Write(file, std::string(bytes.begin(), bytes.end()), false)) {
    if (error) *error = "could not write " + file;
    return nullptr;
  }
  // Counted after the write, so a failed write uses up none of the limit.
  stored += bytes.size();
  auto texture = std::make_shared<kz::Texture2D>();
  texture->file = file;
  texture->width = w;
  texture->height = h;
  return texture;
}
}  // namespace WebTexture
