// The settings store's file "xplayerprefs.sav": "SAVE" "DATA", CRC-32, length, JSON.
// Each input is tried twice: as the whole file, and as the JSON payload of a file whose header
// is right (otherwise the checksum keeps almost every input away from the JSON reader).
// Whatever the file holds, the store reads without a crash, and what it then saves is what the
// next start reads.
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "framework/prefs/CRC32.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
std::vector<char> WithHeader(const uint8_t* data, size_t size) {
  std::vector<char> out = {'S', 'A', 'V', 'E', 'D', 'A', 'T', 'A'};
  auto put = [&](std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>(v >> (8 * k)));
  };
  put(static_cast<std::uint32_t>(CRC32::GetCrc32(std::span<const std::uint8_t>(data, size))));
  put(static_cast<std::uint32_t>(size));
  out.insert(out.end(), data, data + size);
  return out;
}

// The pools as JSON; "IsLoaded" only says whether the file read was usable.
std::string Pools() {
  auto j = nlohmann::ordered_json::parse(XPlayerPrefs::Model().ToJson());
  j.erase("IsLoaded");
  return j.dump();
}

void Round(std::string_view file) {
  const auto& dir = fuzz::FreshData();
  fuzz::WriteFile(dir / XPlayerPrefs::SaveFileName, file);
  XPlayerPrefs::Init();
  for (const char* key : {"Volume", "LaunchCount", "fuzz", "FUZZ", ""}) {
    (void)XPlayerPrefs::GetInt(key, 1);
    (void)XPlayerPrefs::GetFloat(key, 1.5f);
    (void)XPlayerPrefs::GetString(key, "x");
    (void)XPlayerPrefs::GetVector2(key);
    (void)XPlayerPrefs::GetVector3(key);
    (void)XPlayerPrefs::HasKey(key);
  }
  XPlayerPrefs::SetInt("FuzzRound", 17);
  fuzz::Expect(XPlayerPrefs::GetInt("fuzzround") == 17, "keys compare ignoring case");
  const std::string written = Pools();
  XPlayerPrefs::Save();
  XPlayerPrefs::Unload();
  XPlayerPrefs::Init();
  fuzz::Expect(XPlayerPrefs::GetInt("FuzzRound") == 17, "a saved int survives a new start");
  const std::string read = Pools();
  fuzz::Expect(read == written, "the next start reads what was saved", written + "\n  read back:\n  " + read);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (fuzz::Quiet(), true);
  (void)once;
  Round(fuzz::AsText(data, size));
  const std::vector<char> framed = WithHeader(data, size);
  Round(std::string_view(framed.data(), framed.size()));
  XPlayerPrefs::Unload();
  return 0;
}
