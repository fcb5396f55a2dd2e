#include "platform/backends/sdl/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/audio/Audio.h"
#include "platform/backends/sdl/FrameClock.h"
#include "platform/backends/sdl/MixerAudio.h"
#include "platform/backends/common/Pictures.h"
#include "platform/backends/sdl/Renderer.h"
#include "platform/device/JavaBridge.h"
#include "platform/backends/sdl/WindowLifecycle.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonText.h"
#include "platform/core/MainThread.h"
#include "platform/core/Scene.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/log/Trace.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/PointerEvents.h"

extern char** environ;

namespace kz::sdl {

// All or nothing: one bad value throws and the whole text is dropped for the defaults, while an
// absent key just keeps its default. `where` only names the source in the warning.
WindowState ParseWindowState(const std::string& text, const std::string& where) {
  WindowState s;
  try {
    auto j = JsonText::Parse(text);
    if (!j.is_object()) throw std::runtime_error("not an object");
    // A whole number within [lo, hi]; anything else (a fraction, 1e10, text) is refused.
    auto number = [&](const char* name, int lo, int hi, int& out) {
      auto it = j.find(name);
      if (it == j.end()) return;
      // The unsigned test comes first because a huge value would wrap in the signed read:
      // 18446744073709551615 would become -1 and pass as an x.
      const bool ok = it->is_number_integer() && !(it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(hi)) &&
                      it->get<std::int64_t>() >= lo && it->get<std::int64_t>() <= hi;
      if (!ok) throw std::runtime_error(std::string("\"") + name + "\" is " + it->dump());
      out = it->get<int>();
    };
    auto flag = [&](const char* name, bool& out) {
      auto it = j.find(name);
      if (it == j.end()) return;
      if (!it->is_boolean()) throw std::runtime_error(std::string("\"") + name + "\" is " + it->dump());
      out = it->get<bool>();
    };
    // With these bounds later int sums cannot overflow: x plus width is at most 1048576 + 32768.
    constexpr int kFar = 1 << 20, kLargest = 1 << 15;
    number("x", -kFar, kFar, s.x);
    number("y", -kFar, kFar, s.y);
    number("width", 0, kLargest, s.w);
    number("height", 0, kLargest, s.h);
    flag("fullscreen", s.fullscreen);
    flag("mute", s.mute);
    // With a zero width or height OpenWindow ignores the saved position, size and fullscreen flag,
    // but mute still applies.
    s.known = s.w > 0 && s.h > 0;
  } catch (const std::exception& e) {
    Debug::LogWarning("Ignoring " + where + ": " + e.what());
    return {};
  }
  return s;
}

// A variable that is set but empty counts as unset; without either one the path is relative to the
// working directory.
std::string WindowStatePath() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = std::string(home) + "/.config";
  else base = ".";
  return base + "/kuzaro/window.json";
}

// True means only that xdg-open was started; its own result is never reported back.
bool OpenLinkOnDesktop(const std::string& url) {
  auto colon = url.find(':');
  std::string scheme = colon == std::string::npos ? "" : url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
  if (!clean || (scheme != "http" && scheme != "https" && scheme != "mailto")) {
    Debug::LogWarning("OpenURL: not opening a link of this kind: " + url);
    return false;
  }
  // argv, never a shell: the link is one argument whatever it contains.
  std::string prog = "xdg-open";
  char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp searches PATH and returns an error number rather than setting errno, so anything
  // but 0 is a failure.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Debug::LogWarning("OpenURL: xdg-open cannot be started");
    return false;
  }
  // Someone must wait for the child or it stays a zombie until this process ends. A detached
  // thread does so without stalling the game; pid is captured by value because this function
  // returns first.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

namespace {

std::string StateText(const WindowState& s) {
  nlohmann::json j{{"x", s.x}, {"y", s.y}, {"width", s.w}, {"height", s.h}, {"fullscreen", s.fullscreen},
                   {"mute", s.mute}};
  return j.dump(1) + "\n";
}

std::string gSavedState;  // what window.json holds, so an unchanged state is not written again

WindowState LoadState() {
  std::string text;
  if (!AtomicFile::Read(WindowStatePath(), text)) return {};
  WindowState s = ParseWindowState(text, WindowStatePath());
  if (s.known) gSavedState = StateText(s);
  return s;
}

// A comfort file: written atomically but not synced to the disk, which would hold up the exit.
void SaveState(const WindowState& s) {
  std::string text = StateText(s);
  if (text == gSavedState) return;
  if (AtomicFile::Write(WindowStatePath(), text, false, false)) gSavedState = std::move(text);
}

// Asks for at least 64 x 64 pixels on a single display. A window at x 1900 on a lone display 1920
// wide shows only 20 columns, so it does not count.
bool OnSomeDisplay(int x, int y, int w, int h) {
  SDL_Rect win{x, y, w, h};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect b, out;
    if (SDL_GetDisplayBounds(i, &b) == 0 && SDL_IntersectRect(&win, &b, &out) && out.w >= 64 && out.h >= 64) return true;
  }
  return false;
}

std::string ScreenshotPath() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string dir = Application::persistentDataPath();
  std::string path = dir + "/kuzaro-" + stamp + ".png";
  // The stamp has one-second resolution, so a second picture within the same second gets "-2", the
  // next "-3".
  for (int n = 2; std::filesystem::exists(path); ++n) path = dir + "/kuzaro-" + stamp + "-" + std::to_string(n) + ".png";
  return path;
}

// Every platform notification shows in the trace as "app pause true" and so on, so the order
// the game heard them in can be checked.
void Deliver(WindowLifecycle::Note note, bool value) {
  // The trace line goes out before the engine call, so whatever the game traces in reply follows
  // it.
  const char* v = value ? "true" : "false";
  if (note == WindowLifecycle::Note::Pause) {
    Trace::Emit("app", std::string("pause ") + v);
    Engine::SendApplicationPause(value);
  } else {
    Trace::Emit("app", std::string("focus ") + v);
    Engine::SendApplicationFocus(value);
  }
}

class Front {
 public:
  explicit Front(const WindowOptions& o) : options_(o) {}
  ~Front() { Shutdown(); }

  int Run() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the software path, not Mesa's GL
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      Debug::LogError(std::string("Cannot open a window: ") + SDL_GetError());
      return 1;
    }
    sdlUp_ = true;
    std::string font = options_.fontPath.empty() ? DefaultFontPath() : options_.fontPath, why;
    if (!CheckFont(font, why)) {
      Debug::LogError("Cannot start: " + why);
      return 1;
    }
    if (!OpenWindow()) return 1;
    drawer_ = std::make_unique<Renderer>(renderer_, font);
    InstallNativeHooks();

    // The sound device opens beside the first frames (probing for one can take 100 ms); what
    // plays meanwhile starts when it is open, and without one the game goes on silent.
    mixer_ = MixerAudioBackend::OpenInBackground([](const std::string& error) {
      if (!error.empty()) Debug::LogWarning("No sound: " + error);
    });
    Audio::SetBackend(mixer_);
    Audio::SetMasterMute(state_.mute);
    Application::SetUrlOpener([](const std::string& url) { OpenLinkOnDesktop(url); });

    std::string first = Application::assetsPath() + "/Scenes/" + options_.firstScene + ".json";
    if (!std::filesystem::exists(first))
      Debug::LogError("The first scene \"" + options_.firstScene + "\" is missing (" + first + "); the window stays empty");
    SceneManager::LoadSceneAsync(options_.firstScene);

    renderSystem_ = Engine::AddSystem(FramePhase::Render, [this] { Draw(); });
    // Work posted from another thread (an HTTP reply, a finished save) wakes a sleeping loop.
    wakeEvent_ = SDL_RegisterEvents(1);
    if (wakeEvent_ != Uint32(-1))
      MainThread::SetWakeHook([type = wakeEvent_] {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
      });
    Loop();
    return 0;
  }

 private:
  bool OpenWindow() {
    state_ = LoadState();
    // An explicit option wins even when it is false; the saved flag counts only if the saved state
    // is known.
    bool fullscreen = options_.fullscreen.value_or(state_.known && state_.fullscreen);
    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    float aspect = float(std::max(1, Screen::width())) / float(std::max(1, Screen::height()));
    int w, h, x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (state_.known && !options_.screenGiven) {
      w = state_.w;
      h = state_.h;
    } else {
      // On a usable 1280 x 1024, a 640 x 1136 screen gives h 870 and w 490. A 1136 x 640 screen
      // would give w 1544, over the limit of 1152, so it becomes 1152 x 649.
      h = int(usable.h * 0.85f);
      w = int(h * aspect);
      if (w > usable.w * 0.9f) {
        w = int(usable.w * 0.9f);
        h = int(w / aspect);
      }
    }
    // A size remembered from a larger display must still fit this one.
    if (h > usable.h) {
      // The width is scaled first because it needs the old height: 600 x 1200 on a usable height
      // of 1000 becomes 500 x 1000.
      w = int(w * float(usable.h) / float(h));
      h = usable.h;
    }
    if (w > usable.w) {
      h = int(h * float(usable.w) / float(w));
      w = usable.w;
    }
    w = std::max(w, 160);
    h = std::max(h, 160);
    if (state_.known && OnSomeDisplay(state_.x, state_.y, w, h)) {
      // Where it was, moved just enough to lie wholly on the display.
      x = std::clamp(state_.x, usable.x, std::max(usable.x, usable.x + usable.w - w));
      y = std::clamp(state_.y, usable.y, std::max(usable.y, usable.y + usable.h - h));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow("Kuzaro", x, y, w, h, flags);
    if (!window_) {
      Debug::LogError(std::string("Cannot open a window: ") + SDL_GetError());
      return false;
    }
    SDL_SetWindowMinimumSize(window_, 160, 160);
    // No vsync is requested, so Loop has to pace the frames itself.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      Debug::LogError(std::string("Cannot draw into the window: ") + SDL_GetError());
      return false;
    }
    state_.known = true;
    state_.fullscreen = fullscreen;
    // RememberGeometry skips a fullscreen window, so the windowed size is stored by hand there and
    // the loaded position stays as it was.
    if (!fullscreen) RememberGeometry();
    else {
      state_.w = w;
      state_.h = h;
    }
    return true;
  }

  // The icon is optional: each failure just leaves the window without one.
  void SetIcon() {
    std::string icon = Application::assetsPath() + "/icons/kuzaro.svg";
    if (!std::filesystem::exists(icon)) return;
    SDL_RWops* rw = SDL_RWFromFile(icon.c_str(), "rb");
    if (!rw) return;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 128, 128);
    // The SVG loader does not close the stream, so it is closed here whether or not loading
    // worked.
    SDL_RWclose(rw);
    if (!s) return;
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
  }

  // Leaves state_ alone while the window is fullscreen, maximised or minimised, so the last
  // ordinary geometry survives to be saved.
  void RememberGeometry() {
    Uint32 f = SDL_GetWindowFlags(window_);
    if (f & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    // The frame's corner, not the client area's: that is what a window manager places a new
    // window by, so the window comes back where it was instead of a title bar lower each run.
    int x = 0, y = 0, top = 0, left = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    // A client area at y 130 under a 30-pixel title bar is stored as y 100.
    state_.x = x - left;
    state_.y = y - top;
    SDL_GetWindowSize(window_, &state_.w, &state_.h);
  }

  // Seconds from an arbitrary start; only differences mean anything.
  double Now() const { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

  // Frames run while something moves; when nothing does, the loop sleeps until an event (input,
  // the window, work posted from another thread) or the next due timer, and draws nothing.
  void Loop() {
    FrameClock clock(Now());
    while (true) {
      PollEvents();
      if (lifecycle_.Update(Now()) && mixer_) mixer_->SetSuspended(lifecycle_.background());
      if (closing_ || Application::quitRequested()) break;
      if (lifecycle_.background()) {
        // Like a phone app in the background: no frames until it comes back.
        SDL_WaitEventTimeout(nullptr, 100);
        clock.Step(Now());  // the time away is not played
        continue;
      }
      const double frameStart = Now();
      Engine::Tick(clock.Step(frameStart));
      if (screenshotWanted_) SaveScreenshot();
      SDL_RenderPresent(renderer_);
      // Rasterising the icon is a millisecond the first frame need not wait for.
      if (!iconSet_) SetIcon();
      iconSet_ = true;
      if (closing_ || Application::quitRequested()) continue;
      const double now = Now();
      const double idle = std::min(Engine::IdleSeconds(), (now - frameStart) + lifecycle_.SecondsUntilDue(now));
      const FrameClock::Plan plan = clock.Next(frameStart, now, idle, 1.0 / RefreshRate());
      if (plan.sleep) SDL_WaitEventTimeout(nullptr, plan.Milliseconds());
      else if (plan.seconds > 0) SDL_Delay(Uint32(plan.seconds * 1000));
    }
    // A phone tells the game it is quitting, then the game ends.
    Trace::Emit("app", "quit");
    Engine::SendApplicationQuit();
    RememberGeometry();
    SaveState(state_);
  }

  // Asked every frame because the window can move to another display. 144 stays 144, 360 is capped
  // to 240, and an unknown rate or one under 30 gives 60.
  int RefreshRate() {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 30)
      return std::min(mode.refresh_rate, 240);
    return 60;
  }

  void Draw() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (ow > 0 && oh > 0) drawer_->DrawScreen(ow, oh);
  }

  // Window points -> output pixels -> simulated screen pixels.
  Vector2 ToScreen(float wx, float wy) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // The two sizes differ on a high-DPI display: with an 800 x 600 window and a 1600 x 1200
    // output, point (100, 50) is pixel (200, 100). A point in the border around the fitted screen
    // maps outside the simulated screen.
    Vector2 out{wx * float(ow) / float(std::max(1, ww)), wy * float(oh) / float(std::max(1, wh))};
    return FitScreen(ow, oh).ToScreen(out);
  }

  void PollEvents() {
    SDL_Event e;
    bool moved = false;
    Vector2 movePos;
    auto flushMove = [&] {
      if (moved) EventSystem::PointerMove(movePos);
      moved = false;
    };
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: closing_ = true; break;
        case SDL_WINDOWEVENT: WindowEvent(e.window); break;
        case SDL_KEYDOWN: Key(e.key); break;
        case SDL_KEYUP: GameKey(e.key, false); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          flushMove();
          if (e.type == SDL_MOUSEBUTTONDOWN) {
            mouseDown_ = true;
            EventSystem::PointerDown(ToScreen(float(e.button.x), float(e.button.y)));
          } else if (mouseDown_) {
            mouseDown_ = false;
            EventSystem::PointerUp(ToScreen(float(e.button.x), float(e.button.y)));
          }
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
          moved = true;
          movePos = ToScreen(float(e.motion.x), float(e.motion.y));
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: Finger(e.tfinger, flushMove); break;
        default: break;
      }
    }
    flushMove();
  }

  template <class F>
  void Finger(const SDL_TouchFingerEvent& f, F& flushMove) {
    // One finger is the pointer; others are ignored, as the game expects a single touch.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // SDL gives touch positions as fractions of the window, so they are first turned into window
    // points.
    Vector2 p = ToScreen(f.x * float(ww), f.y * float(wh));
    flushMove();
    // A new finger is taken only while no other finger and no mouse button is down. After that
    // only events with the same id count until it lifts.
    if (f.type == SDL_FINGERDOWN && !finger_ && !mouseDown_) {
      finger_ = true;
      fingerId_ = f.fingerId;
      EventSystem::PointerDown(p);
    } else if (finger_ && f.fingerId == fingerId_) {
      if (f.type == SDL_FINGERMOTION) EventSystem::PointerMove(p);
      else if (f.type == SDL_FINGERUP) {
        finger_ = false;
        EventSystem::PointerUp(p);
      }
    }
  }

  void WindowEvent(const SDL_WindowEvent& w) {
    double now = Now();
    switch (w.event) {
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN: lifecycle_.Minimised(true); break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_MAXIMIZED: lifecycle_.Minimised(false); break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: lifecycle_.Focus(true, now); break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        // Its release goes to the window that took the focus.
        kz::Keyboard::KeyUp(kz::Key::Space);
        lifecycle_.Focus(false, now);
        break;
      case SDL_WINDOWEVENT_MOVED:
      case SDL_WINDOWEVENT_SIZE_CHANGED: RememberGeometry(); break;
      case SDL_WINDOWEVENT_CLOSE: closing_ = true; break;
      default: break;
    }
  }

  void Key(const SDL_KeyboardEvent& k) {
    if (k.repeat) return;
    SDL_Keycode key = k.keysym.sym;
    Uint16 mod = k.keysym.mod;
    bool alt = mod & KMOD_ALT;
    if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt)) {
      ToggleFullscreen();
    } else if (key == SDLK_m && !(mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
      bool mute = !Audio::masterMute();
      Audio::SetMasterMute(mute);
      state_.mute = mute;
      SaveState(state_);
      Debug::Log(mute ? "Sound muted (M to unmute)" : "Sound on");
    } else if (key == SDLK_F12) {
      screenshotWanted_ = true;
    } else {
      GameKey(k, true);
    }
  }

  // Keys that stand in for taps on the game's own controls (Keyboard.h); with Ctrl, Alt or the
  // desktop's key held they belong to the desktop.
  static std::optional<kz::Key> GameKeyFor(const SDL_Keysym& s) {
    if (s.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return std::nullopt;
    switch (s.sym) {
      case SDLK_LEFT: case SDLK_a: return kz::Key::Left;
      case SDLK_RIGHT: case SDLK_d: return kz::Key::Right;
      case SDLK_ESCAPE: return kz::Key::Escape;
      case SDLK_RETURN: case SDLK_KP_ENTER: return kz::Key::Enter;
      case SDLK_SPACE: return kz::Key::Space;
      default: return std::nullopt;
    }
  }

  void GameKey(const SDL_KeyboardEvent& k, bool down) {
    if (k.repeat) return;
    // A release always counts (Space let go while Ctrl is held must not stay held).
    std::optional<kz::Key> key = GameKeyFor(k.keysym);
    if (!key && !down && (k.keysym.sym == SDLK_SPACE)) key = kz::Key::Space;
    if (!key) return;
    if (down) kz::Keyboard::KeyDown(*key);
    else kz::Keyboard::KeyUp(*key);
  }

  void ToggleFullscreen() {
    // The desktop fullscreen flag contains the SDL_WINDOW_FULLSCREEN bit, so this test covers both
    // kinds.
    bool fs = !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
    // Has to happen before the switch, as RememberGeometry does nothing once the window is
    // fullscreen.
    if (fs) RememberGeometry();
    if (SDL_SetWindowFullscreen(window_, fs ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      Debug::LogWarning(std::string("Fullscreen: ") + SDL_GetError());
      return;
    }
    state_.fullscreen = fs;
    SaveState(state_);
  }

  void SaveScreenshot() {
    // Cleared first, so a failed attempt is not repeated every frame.
    screenshotWanted_ = false;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    std::string path = ScreenshotPath();
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
        IMG_SavePNG(s, path.c_str()) == 0)
      Debug::Log("Screenshot saved to " + path);
    else
      Debug::LogError("Screenshot failed: " + std::string(SDL_GetError()));
    SDL_FreeSurface(s);
  }

  // What the share sheet and the clipboard need from a real window.
  void InstallNativeHooks() {
    DesktopNative::SetClipboardWriter([](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
    DesktopNative::SetPictureEncoder(pictures::EncodeFileToJpeg);
    // The lambda holds `this` and reads renderer_, so it may not outlive this object; Shutdown
    // clears it.
    DesktopNative::SetScreenCapturer([this](const std::string& jpegPath) {
      int ow = 0, oh = 0;
      if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) return false;
      // Starting from size_t makes the whole product 64-bit on a 64-bit platform instead of an int
      // that could overflow.
      std::vector<uint8_t> rgba(size_t(ow) * oh * 4);
      if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), ow * 4) != 0) return false;
      return pictures::SaveRgbaJpeg(rgba.data(), ow, oh, jpegPath);
    });
  }

  void Shutdown() {
    MainThread::SetWakeHook(nullptr);
    DesktopNative::SetClipboardWriter(nullptr);
    DesktopNative::SetScreenCapturer(nullptr);
    DesktopNative::SetPictureEncoder(nullptr);
    if (renderSystem_) Engine::RemoveSystem(renderSystem_);
    renderSystem_ = 0;
    if (window_) SDL_HideWindow(window_);
    // The scenes go while the sound device still exists: their sources stop on it.
    Engine::Reset();
    Application::SetUrlOpener(nullptr);
    if (options_.processEnds) {
      Audio::SetBackend(nullptr);
      SaveStore::Flush();
      if (mixer_) mixer_->Abandon();  // halted, unfed; closed by the process's end
      (void)drawer_.release();  // its fonts and pictures too
      return;
    }
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    Audio::SetBackend(nullptr);
    if (mixer_) mixer_->Close();  // waits for the device to drain (~50 ms)
    mixer_.reset();
    if (sdlUp_) SDL_Quit();
    sdlUp_ = false;
  }

  WindowOptions options_;
  WindowState state_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Renderer> drawer_;
  std::shared_ptr<MixerAudioBackend> mixer_;
  WindowLifecycle lifecycle_{Deliver};
  int renderSystem_ = 0;
  Uint32 wakeEvent_ = Uint32(-1);
  bool sdlUp_ = false;
  bool iconSet_ = false;
  bool closing_ = false;
  bool screenshotWanted_ = false;
  bool mouseDown_ = false;
  bool finger_ = false;
  SDL_FingerID fingerId_ = 0;
};

}  // namespace

// Blocks until the window is closed. Front is destroyed on return, so the window and SDL are gone
// when the caller gets the exit status.
int RunWindow(const WindowOptions& options) {
  Front front(options);
  return front.Run();
}

}  // namespace kz::sdl
