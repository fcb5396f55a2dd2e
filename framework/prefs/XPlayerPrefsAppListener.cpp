/*
 * Ties the settings store to the application's life cycle: it loads the store on start and saves
 * it on quit or on going to the background.
 */
#include "framework/prefs/XPlayerPrefsAppListener.h"

#include "framework/prefs/XPlayerPrefs.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"

namespace {
const char* Flag(bool b) { return b ? "True" : "False"; }
}  // namespace

KZ_REGISTER(XPlayerPrefsAppListener, kz::Component, t) {
  t.Op("NormalSave", &XPlayerPrefsAppListener::NormalSave);
}

void XPlayerPrefsAppListener::Init() { XPlayerPrefs::Init(); }

void XPlayerPrefsAppListener::NormalSave() { XPlayerPrefs::Save(); }

void XPlayerPrefsAppListener::Start() {
  // An object under a parent is left to that parent's lifetime.
  if (!gameObject()->parent()) kz::DontDestroyOnLoad(gameObject());
  XPlayerPrefs::Init();
}

void XPlayerPrefsAppListener::OnApplicationQuit() { XPlayerPrefs::Save(); }

void XPlayerPrefsAppListener::OnApplicationPause(bool paused) {
  isPause = paused;
  kz::Debug::Log(std::string("[OnApplicationPause]isPause ") + Flag(isPause) + " isFocus " + Flag(isFocus));
}

void XPlayerPrefsAppListener::OnApplicationFocus(bool focused) {
  isFocus = focused;
  kz::Debug::Log(std::string("[OnApplicationFocus]isPause ") + Flag(isPause) + " isFocus " + Flag(isFocus));
  // Pausing alone doesn't save. The pause must already be recorded when the focus goes, since this
  // test runs only on focus changes.
  if (isPause && !isFocus) NormalSave();
}
