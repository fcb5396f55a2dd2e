#pragma once
// Shared by the fuzz targets (one libFuzzer program per file format, see tools/fuzz.sh):
//   - Scratch(): this process's own folder on tmpfs, for the data folder and the assets overlay
//   - Overlay: the game's assets folder as links, with the files under test written per input
//   - Quiet(): the engine log stays in its hooks unless KUZARO_FUZZ_LOG=1 (echo slows a run 10x)
//   - FreshData(): an empty data folder, and the stores forgetting what they read
//   - Expect(): a property of the parsed value; a broken one aborts, which libFuzzer reports
// Every target calls the game's own loading code; nothing here parses a file itself.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "framework/prefs/XPlayerPrefs.h"
#include "platform/core/Engine.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/log/Log.h"
#include "platform/storage/SaveStore.h"

namespace fuzz {

namespace fs = std::filesystem;

inline const fs::path& Scratch() {
  static const fs::path dir = [] {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("kuzaro-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Scratch(), ec);
    });
    return d;
  }();
  return dir;
}

inline void Quiet() {
  const char* echo = std::getenv("KUZARO_FUZZ_LOG");
  kz::Debug::SetEchoToStderr(echo && *echo == '1');
}

inline std::string AsText(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

inline void WriteFile(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

[[noreturn]] inline void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz property broken: %s\n  %s\n", what, detail.c_str());
  std::abort();
}
inline void Expect(bool holds, const char* what, const std::string& detail = "") {
  if (!holds) Fail(what, detail);
}

// The game's assets folder rebuilt from links, so that content under test sits among the real
// scenes, templates, pictures and sounds. The files named in `replaced` (paths under the assets
// folder, existing or new) are real files of the overlay, rewritten per input; `emptyScenes`
// become scenes without objects (so that booting does not play the whole shell).
class Overlay {
 public:
  Overlay(const std::vector<std::string>& replaced, const std::vector<std::string>& emptyScenes = {})
      : dir_(Scratch() / "assets") {
    fs::remove_all(dir_);
    std::set<std::string> own(replaced.begin(), replaced.end());
    for (auto& s : emptyScenes) own.insert("Scenes/" + s + ".json");
    Mirror(KUZARO_SOURCE_ASSETS, dir_, "", own);
    for (auto& s : emptyScenes) WriteFile(dir_ / "Scenes" / (s + ".json"), R"({"objects": []})");
    kz::Application::SetAssetsPath(dir_.string());
    if (fs::exists(dir_ / "settings.json")) kz::Settings::LoadFile((dir_ / "settings.json").string());
  }
  const fs::path& dir() const { return dir_; }
  void Write(const std::string& relative, std::string_view bytes) const { WriteFile(dir_ / relative, bytes); }

 private:
  static void Mirror(const fs::path& from, const fs::path& to, const std::string& rel, const std::set<std::string>& own) {
    fs::create_directories(to);
    for (auto& e : fs::directory_iterator(from)) {
      const std::string name = e.path().filename().string();
      const std::string path = rel.empty() ? name : rel + "/" + name;
      if (own.count(path)) continue;
      bool onTheWay = false;
      for (auto& o : own)
        if (o.rfind(path + "/", 0) == 0) onTheWay = true;
      if (onTheWay && e.is_directory()) Mirror(e.path(), to / name, path, own);
      // The packaged files beside the folders are copied: the game refuses a packaged file
      // that leads out of its assets folder.
      else if (rel.empty() && e.is_regular_file()) fs::copy_file(e.path(), to / name);
      else fs::create_symlink(e.path(), to / name);
    }
  }
  fs::path dir_;
};

// A data folder with nothing in it, as on a first start; the save facility and the settings
// store read it afresh.
inline const fs::path& FreshData() {
  static const fs::path dir = Scratch() / "data";
  std::error_code ec;
  XPlayerPrefs::Unload();
  kz::SaveStore::Flush();  // nothing of the last input may still be on its way to the disk
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  kz::Application::SetPersistentDataPath(dir.string());
  kz::SaveStore::Reload();
  return dir;
}

}  // namespace fuzz
