// The layers above the engine reach SDL, libcurl, OpenSSL and the backends only through
// platform/ headers, and those headers do not pass the libraries on. A slip that the build
// would let through (curl and OpenSSL headers sit on the system's include path, and
// <SDL2/SDL.h> needs no flag) fails here, naming the file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path& SourceRoot() {
  static const fs::path root = fs::path(KUZARO_SOURCE_ASSETS).parent_path();
  return root;
}

// What an include line names, or "" for a line that is not an include.
std::string IncludedName(const std::string& line) {
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::smatch m;
  return std::regex_search(line, m, include) ? m[1].str() : std::string();
}

bool Forbidden(const std::string& name) {
  static const std::regex forbidden(
      R"(^(SDL2?/|SDL[_.]|curl/|openssl/|platform/backends/))", std::regex::icase);
  return std::regex_search(name, forbidden);
}

bool IsSource(const fs::path& p) {
  const auto ext = p.extension();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

// "file:line: #include <x>" for every forbidden include in the folder's sources.
std::vector<std::string> Violations(const fs::path& folder, bool skipBackends, bool headersOnly) {
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
    const std::string rel = fs::relative(entry.path(), SourceRoot()).generic_string();
    if (skipBackends && rel.starts_with("platform/backends/")) continue;
    if (headersOnly && entry.path().extension() != ".h" && entry.path().extension() != ".hpp") continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      const std::string name = IncludedName(line);
      if (!name.empty() && Forbidden(name)) out.push_back(rel + ":" + std::to_string(n) + ": " + line);
    }
  }
  return out;
}

}  // namespace

TEST(Layers, TheRuleRecognisesEveryFormOfTheForbiddenIncludes) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"#include <SDL.h>", true},
      {"#include <SDL2/SDL.h>", true},
      {"#include \"SDL_mixer.h\"", true},
      {"  #  include <curl/curl.h>", true},
      {"#include <openssl/evp.h>", true},
      {"#include \"platform/backends/sdl/Window.h\"", true},
      {"#include \"platform/net/Http.h\"", false},
      {"#include <string>", false},
      {"// #include <curl/curl.h> is what we avoid", false},
  };
  for (const auto& [line, forbidden] : cases) {
    const std::string name = IncludedName(line);
    EXPECT_EQ(!name.empty() && Forbidden(name), forbidden) << line;
  }
}

TEST(Layers, GameFrameworkAndServicesIncludeOnlyPlatformHeaders) {
  std::vector<std::string> all;
  for (const char* layer : {"game", "framework", "services"}) {
    ASSERT_TRUE(fs::is_directory(SourceRoot() / layer)) << layer;
    for (auto& v : Violations(SourceRoot() / layer, false, false)) all.push_back(v);
  }
  EXPECT_TRUE(all.empty()) << [&] {
    std::string text;
    for (auto& v : all) text += v + "\n";
    return text;
  }();
}

TEST(Layers, EngineHeadersDoNotPassTheLibrariesOn) {
  const auto found = Violations(SourceRoot() / "platform", true, true);
  EXPECT_TRUE(found.empty()) << [&] {
    std::string text;
    for (auto& v : found) text += v + "\n";
    return text;
  }();
}
