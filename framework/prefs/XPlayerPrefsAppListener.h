#pragma once
// Saves the settings store when the application quits and when it goes to the background
// (paused, then focus lost). Created by the store's first use on an object of its own.
#include "framework/core/SingletonMono.h"

class XPlayerPrefsAppListener : public SingletonMono<XPlayerPrefsAppListener> {
 public:
  bool isPause = false;
  bool isFocus = false;

  void Init();
  // Does nothing; reaching it through Instance() creates the listener.
  void HookListener() {}
  void NormalSave();

  void Start() override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  // XPlayerPrefsAppListener::Instance()->HookListener().
  static void EnsureListener() { Instance()->HookListener(); }
};
