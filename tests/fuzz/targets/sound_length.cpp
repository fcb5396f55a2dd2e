// A sound resource's length (Resources::ReadWavLength: the RIFF chunks of a PCM WAV file),
// which the sound player and the animation events wait on. Input: the file's bytes. A clip that
// loads has a length that is a number of seconds, 0 when the file does not say.
#include <cmath>
#include <memory>

#include "platform/core/Resources.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (fuzz::Quiet(), true);
  (void)once;
  static const fuzz::Overlay overlay({"Resources/Sounds/Fuzz.wav"});
  overlay.Write("Resources/Sounds/Fuzz.wav", fuzz::AsText(data, size));
  kz::Resources::ClearCache();
  auto clip = kz::Resources::Load<kz::AudioClip>("Sounds/Fuzz");
  fuzz::Expect(clip != nullptr, "a sound file that is there loads");
  fuzz::Expect(std::isfinite(clip->length) && clip->length >= 0, "a clip's length is a number of seconds",
               std::to_string(clip->length));
  return 0;
}
