/*
 * Holds one replaceable check behind a mutex and runs a copy of it for each caller.
 */
#include "platform/core/PictureDecoder.h"

#include <mutex>

namespace kz::PictureDecoder {
namespace {
std::mutex gMutex;
Check& Installed() {
  static Check check;
  return check;
}
}  // namespace

void Install(Check check) {
  std::lock_guard lock(gMutex);
  Installed() = std::move(check);
}

bool Decodes(const std::vector<std::uint8_t>& bytes, std::string* why) {
  Check check;
  {
    std::lock_guard lock(gMutex);
    check = Installed();
  }
  // Runs unlocked, so a slow decode holds up neither Install nor other callers.
  return !check || check(bytes, why);
}
}  // namespace kz::PictureDecoder
