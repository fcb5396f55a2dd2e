// kuzaro: the game in a window, or `kuzaro script FILE` to play a script headless.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "framework/prefs/XPlayerPrefsSaveModel.h"
#include "platform/backends/common/TraceRecorder.h"
#include "platform/backends/headless/Monkey.h"
#include "platform/backends/headless/ScriptRunner.h"
#include "platform/backends/sdl/Renderer.h"
#include "platform/backends/sdl/Window.h"
#include "platform/core/Engine.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/log/Log.h"
#include "platform/storage/SaveStore.h"
#ifdef KUZARO_BENCH_MODE
#include "bench/mode/BenchMode.h"
#endif

#ifndef KUZARO_ASSETS_FROM_BIN
// Path from the folder of the running binary to its assets; InstalledAssets appends it. With the
// binary at /usr/bin/kuzaro it gives /usr/bin/../share/kuzaro/assets, which is then normalised to
// /usr/share/kuzaro/assets. A build can define another value.
#define KUZARO_ASSETS_FROM_BIN "../share/kuzaro/assets"
#endif

namespace {

// Printed verbatim by --help. The defaults, option names and exit codes in it are typed by hand,
// so a change in Parse or main needs the same change here.
const char* kHelp = R"(Usage: kuzaro [OPTIONS]               play in a window
       kuzaro [OPTIONS] script FILE   play the script FILE headless (see docs/runner.md)
       kuzaro [OPTIONS] bench MODE FILE
                                      play the script FILE timing every frame, MODE
                                      headless, window or window-audio (see docs/bench.md)
       kuzaro [OPTIONS] monkey [--seed N] [--runs M] [--stage K] [--run R]
                        [--actions A] [--findings DIR] [--keep-scripts]
                                      random play headless, looking for crashes, error
                                      lines and stuck states (see docs/runner.md)

Options:
  --help                   show this text and exit
  --version                show the version and exit
  --data-dir DIR           where progress, settings and screenshots are kept
                           (default: $KUZARO_DATA_DIR, else $XDG_DATA_HOME/kuzaro,
                           else ~/.local/share/kuzaro; a script run without it uses a
                           new empty folder that is removed afterwards)
  --system-language TAG    the language the device reports: ja, en, zh-Hans, zh-Hant, ...
                           (only matters on a first start; default: from $LANG in a
                           window, en for a script)
  --language NAME          play in Japanese, English, SChinese or TChinese from now on
                           (kept in the progress; without it the language chosen at
                           the first start stays)
  --network on|off         whether the internet is reachable (default on)
  --screen WxH             the simulated phone screen in pixels, e.g. 1080x2340
                           (default 640x1136); the window takes its shape
  --fullscreen             start fullscreen
  --windowed               start in a window
                           (default: as the last run left it)
  --log-file FILE          also append every log line to FILE
  --trace FILE|-           write the event trace to FILE, or - for standard output
  --assets DIR             the assets folder (default: the installed one, else the
                           source tree's)
  --set NAME=VALUE         override a build setting for this run (any number of times)
  --font FILE              the font for all text (default: the setting FONT_PATH, else
                           /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)

Monkey (random play):
  --seed N                 the campaign's seed (default 1); a seed and a run number
                           make the same run again on every machine
  --runs M                 the number of runs (default 20); run r plays the r-th stage
                           in turn, each from an empty data folder
  --stage K                play only stage K; 0: start as a new player does (the
                           opening, the stage list, the tutorial)
  --run R                  play only run R of the campaign (to look at a finding again)
  --actions A              random actions per run (default 120)
  --findings DIR           where the scripts of findings are written (default: .)
  --keep-scripts           keep every run's script there too (to see what runs do)
  Each finding is printed with its seed, run and stage, and written as a script that
  `kuzaro script` replays. A summary per stage ends the output. Exit code 0 nothing
  found, 1 a finding. The long campaign: kuzaro monkey --seed 1 --runs 10000

Keys in the window:
  Left, Right, A, D        move between rooms (as the arrows, where they are shown)
  Escape                   close the open dialog, or open the stage menu
  Enter                    the dialog's default button (OK, next stage)
  Space (hold)             ring everything in the room that a tap or an item reaches
  F11, Alt+Enter           fullscreen on/off
  M                        all sound off/on (remembered)
  F12                      save a screenshot into the data folder
  A key only does what a tap on its control on screen would do, and nothing while
  that control is hidden, covered or blocked. Click an item, then click where it
  goes, to use it without dragging.

Files:
  progress                 <data dir>/save.json and the game's own files beside it
  window place, mute       $XDG_CONFIG_HOME/kuzaro/window.json (else ~/.config/kuzaro/)

Exit codes: 0 fine, 1 a failure (a script line that failed, a missing font, a
            monkey finding), 2 a bad option or a script that cannot be parsed.
)";

// What Parse read from the command line. An empty optional means the option was not given, and
// main then leaves the default of the part concerned in place. When an option is repeated the last
// value wins, except for `sets`, which collects.
struct Options {
  bool help = false, version = false;
  std::optional<std::string> dataDir, language, gameLanguage, logFile, trace, assets, font;
  std::optional<kz::NetworkReachability> network;
  std::optional<std::pair<int, int>> screen;
  // Three states: true for --fullscreen, false for --windowed, and unset when neither was given.
  // The unset state is passed on to the window as it is.
  std::optional<bool> fullscreen;
  // Kept in command-line order, and main applies them in that order.
  std::vector<std::pair<std::string, std::string>> sets;
  std::optional<std::string> script;
  std::optional<std::string> benchMode;  // with `script`: `bench MODE FILE`
  bool monkey = false;
  std::optional<long long> seed;
  std::optional<int> runs, stage, run, actions;
  std::optional<std::string> findings;
  bool keepScripts = false;
};

// Thrown by Parse at the first problem it meets; main prints the message after "kuzaro: " and
// exits with 2.
struct BadOption {
  std::string message;
};

// The named options that take a value.
bool TakesValue(const std::string& name) {
  // An option whose branch in Parse reads `value` has to be listed here. Otherwise `--name=v` is
  // refused as taking no value, and in `--name v` the v ends up among the positional words.
  static const char* kNames[] = {"--data-dir", "--system-language", "--language", "--network", "--screen",
                                 "--log-file", "--trace",           "--assets",   "--set",     "--font",
                                 "--seed",     "--runs",            "--stage",    "--run",     "--actions",
                                 "--findings"};
  for (const char* n : kNames)
    if (name == n) return true;
  return false;
}

// Makes one pass over the words, checking and storing options as they come and collecting the rest
// as positional words. The command (script, bench or monkey) is worked out after the loop, so
// options may stand before or after it. A bad option anywhere throws, even when --help is also
// given.
Options Parse(int argc, char** argv) {
  Options o;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Words such as `-` or `-x` count as positional. A bare `--` goes on as an option and ends as
    // an unknown one.
    if (a.size() < 2 || a.compare(0, 2, "--") != 0) {
      positional.push_back(a);
      continue;
    }
    std::string name = a, value;
    bool hasValue = false;
    // The split is at the first '=', so `--set=A=1` gives the name `--set` and the value `A=1`,
    // which the --set branch splits again.
    if (auto eq = a.find('='); eq != std::string::npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
      hasValue = true;
    }
    if (TakesValue(name)) {
      // `--name=` counts as having a value, an empty one, so the next word is not consumed.
      // Whether empty is acceptable is decided in the option's own branch below.
      if (!hasValue) {
        if (i + 1 >= argc) throw BadOption{name + " needs a value"};
        // The next word is taken whatever it looks like, so `--trace -` yields "-". Advancing i
        // keeps it from being read again as a word of its own.
        value = argv[++i];
      }
    } else if (hasValue) {
      throw BadOption{name + " takes no value"};
    }
    if (name == "--help") o.help = true;
    else if (name == "--version") o.version = true;
    else if (name == "--fullscreen") o.fullscreen = true;
    else if (name == "--windowed") o.fullscreen = false;
    else if (name == "--keep-scripts") o.keepScripts = true;
    else if (name == "--data-dir") {
      if (value.empty()) throw BadOption{"--data-dir needs a folder"};
      o.dataDir = value;
    } else if (name == "--system-language") {
      // Checks the shape, not whether the language exists: `zh-Hans` passes, while `en_US` fails
      // on the underscore.
      static const std::regex kTag("[A-Za-z]{2,8}(-[A-Za-z0-9]{1,8})*");
      if (!std::regex_match(value, kTag)) throw BadOption{"--system-language: not a language tag: \"" + value + "\""};
      o.language = value;
    } else if (name == "--language") {
      // The match is exact and case-sensitive, because main stores the word unchanged as the
      // LANGUAGE setting.
      static const char* kLanguages[] = {"Japanese", "English", "SChinese", "TChinese"};
      if (std::find(std::begin(kLanguages), std::end(kLanguages), value) == std::end(kLanguages))
        throw BadOption{"--language takes Japanese, English, SChinese or TChinese, not \"" + value + "\""};
      o.gameLanguage = value;
    } else if (name == "--network") {
      if (value == "on") o.network = kz::NetworkReachability::ReachableViaLocalAreaNetwork;
      else if (value == "off") o.network = kz::NetworkReachability::NotReachable;
      else throw BadOption{"--network takes on or off, not \"" + value + "\""};
    } else if (name == "--screen") {
      // Five digits at most keep std::stoi from overflowing. A value such as 99999x100 passes this
      // pattern and is refused by the range check below.
      static const std::regex kSize("([0-9]{1,5})x([0-9]{1,5})");
      std::smatch m;
      if (!std::regex_match(value, m, kSize)) throw BadOption{"--screen takes WIDTHxHEIGHT, e.g. 1080x2340, not \"" + value + "\""};
      int w = std::stoi(m[1]), h = std::stoi(m[2]);
      if (w < 16 || h < 16 || w > 16384 || h > 16384) throw BadOption{"--screen: " + value + " is out of range (16 to 16384)"};
      o.screen = {w, h};
    } else if (name == "--log-file") {
      if (value.empty()) throw BadOption{"--log-file needs a file"};
      o.logFile = value;
    } else if (name == "--trace") {
      if (value.empty()) throw BadOption{"--trace needs a file or -"};
      o.trace = value;
    } else if (name == "--assets") {
      // The overload with an error code answers false for a missing or unreadable path instead of
      // throwing a filesystem exception, which main does not catch here.
      std::error_code ec;
      if (!std::filesystem::is_directory(value, ec)) throw BadOption{"--assets: no folder " + value};
      o.assets = value;
    } else if (name == "--set") {
      auto eq = value.find('=');
      // An empty name is refused but an empty value is allowed: `A=` stores the pair ("A", ""),
      // while `=1` is an error.
      if (eq == std::string::npos || eq == 0) throw BadOption{"--set takes NAME=VALUE, not \"" + value + "\""};
      o.sets.emplace_back(value.substr(0, eq), value.substr(eq + 1));
    } else if (name == "--font") {
      if (value.empty()) throw BadOption{"--font needs a file"};
      o.font = value;
    } else if (name == "--seed" || name == "--runs" || name == "--stage" || name == "--run" || name == "--actions") {
      // Eighteen digits fit in a long long, so std::stoll cannot overflow. Signs and spaces do not
      // match, so the number is zero or more.
      static const std::regex kCount("[0-9]{1,18}");
      if (!std::regex_match(value, kCount)) throw BadOption{name + " takes a whole number, not \"" + value + "\""};
      long long n = std::stoll(value);
      if (name == "--seed") {
        o.seed = n;
      } else {
        // Keeps the narrowing to int below valid, and also the `run + 1` that main computes. The
        // seed is exempt because it stays a long long.
        if (n > 100000000) throw BadOption{name + ": " + value + " is too large"};
        // Zero remains valid for the other counts: `--run 0` is the first run and `--stage 0` is
        // the new player's start.
        if (name == "--runs" && n < 1) throw BadOption{"--runs takes at least 1"};

        (name == "--runs" ? o.runs : name == "--stage" ? o.stage : name == "--run" ? o.run : o.actions) = int(n);
      }
    } else if (name == "--findings") {
      if (value.empty()) throw BadOption{"--findings needs a folder"};
      o.findings = value;
    } else {
      throw BadOption{"unknown option " + name + " (see kuzaro --help)"};
    }
  }
  // Tests whether the options were given, not their values, so `--seed 0` counts too. It has to
  // wait for the end of the loop because the word `monkey` may follow its options.
  bool monkeyOnly = o.seed || o.runs || o.stage || o.run || o.actions || o.findings || o.keepScripts;
  if (!positional.empty() && positional[0] == "monkey") {
    if (positional.size() > 1) throw BadOption{"unexpected argument \"" + positional[1] + "\""};
    o.monkey = true;
    // Runs are numbered from 0: with `--runs 20`, run 19 is accepted and run 20 is refused. With
    // --run alone there is nothing to compare, and main derives the number of runs.
    if (o.run && o.runs && *o.run >= *o.runs) throw BadOption{"--run " + std::to_string(*o.run) + " is not below --runs"};
    return o;
  }
  if (monkeyOnly) throw BadOption{"--seed, --runs, --stage, --run, --actions, --findings and --keep-scripts are for monkey"};
  if (!positional.empty() && positional[0] == "bench") {
    // The three words are `bench`, MODE and FILE. The size is tested first, so positional[1] is
    // not read when it is absent.
    if (positional.size() != 3 || (positional[1] != "headless" && positional[1] != "window" && positional[1] != "window-audio"))
      throw BadOption{"bench takes MODE FILE, MODE headless, window or window-audio"};
    o.benchMode = positional[1];
    // Setting `script` as well sends a bench run through main's script branch, where it gets the
    // same data folder handling and language default.
    o.script = positional[2];
  } else if (!positional.empty()) {
    if (positional[0] != "script") throw BadOption{"unexpected argument \"" + positional[0] + "\" (see kuzaro --help)"};
    if (positional.size() < 2) throw BadOption{"script needs a FILE"};
    if (positional.size() > 2) throw BadOption{"unexpected argument \"" + positional[2] + "\""};
    o.script = positional[1];
  }
  return o;
}

// The assets beside an installed binary: <prefix>/bin/../share/kuzaro/assets.
std::string InstalledAssets() {
  std::error_code ec;
  // On Linux this link names the running binary itself, so the assets are found even when the
  // program was started through PATH or a symlink. If it cannot be read, the empty result makes
  // main leave the assets path alone.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  auto dir = exe.parent_path() / KUZARO_ASSETS_FROM_BIN;
  // The folder alone is not enough: it must hold Resources or Scenes, otherwise it is treated as
  // not installed.
  if (std::filesystem::is_directory(dir / "Resources", ec) || std::filesystem::is_directory(dir / "Scenes", ec))
    return std::filesystem::weakly_canonical(dir, ec).string();
  return "";
}

// What a desktop reports as its language, in the tags a phone uses.
std::string LanguageFromLocale() {
  // The order is the POSIX precedence for messages. A variable set to an empty string is passed
  // over like an unset one.
  const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string loc;
  for (const char* v : vars)
    if (const char* e = std::getenv(v); e && *e) {
      loc = e;
      break;
    }
  // The plain C locale names no language, so English stands in. The prefix test also catches forms
  // such as C.UTF-8.
  if (loc.empty() || loc == "C" || loc == "POSIX" || loc.rfind("C.", 0) == 0) return "en";
  // Cuts off region, encoding and modifier: `ja_JP.UTF-8` becomes `ja`. Without such a mark the
  // whole string stays.
  std::string lang = loc.substr(0, loc.find_first_of("_.@"));
  // The two characters after the underscore: `zh_TW.UTF-8` gives TW, hence zh-Hant below, while a
  // bare `zh` gives no region and becomes zh-Hans.
  std::string region = loc.find('_') != std::string::npos ? loc.substr(loc.find('_') + 1, 2) : "";
  if (lang == "zh") return (region == "TW" || region == "HK" || region == "MO") ? "zh-Hant" : "zh-Hans";
  return lang.empty() ? "en" : lang;
}

// The options of the command line that shape play, as typed (a monkey finding names them in
// the commands that make it again): all but the monkey's own and the word `monkey`.
std::string PlayOptions(int argc, char** argv) {
  // The monkey options that take a value. A new one added to Parse belongs here too, or it would
  // be repeated in the commands of a finding.
  static const char* kMonkeyOwn[] = {"--seed", "--runs", "--stage", "--run", "--actions", "--findings"};
  std::string out;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::string name = a.substr(0, a.find('='));
    // --log-file is dropped as well, in both spellings. `--log-file=F` is one word; for
    // `--log-file F` the extra step skips F.
    if (a == "monkey" || a == "--keep-scripts" || a == "--log-file" || name == "--log-file") {
      if (a == "--log-file") ++i;
      continue;
    }
    if (std::find(std::begin(kMonkeyOwn), std::end(kMonkeyOwn), name) != std::end(kMonkeyOwn)) {
      // The name equals the whole word when there was no '=': `--seed 5` drops two words,
      // `--seed=5` one.
      if (name == a) ++i;  // its value is the next word
      continue;
    }
    // Quoting keeps a word with a space in one piece when the command is pasted into a shell: the
    // argument `A=b c` comes out as 'A=b c'.
    bool plain = !a.empty() && a.find_first_of(" '\"\\$`") == std::string::npos;
    out += (out.empty() ? "" : " ") + (plain ? a : "'" + a + "'");
  }
  return out;
}

}  // namespace

// Parses the options, answers --help and --version, then does the set-up common to the modes: log,
// assets, settings, screen, network and font. After that exactly one of three branches runs:
// script (or bench), monkey, or the window. The first two return normally, while the window branch
// ends the process itself.
int main(int argc, char** argv) {
  Options o;
  try {
    o = Parse(argc, argv);
  } catch (const BadOption& e) {
    std::fprintf(stderr, "kuzaro: %s\n", e.message.c_str());
    return 2;
  }
  if (o.help) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (o.version) {
    std::printf("kuzaro %s\n", kz::Application::version().c_str());
    return 0;
  }
  // Done before the rest of the set-up, so that lines logged from here on can reach the file.
  if (o.logFile && !kz::Debug::SetLogFile(*o.logFile)) {
    std::fprintf(stderr, "kuzaro: --log-file: cannot write %s\n", o.logFile->c_str());
    return 2;
  }
  // A trial opening, so an unwritable path fails at once. Append mode creates a missing file but
  // leaves existing contents alone. "-" means standard output and needs no test.
  if (o.trace && *o.trace != "-") {
    std::FILE* f = std::fopen(o.trace->c_str(), "a");
    if (!f) {
      std::fprintf(stderr, "kuzaro: --trace: cannot write %s\n", o.trace->c_str());
      return 2;
    }
    std::fclose(f);
  }

  // --assets comes first, then a non-empty KUZARO_ASSETS_DIR, then the installed folder. For the
  // variable main sets nothing and leaves the path to Application, as it does when no installed
  // folder is found.
  if (o.assets) kz::Application::SetAssetsPath(*o.assets);
  else if (const char* env = std::getenv("KUZARO_ASSETS_DIR"); !(env && *env))
    if (std::string installed = InstalledAssets(); !installed.empty()) kz::Application::SetAssetsPath(installed);
  // Read after the assets path is settled, since the file lies in that folder.
  std::string settingsFile = kz::Application::assetsPath() + "/settings.json";
  if (std::filesystem::exists(settingsFile)) kz::Settings::LoadFile(settingsFile);
  // Command-line settings follow the file so that they override it, and --language follows them in
  // turn.
  for (auto& [name, value] : o.sets) kz::Settings::Set(name, value);
  if (o.gameLanguage) kz::Settings::Set("LANGUAGE", *o.gameLanguage);

  if (o.screen) kz::Screen::SetSize(o.screen->first, o.screen->second);
  if (o.network) kz::Application::SetInternetReachability(*o.network);
  // Comes after the settings, because the default font can be one of them (FONT_PATH). The check
  // applies to headless modes too, and a failure returns 1 rather than the 2 of a bad option.
  std::string font = o.font ? *o.font : kz::sdl::DefaultFontPath();
  if (std::string why; !kz::sdl::CheckFont(font, why)) {
    std::fprintf(stderr, "kuzaro: cannot start: %s\n", why.c_str());
    return 1;
  }

  if (o.script) {
    // A script starts from nothing unless it is told where to start: the player's own
    // progress is never a script's playground.
    std::string tempDir;
    // A folder named by the user is kept after the run: tempDir stays empty, and the removal below
    // depends on it.
    if (o.dataDir) {
      kz::Application::SetPersistentDataPath(*o.dataDir);
    } else {
      // In memory where the system has a folder for it: the run's saves are synced to the disk
      // like the player's, and on a disk that is time spent on files that are removed next.
      const char* tmp = std::getenv("TMPDIR");
      // TMPDIR wins when it is set and not empty. Creating an entry in a folder needs both write
      // and search permission, hence the two flags.
      std::string base = tmp && *tmp ? tmp : (::access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm" : "/tmp");
      std::string pattern = base + "/kuzaro-script-XXXXXX";
      // mkdtemp replaces the XXXXXX inside the string's own buffer, so afterwards `pattern` holds
      // the real folder name.
      bool made = mkdtemp(pattern.data()) != nullptr;
      // The second attempt starts from a fresh template, and is skipped when /tmp was the folder
      // that just failed.
      if (!made && base != "/tmp") {
        pattern = "/tmp/kuzaro-script-XXXXXX";
        made = mkdtemp(pattern.data()) != nullptr;
      }
      if (!made) {
        std::fprintf(stderr, "kuzaro: cannot make a temporary data folder in %s\n", pattern.c_str());
        return 1;
      }
      tempDir = pattern;
      kz::Application::SetPersistentDataPath(tempDir);
    }
    // A fixed default instead of the desktop's locale, so a script plays the same whatever LANG
    // says.
    kz::Application::SetSystemLanguage(o.language.value_or("en"));
    kz::ScriptOptions so;
    // An empty string here stands for no trace asked for.
    so.trace = o.trace.value_or("");
    so.fontPath = font;
#ifdef KUZARO_BENCH_MODE
    // MODE becomes two flags, window and audio: headless gives false, false; window gives true,
    // false; window-audio gives true, true.
    int rc = o.benchMode ? kz::bench::RunBench(*o.script, so, {*o.benchMode != "headless", *o.benchMode == "window-audio"})
                         : kz::RunScript(*o.script, so);
#else
    if (o.benchMode) {
      std::fprintf(stderr, "kuzaro: this build has no bench mode (configure with -DKUZARO_BENCH=ON)\n");
      return 2;
    }
    int rc = kz::RunScript(*o.script, so);
#endif
    // Goes before the flush so that a save made while the scenes are taken down would still be
    // waited for.
    kz::Engine::Reset();
    // What the run saved is written before its folder goes.
    kz::SaveStore::Flush();
    XPlayerPrefsSaveModel::WaitForPendingWrites();
    if (!tempDir.empty()) {
      // A save still being written would make the folder again behind our back.
      kz::SaveStore::Flush();
      XPlayerPrefsSaveModel::WaitForPendingWrites();
      std::error_code ec;
      // With the error code a failed removal does not throw, and the script's own result is still
      // returned.
      std::filesystem::remove_all(tempDir, ec);
    }
    return rc;
  }

  if (o.monkey) {
    // Every run starts from its own empty folder; the player's progress is never touched.
    if (o.dataDir || o.trace) {
      std::fprintf(stderr, "kuzaro: monkey takes no --data-dir or --trace: each run has its own\n");
      return 2;
    }
    kz::Application::SetSystemLanguage(o.language.value_or("en"));
    kz::Debug::SetEchoToStderr(false);  // thousands of runs' lines: into --log-file, if anywhere
    kz::MonkeyOptions mo;
    // Fields whose option was not given keep the defaults of MonkeyOptions.
    if (o.seed) mo.seed = static_cast<std::uint64_t>(*o.seed);
    if (o.run) mo.onlyRun = *o.run;
    // With --run alone the campaign is made just long enough to contain it: `--run 7` gives 8
    // runs, numbered 0 to 7. If --runs was given it stands, and Parse has already checked that the
    // run lies below it.
    mo.runs = o.runs.value_or(o.run ? *o.run + 1 : mo.runs);
    if (o.stage) {
      auto all = kz::MonkeyStages();
      // The first-start value is accepted without being looked up in the list; other numbers must
      // be in it.
      if (*o.stage != kz::kFirstStart && std::find(all.begin(), all.end(), *o.stage) == all.end()) {
        std::fprintf(stderr, "kuzaro: --stage %d: there is no such stage\n", *o.stage);
        return 2;
      }
      mo.stages = {*o.stage};
    }
    if (o.actions) mo.actionsPerRun = *o.actions;
    if (o.findings) mo.findingsDir = *o.findings;
    mo.keepScripts = o.keepScripts;
    mo.fontPath = font;
    // Passed as a callback, so the monkey can wait for the game's save writes without knowing the
    // class that makes them.
    mo.settle = [] { XPlayerPrefsSaveModel::WaitForPendingWrites(); };
    // Built from the raw words rather than from `o`, so a finding's command repeats what was
    // typed.
    mo.playOptions = PlayOptions(argc, argv);
    int rc = kz::RunMonkey(mo);
    kz::Engine::Reset();
    return rc;
  }

  if (o.dataDir) kz::Application::SetPersistentDataPath(*o.dataDir);
  // Unlike the script and monkey branches, the window falls back to the desktop's locale.
  kz::Application::SetSystemLanguage(o.language.value_or(LanguageFromLocale()));
  std::unique_ptr<kz::TraceRecorder> trace;
  if (o.trace) {
    trace = std::make_unique<kz::TraceRecorder>(*o.trace);
    // The trial opening above does not cover the recorder's own opening, so its result is checked
    // before a window appears.
    if (!trace->ok()) {
      std::fprintf(stderr, "kuzaro: --trace: %s\n", trace->error().c_str());
      return 2;
    }
  }
  kz::sdl::WindowOptions wo;
  wo.fullscreen = o.fullscreen;
  // Tells a size the user chose from the default one, which Screen alone does not show.
  wo.screenGiven = o.screen.has_value();
  wo.fontPath = font;
  wo.processEnds = true;
  const int rc = kz::sdl::RunWindow(wo);
  // The end, without taking down piece by piece what the system takes back anyway (the window,
  // the sound device, the caches): only the saves must be on disk first, and the files flushed.
  trace.reset();
  kz::SaveStore::Flush();
  XPlayerPrefsSaveModel::WaitForPendingWrites();
  // _Exit writes out no stdio buffers and runs no destructors or atexit handlers. That is why the
  // recorder is destroyed by hand above and the open output streams are flushed here; without
  // this, buffered lines could be lost.
  std::fflush(nullptr);
  std::_Exit(rc);
}
