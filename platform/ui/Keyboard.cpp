/*
 * Turns key events into taps on screen controls. KeyDown and KeyUp just put events in a queue;
 * ProcessKeys drains it in order, updates the held flags and, on a fresh press of a key other than
 * Space, finds the control to tap and hands its centre to the event system. Queue and flags share
 * one state object, so IsHeld changes when the queue is drained, not when the front end reports
 * the key.
 */
#include "platform/ui/Keyboard.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>

#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/log/Trace.h"
#include "platform/ui/Finger.h"
#include "platform/ui/UI.h"

namespace kz {

KZ_ENUM(Key, {{"Left", 0}, {"Right", 1}, {"Escape", 2}, {"Enter", 3}, {"Space", 4}});
KZ_REGISTER(KeyShortcut, Component, t) { t.Field("key", &KeyShortcut::key); }

namespace Keyboard {
namespace {

// Sizes the held array and the name table, both indexed by the key's value, so a new Key needs
// this raised together with kNames and the KZ_ENUM list.
constexpr size_t kKeys = 5;

struct Event {
  Key key;
  bool down;
};

struct State {
  std::deque<Event> queue;
  std::array<bool, kKeys> held{};
};
State& S() {
  static State s;
  return s;
}

// Whether a tap at the control's centre would reach it and it would act on it.
bool TakesTap(GameObject* control) {
  if (!control->activeInHierarchy()) return false;
  GameObject* hit = EventSystem::RaycastTop(Finger::CentreOnScreen(control));
  // The hit may be a child, such as a label on the button, so the comparison is with the click
  // handler found above it, not with the hit itself.
  if (EventSystem::ClickHandlerFor(hit) != control) return false;
  if (auto* button = control->GetComponent<Button>()) return button->IsInteractable();
  if (auto* trigger = control->GetComponent<EventTrigger>()) return trigger->Handles(EventTriggerType::PointerClick);
  return true;
}

void Tap(Key key) {
  GameObject* target = ShortcutTarget(key);
  if (Trace::Enabled()) Trace::Emit("input", std::string("key ") + Name(key) + " " + (target ? target->Path() : "none"));
  if (target) EventSystem::Tap(Finger::CentreOnScreen(target));
}

}  // namespace

void KeyDown(Key key) {
  EventSystem::Attach();
  S().queue.push_back({key, true});
}
void KeyUp(Key key) {
  EventSystem::Attach();
  S().queue.push_back({key, false});
}
void Press(Key key) {
  KeyDown(key);
  KeyUp(key);
}

bool IsHeld(Key key) { return S().held[size_t(key)]; }

GameObject* ShortcutTarget(Key key) {
  GameObject* found = nullptr;
  // In drawing order: a later control that takes the tap lies above an earlier one.
  for (KeyShortcut* shortcut : FindObjectsOfType<KeyShortcut>())
    if (shortcut->key == key && shortcut->isActiveAndEnabled() && TakesTap(shortcut->gameObject()))
      found = shortcut->gameObject();
  return found;
}

void ProcessKeys() {
  auto& s = S();
  while (!s.queue.empty()) {
    Event e = s.queue.front();
    s.queue.pop_front();
    bool& held = s.held[size_t(e.key)];
    // Read before the flag is overwritten: a second down without an up between them finds the key
    // held and makes no second tap.
    bool wasHeld = held;
    held = e.down;
    // A control is tapped when its key goes down; Space only shows while held.
    if (e.down && !wasHeld && e.key != Key::Space) Tap(e.key);
  }
}

const char* Name(Key key) {
  static constexpr const char* kNames[kKeys] = {"Left", "Right", "Escape", "Enter", "Space"};
  return size_t(key) < kKeys ? kNames[size_t(key)] : "?";
}

std::optional<Key> FromName(std::string_view name) {
  auto lower = [](std::string_view v) {
    std::string out(v);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  for (size_t k = 0; k < kKeys; ++k)
    if (lower(Name(Key(k))) == lower(name)) return Key(k);
  return std::nullopt;
}

void Reset() {
  auto& s = S();
  s.queue.clear();
  s.held.fill(false);
}

}  // namespace Keyboard
}  // namespace kz
