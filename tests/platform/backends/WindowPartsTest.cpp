// The window front end's parts that need no display: the phone's order of notifications, the
// fit of the simulated screen into a window, links handed to the desktop, the mixer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/backends/sdl/MixerAudio.h"
#include "platform/backends/sdl/Renderer.h"
#include "platform/backends/sdl/Window.h"
#include "platform/backends/sdl/WindowLifecycle.h"
#include "platform/device/Application.h"

using namespace kz;
using kz::sdl::WindowLifecycle;

namespace {

// Drives the window front end's parts directly, with no window on screen. The lifecycle tests feed
// in focus and minimise reports with made-up times in seconds, call Update as a frame would, and
// compare the notifications heard through the callback. The screen fit, link filter and window
// state are checked as plain functions, and the mixer plays into SDL's dummy device. Screen size
// and environment variables are shared by the whole process, so tests that change them reset them
// afterwards.
class WindowLifecycleTest : public ::testing::Test {
 protected:
  std::vector<std::string> heard;
  // The callback writes into `heard`, which is declared first and so is built before this object
  // and destroyed after it.
  WindowLifecycle life{[this](WindowLifecycle::Note n, bool v) {
    heard.push_back(std::string(n == WindowLifecycle::Note::Pause ? "pause " : "focus ") + (v ? "true" : "false"));
  }};
  using Seq = std::vector<std::string>;
  // Brings the window to the focused foreground and forgets the notifications that gave, so a test
  // sees only what its own steps cause.
  void Start() {
    life.Focus(true, 0);
    life.Update(0);
    heard.clear();
  }
};

TEST_F(WindowLifecycleTest, GoingDownIsPauseThenFocusLostWhateverOrderTheWindowManagerUses) {
  for (bool focusFirst : {true, false}) {
    heard.clear();
    // A new object for each order, since the state left by the first pass would change the second.
    WindowLifecycle l([this](WindowLifecycle::Note n, bool v) {
      heard.push_back(std::string(n == WindowLifecycle::Note::Pause ? "pause " : "focus ") + (v ? "true" : "false"));
    });
    l.Focus(true, 0);
    l.Update(0);
    if (focusFirst) {
      l.Focus(false, 1.0);
      // Only 0.01 s after the loss, so the focus report must still be held back. If it were passed
      // on here, "focus false" would come before "pause true".
      l.Update(1.01);  // a frame between the two reports
      l.Minimised(true);
    } else {
      l.Minimised(true);
      l.Focus(false, 1.0);
    }
    EXPECT_TRUE(l.Update(1.02));
    EXPECT_TRUE(l.background());
    EXPECT_EQ(heard, (Seq{"focus true", "pause true", "focus false"})) << (focusFirst ? "focus lost first" : "minimised first");
  }
}

TEST_F(WindowLifecycleTest, ComingBackIsFocusThenUnpause) {
  Start();
  life.Minimised(true);
  life.Focus(false, 1);
  life.Update(1);
  heard.clear();
  life.Minimised(false);  // restored; the focus report may come a little later
  // No focus report has come yet, but being restored is enough to leave the background.
  EXPECT_TRUE(life.Update(5));
  EXPECT_FALSE(life.background());
  life.Focus(true, 5.1);
  life.Update(5.1);
  // The focus report at 5.1 must not add a second "focus true".
  EXPECT_EQ(heard, (Seq{"focus true", "pause false"}));
}

TEST_F(WindowLifecycleTest, PlainFocusLossIsPassedOnOnceItLasts) {
  Start();
  life.Focus(false, 1.0);
  life.Update(1.1);
  EXPECT_TRUE(heard.empty()) << "not yet: a minimise may still follow";
  // Exactly kFocusSettle after the loss already counts as lasting.
  life.Update(1.0 + WindowLifecycle::kFocusSettle);
  EXPECT_EQ(heard, (Seq{"focus false"}));
  // Gaining focus is passed on without any settling time.
  life.Focus(true, 2.0);
  life.Update(2.0);
  EXPECT_EQ(heard, (Seq{"focus false", "focus true"}));
  EXPECT_FALSE(life.background());
}

TEST_F(WindowLifecycleTest, AFocusFlickerSaysNothing) {
  Start();
  life.Focus(false, 1.0);
  life.Update(1.05);
  life.Focus(true, 1.1);
  // Long after the settling time, so the loss at 1.0 was dropped and not merely put off.
  life.Update(1.5);
  EXPECT_TRUE(heard.empty());
}

TEST(ScreenFitTest, SimulatedScreenIsCentredAndScaledUniformly) {
  struct Case {
    int screenW, screenH, outW, outH;
    float offX, offY, scale;
  } cases[] = {
      {640, 1136, 640, 1136, 0, 0, 1},
      {640, 1136, 320, 568, 0, 0, 0.5f},
      {640, 1136, 1280, 1136, 320, 0, 1},           // a wide window: bars left and right
      {1080, 2340, 540, 1500, 0, (1500 - 1170) / 2.f, 0.5f},  // a tall one: bars above and below
  };
  // The scale is the smaller of the two ratios of output to screen, and the space left over is
  // split evenly. For 1080 x 2340 in 540 x 1500 the ratios are 0.5 and about 0.64, so the scale is
  // 0.5, the picture is 1170 high and the offset is 165.
  for (auto& c : cases) {
    Screen::SetSize(c.screenW, c.screenH);
    auto p = sdl::FitScreen(c.outW, c.outH);
    EXPECT_FLOAT_EQ(p.offsetX, c.offX);
    EXPECT_FLOAT_EQ(p.offsetY, c.offY);
    EXPECT_FLOAT_EQ(p.scale, c.scale);
    // The way back must undo offset and scale: in the last case y is (750 - 165) / 0.5 = 1170,
    // half of 2340.
    Vector2 centre = p.ToScreen({c.outW / 2.f, c.outH / 2.f});
    EXPECT_FLOAT_EQ(centre.x, c.screenW / 2.f);
    EXPECT_FLOAT_EQ(centre.y, c.screenH / 2.f);
  }
  Screen::SetSize(640, 1136);
}

TEST(DesktopLinkTest, OnlyWebAndMailLinksLeaveTheGame) {
  // The https address with a line break in it shows that a permitted scheme alone is not enough.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "-help",
                          "https://example.com/\n--option", "", "ftp://example.com"})
    EXPECT_FALSE(sdl::OpenLinkOnDesktop(url)) << url;
}

TEST(WindowStateTest, RememberedUnderTheXdgConfigHome) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Copied at once, because setenv may invalidate the pointer from getenv. After that `old` only
  // tells whether the variable was set at all.
  std::string keep = old ? old : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg-home", 1);
  EXPECT_EQ(sdl::WindowStatePath(), "/tmp/cfg-home/kuzaro/window.json");
  if (old) setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL's dummy device mixes without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    mixer = sdl::MixerAudioBackend::Open(&why);
    ASSERT_TRUE(mixer) << why;
    clip.path = "Sounds/beep";
    clip.file = std::string(KUZARO_TEST_FIXTURES) + "/platform/runner/assets/Resources/Sounds/beep.wav";
  }
  void TearDown() override {
    // The mixer is null when Open failed in SetUp, and TearDown still runs then.
    if (mixer) mixer->Close();
    unsetenv("SDL_AUDIODRIVER");
  }
  std::shared_ptr<sdl::MixerAudioBackend> mixer;
  AudioClip clip;
};

TEST_F(MixerTest, EachVoiceHasItsOwnChannel) {
  int a = mixer->Play(clip, true, 1.f);
  int b = mixer->Play(clip, true, 0.5f);
  // 0 is what Play returns when nothing plays, so it can never stand for a voice.
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(mixer->IsPlaying(a));
  EXPECT_TRUE(mixer->IsPlaying(b));
  mixer->Stop(a);
  EXPECT_FALSE(mixer->IsPlaying(a));
  EXPECT_TRUE(mixer->IsPlaying(b)) << "stopping one voice leaves the other";
  // More voices than the first channels: none takes another's channel.
  std::vector<int> many;
  // If one of these took over a channel in use, the voice that had it would stop and fail its
  // check below.
  for (int i = 0; i < 40; ++i) many.push_back(mixer->Play(clip, true, 1.f));
  for (int v : many) EXPECT_TRUE(mixer->IsPlaying(v));
  EXPECT_TRUE(mixer->IsPlaying(b));
}

TEST_F(MixerTest, PitchZeroHoldsAndComingBackFromTheBackgroundKeepsIt) {
  int held = mixer->Play(clip, true, 1.f);
  int running = mixer->Play(clip, true, 1.f);
  mixer->SetPaused(held, true);
  EXPECT_TRUE(mixer->IsPaused(held));
  EXPECT_TRUE(mixer->IsPlaying(held)) << "held where it is, not stopped";
  // Suspending pauses every voice but must not overwrite the pause set on `held`. If both shared
  // one flag, resuming would start `held` too.
  mixer->SetSuspended(true);
  EXPECT_TRUE(mixer->IsPaused(running));
  mixer->SetSuspended(false);
  EXPECT_FALSE(mixer->IsPaused(running));
  EXPECT_TRUE(mixer->IsPaused(held)) << "the game's own pause outlasts the background";
  mixer->SetPaused(held, false);
  EXPECT_FALSE(mixer->IsPaused(held));
}

TEST_F(MixerTest, PlaysWavAndCanDecodeOgg) {
  auto d = sdl::MixerAudioBackend::Decoders();
  EXPECT_NE(std::find(d.begin(), d.end(), "WAVE"), d.end());
  EXPECT_NE(std::find(d.begin(), d.end(), "OGG"), d.end());
  AudioClip missing{"Sounds/none", "/nonexistent.wav", 0};
  // The caller gets 0 instead of a voice number.
  EXPECT_EQ(mixer->Play(missing, false, 1.f), 0) << "a missing clip plays nothing, and says so";
}

}  // namespace

TEST(WindowStateTest, OnlySensibleNumbersAreTakenFromTheFile) {
  kz::sdl::WindowState good = kz::sdl::ParseWindowState(
      R"({"x": -1920, "y": 40, "width": 540, "height": 960, "fullscreen": false, "mute": true})", "window.json");
  EXPECT_TRUE(good.known);
  // A negative position is accepted while a negative size is not, as the third bad case below
  // shows.
  EXPECT_EQ(good.x, -1920);  // a display left of the main one
  EXPECT_EQ(good.w, 540);
  EXPECT_TRUE(good.mute);
  // One bad value discards the whole state: a fraction, a string, a number out of range, a mute
  // that is not a boolean, or text that is not an object. In the mute case the position and size
  // are fine, yet the width must still come back as 0.
  for (const char* bad : {R"({"x": 0, "y": 0, "width": 1e10, "height": 960})",
                          R"({"x": 0, "y": 0, "width": 540.5, "height": 960})",
                          R"({"x": 0, "y": 0, "width": -540, "height": 960})",
                          R"({"x": 99999999999, "y": 0, "width": 540, "height": 960})",
                          R"({"x": 0, "y": 0, "width": "540", "height": 960})",
                          R"({"x": 0, "y": 0, "width": 540, "height": 960, "mute": 1})", R"([1, 2])", "{"}) {
    kz::sdl::WindowState s = kz::sdl::ParseWindowState(bad, "window.json");
    EXPECT_FALSE(s.known) << bad;
    EXPECT_EQ(s.w, 0) << bad;
    EXPECT_FALSE(s.mute) << bad;
  }
}
