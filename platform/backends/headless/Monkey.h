#pragma once
// `kuzaro monkey`: random play, headless, to find crashes, error lines and stuck states.
// Each run starts from an empty data folder, brings the game to a stage with a few fixed lines
// and then plays random taps (mostly on what reacts), drags from the inventory bar, waits,
// lifecycle and network changes. Every action is a script line run through the script runner,
// so the lines a run played are a script that `kuzaro script` replays frame for frame.
//
// A run stops at its first finding:
//   crash   the game raised an error, or a fatal signal / sanitizer report (the process ends;
//           the message names the run and the script of its actions so far)
//   error   an error line in the log (content errors included), an engine warning about
//           content that is not there (an animation event nobody receives, a missing animator
//           parameter, a configured call to a missing component), or an animator state played
//           that its controller lacks
//   stuck   the input blocker on for 20 s of game time with nothing moving (no animation
//           state, move, sound, scene change or object shown or hidden), or on for 60 s in
//           any case; or, with the blocker off, nothing on screen that reacts for 20 s
// On a finding the run's script is written to `findingsDir` and the run is named. The exit
// code of RunMonkey is 0 when nothing was found, 1 on any finding.
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kz {

// Not a stage: runs that start as a new player does, with no lines before the random ones
// (the splash, the opening, the stage list, the tutorial).
constexpr int kFirstStart = 0;

struct MonkeyOptions {
  std::uint64_t seed = 1;
  int runs = 20;                   // run r plays stages[r % stages.size()]
  std::vector<int> stages;         // empty: every stage that exists (MonkeyStages())
  std::optional<int> onlyRun;      // play only this run (its stage and seed as in the campaign)
  int actionsPerRun = 120;
  std::string findingsDir = ".";   // where the scripts of findings go
  bool keepScripts = false;        // keep every run's script there, not only the findings'
  std::string firstScene = "Bootstrap";
  // The lines that bring a fresh game to `stage`; empty: through the stage list.
  std::function<std::vector<std::string>(int stage)> prelude;
  // Called after each run, before its data folder is removed: whatever the game still does
  // behind its back (a settings save being written on another thread) must be over when it
  // returns. The engine's own save facility is flushed without it.
  std::function<void()> settle;
  std::string fontPath;
  // The command line's options that shape play (--screen, --language, ...), as typed: a
  // finding's script names them in the commands that make it again.
  std::string playOptions;
  std::ostream* out = nullptr;     // findings and the summary; standard output when null
};

// The stage ids whose templates exist ("Prefabs/Stages/StageNN"), in order.
std::vector<int> MonkeyStages();

// The lines that open `stage` from a first start: the opening marked as seen, the stages
// before it cleared, the stage chosen in the stage list. None for kFirstStart.
std::vector<std::string> MonkeyStagePrelude(int stage);

// Plays the campaign; 0 when nothing was found, 1 on any finding, 2 on a bad option.
int RunMonkey(const MonkeyOptions& options);

}  // namespace kz
