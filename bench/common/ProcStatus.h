#pragma once
// The process's peak resident memory (VmHWM of /proc/self/status) in KiB, -1 where it cannot be
// read. Header-only, so the bare floor program can measure itself the same way as the game.
#include <fstream>
#include <string>

namespace kzbench {

inline long VmHwmKiB() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace kzbench
