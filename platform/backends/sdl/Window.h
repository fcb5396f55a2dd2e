#pragma once
// The desktop front end: one resizable window showing the simulated phone screen (kz::Screen)
// scaled to fit, real-time frames at the display's rate, mouse and touch as the pointer, the
// mixer as the sound, and the window's life turned into a phone's pause/focus/quit order.
// Keys: F11 or Alt+Enter fullscreen, M mute (remembered), F12 screenshot into the data folder;
// Left/Right (A/D), Escape, Enter and Space go to the game (platform/ui/Keyboard.h).
#include <optional>
#include <string>

namespace kz::sdl {

struct WindowOptions {
  std::optional<bool> fullscreen;  // --fullscreen / --windowed; unset: as the last run left it
  bool screenGiven = false;        // --screen was given: the window takes that screen's shape
  std::string fontPath;            // empty: DefaultFontPath()
  std::string firstScene = "Bootstrap";
  // The process ends right after RunWindow: the window, the renderer, the picture and font
  // caches and the sound device are left to the process's end (which takes them back faster
  // than tearing them down); only the scenes are unloaded and the progress written first.
  bool processEnds = false;
};

// Runs until the window closes or the game quits; returns the process's exit code.
int RunWindow(const WindowOptions& options);

// Where the window remembers its place: $XDG_CONFIG_HOME/kuzaro/window.json (else ~/.config/...).
std::string WindowStatePath();

// What the window remembers. `known` when a size was read.
struct WindowState {
  bool known = false;
  int x = 0, y = 0, w = 0, h = 0;
  bool fullscreen = false;
  bool mute = false;
};
// Reads window.json's text (`where` names it in the log). A value out of range or of the wrong
// kind makes the whole file ignored (logged): the window then opens as on a first start.
WindowState ParseWindowState(const std::string& text, const std::string& where);

// Hands a link to the desktop (xdg-open, no shell). Only http, https and mailto; others are
// refused with a log line. Returns whether it was handed over.
bool OpenLinkOnDesktop(const std::string& url);

}  // namespace kz::sdl
