// The mixer opened beside the first frames, long clips streamed from their files, and the end
// of the process without waiting for the device. SDL's dummy device mixes without a sound card.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backends/sdl/MixerAudio.h"
#include "platform/core/MainThread.h"

using namespace kz;
namespace fs = std::filesystem;

namespace {

// A WAV file of `seconds` of a quiet tone, 16-bit stereo at 44.1 kHz.
void WriteWav(const std::string& path, double seconds) {
  const std::uint32_t frames = static_cast<std::uint32_t>(seconds * 44100);
  const std::uint32_t bytes = frames * 4;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(2);
  u32(44100);
  u32(44100 * 4);
  u16(4);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const std::int16_t s = static_cast<std::int16_t>((i % 100) * 20);
    u16(static_cast<std::uint16_t>(s));
    u16(static_cast<std::uint16_t>(s));
  }
}

class MixerOpeningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    dir = fs::temp_directory_path() / ("kuzaro-mixer-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    shortClip = {"Sounds/short", (dir / "short.wav").string(), 0.2f};
    longClip = {"Sounds/long", (dir / "long.wav").string(), 3.f};
    otherLong = {"Sounds/other", (dir / "other.wav").string(), 3.f};
    WriteWav(shortClip.file, 0.2);
    WriteWav(longClip.file, 3);
    WriteWav(otherLong.file, 3);
  }
  void TearDown() override {
    if (mixer) mixer->Close();
    MainThread::Drain();
    unsetenv("SDL_AUDIODRIVER");
    fs::remove_all(dir);
  }
  fs::path dir;
  AudioClip shortClip, longClip, otherLong;
  std::shared_ptr<sdl::MixerAudioBackend> mixer;
};

}  // namespace

TEST_F(MixerOpeningTest, LongClipsAreStreamedOneAtATimeAndTheRestDecoded) {
  ASSERT_GE(static_cast<long>(fs::file_size(longClip.file)), sdl::MixerAudioBackend::kStreamFromBytes);
  ASSERT_LT(static_cast<long>(fs::file_size(shortClip.file)), sdl::MixerAudioBackend::kStreamFromBytes);
  std::string why;
  mixer = sdl::MixerAudioBackend::Open(&why);
  ASSERT_TRUE(mixer) << why;
  const int music = mixer->Play(longClip, true, 0.8f);
  const int effect = mixer->Play(shortClip, true, 1.f);
  const int second = mixer->Play(otherLong, true, 1.f);  // the stream is taken: decoded instead
  ASSERT_NE(music, 0);
  ASSERT_NE(effect, 0);
  ASSERT_NE(second, 0);
  EXPECT_TRUE(mixer->IsStreamed(music));
  EXPECT_FALSE(mixer->IsStreamed(effect));
  EXPECT_FALSE(mixer->IsStreamed(second));
  for (int v : {music, effect, second}) EXPECT_TRUE(mixer->IsPlaying(v)) << v;
  // The stream holds and goes on like a channel.
  mixer->SetPaused(music, true);
  EXPECT_TRUE(mixer->IsPaused(music));
  EXPECT_TRUE(mixer->IsPlaying(music));
  mixer->SetPaused(music, false);
  EXPECT_FALSE(mixer->IsPaused(music));
  // Stopping the streamed voice leaves the others, and the next long clip gets the stream.
  mixer->Stop(music);
  EXPECT_FALSE(mixer->IsPlaying(music));
  EXPECT_TRUE(mixer->IsPlaying(effect));
  EXPECT_TRUE(mixer->IsPlaying(second));
  const int next = mixer->Play(longClip, true, 1.f);
  EXPECT_TRUE(mixer->IsStreamed(next));
  // A voice that was stopped says nothing about the one that took its place.
  mixer->Stop(music);
  EXPECT_TRUE(mixer->IsPlaying(next));
}

TEST_F(MixerOpeningTest, VoicesAskedForWhileTheDeviceOpensStartWhenItIsOpenAsTheyWereLeft) {
  std::string outcome = "(none)";
  mixer = sdl::MixerAudioBackend::OpenInBackground([&](const std::string& error) { outcome = error; });
  ASSERT_TRUE(mixer);
  // Whether or not the device is open yet, a voice is given at once and counts as playing.
  const int music = mixer->Play(longClip, true, 1.f);
  const int held = mixer->Play(shortClip, true, 1.f);
  const int stopped = mixer->Play(shortClip, true, 1.f);
  ASSERT_NE(music, 0);
  ASSERT_NE(held, 0);
  mixer->SetPaused(held, true);
  mixer->SetVolume(music, 0.25f);
  mixer->Stop(stopped);
  EXPECT_TRUE(mixer->IsPlaying(music));
  EXPECT_TRUE(mixer->IsPlaying(held));
  EXPECT_TRUE(mixer->WaitUntilSettled());
  EXPECT_TRUE(mixer->IsStreamed(music));
  EXPECT_TRUE(mixer->IsPlaying(music));
  EXPECT_TRUE(mixer->IsPlaying(held));
  EXPECT_TRUE(mixer->IsPaused(held)) << "held before the device was open, held after";
  EXPECT_FALSE(mixer->IsPlaying(stopped));
  // The main thread hears of it through its queue.
  MainThread::Drain();
  EXPECT_EQ(outcome, "");
}

TEST_F(MixerOpeningTest, WithoutADeviceTheVoicesLastTheirClipsInSilence) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string outcome = "(none)";
  mixer = sdl::MixerAudioBackend::OpenInBackground([&](const std::string& error) { outcome = error; });
  const int effect = mixer->Play(shortClip, false, 1.f);
  const int loop = mixer->Play(longClip, true, 1.f);
  ASSERT_NE(effect, 0);
  EXPECT_FALSE(mixer->WaitUntilSettled());
  MainThread::Drain();
  EXPECT_NE(outcome, "");
  EXPECT_NE(outcome, "(none)");
  EXPECT_TRUE(mixer->IsPlaying(effect));
  mixer->Tick(0.1f);
  EXPECT_TRUE(mixer->IsPlaying(effect));
  mixer->Tick(0.15f);
  EXPECT_FALSE(mixer->IsPlaying(effect)) << "a 0.2 s clip is over after 0.25 s";
  EXPECT_TRUE(mixer->IsPlaying(loop));
  // Voices asked for later go the same way.
  const int late = mixer->Play(shortClip, false, 1.f);
  EXPECT_TRUE(mixer->IsPlaying(late));
}

TEST_F(MixerOpeningTest, AbandoningTheDeviceSilencesItAndTheProcessEndsCleanly) {
  EXPECT_EXIT(
      {
        std::string why;
        auto m = sdl::MixerAudioBackend::Open(&why);
        if (!m) std::exit(3);
        const int v = m->Play(longClip, true, 1.f);
        m->Play(shortClip, true, 1.f);
        m->Abandon();
        if (m->IsPlaying(v) || m->Play(shortClip, false, 1.f) != 0) std::exit(4);
        // The end of the process with the device still open and its thread running.
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(MixerOpeningTest, WithoutItsLibraryTheOpeningFailsNamingItAndTheVoicesLastTheirClipsInSilence) {
  struct Case {
    std::string library;
    std::string why;
  };
  // A library that is not there at all, and one that is there but is not SDL_mixer.
  const std::vector<Case> cases = {
      {"libkuzaro-no-such-mixer.so.0", "libkuzaro-no-such-mixer.so.0: cannot open shared object file"},
      {"libunibreak.so.1", "no function Mix_"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(sdl::MixerAudioBackend::Open(&why, c.library)) << c.library;
    EXPECT_EQ(why.rfind("Cannot load " + c.library + ": ", 0), 0u) << why;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_EQ(sdl::MixerAudioBackend::Decoders(c.library), std::vector<std::string>{}) << c.library;

    std::string outcome = "(none)";
    auto silent = sdl::MixerAudioBackend::OpenInBackground([&](const std::string& error) { outcome = error; },
                                                           c.library);
    const int effect = silent->Play(shortClip, false, 1.f);
    ASSERT_NE(effect, 0);
    EXPECT_FALSE(silent->WaitUntilSettled());
    MainThread::Drain();
    EXPECT_EQ(outcome, why) << "the window logs this as the one line about the missing sound";
    silent->Tick(0.1f);
    EXPECT_TRUE(silent->IsPlaying(effect));
    silent->Tick(0.15f);
    EXPECT_FALSE(silent->IsPlaying(effect)) << "a 0.2 s clip is over after 0.25 s";
    silent->Close();
  }
  // The real library still opens afterwards.
  std::string why;
  mixer = sdl::MixerAudioBackend::Open(&why);
  ASSERT_TRUE(mixer) << why;
  EXPECT_NE(mixer->Play(shortClip, false, 1.f), 0);
}
