#pragma once
// Keys as shortcuts for controls on the screen. A key does nothing by itself: it taps the
// control that carries a KeyShortcut for it, through the event system, at that control's
// centre, as a finger would. So a control that is hidden, covered (by a dialog or the input
// blocker) or not interactable cannot be reached by its key either, and whatever the key
// reaches hears exactly the events a tap brings. When several controls carry the same key, the
// topmost one that would take the tap wins (the top dialog's close button before the menu
// button under the dialog).
//
// Held keys (Space) are read with IsHeld; the game decides what holding one shows.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace kz {

enum class Key { Left, Right, Escape, Enter, Space };

// Put on a control (an object with a Button or a click trigger) to let a key tap it.
class KeyShortcut : public Component {
 public:
  Key key = Key::Enter;
};

namespace Keyboard {
// From a front end: a key went down or up. Queued, handled in the next frame's input phase
// before the pointer's queue, so the tap a key makes is handled in that same frame.
void KeyDown(Key key);
void KeyUp(Key key);
// Down and up in one go (the runner's `key NAME`).
void Press(Key key);
// Whether the key is held, as of this frame's input phase.
bool IsHeld(Key key);
// The control a press of `key` would tap now, or null: the topmost active KeyShortcut for the
// key whose control takes a tap at its centre (the hit there leads to it and it is interactable).
GameObject* ShortcutTarget(Key key);
// Handles queued keys now (the event system calls it at the start of its input phase).
void ProcessKeys();
// "Left", "Right", "Escape", "Enter", "Space" (names are compared ignoring case).
const char* Name(Key key);
std::optional<Key> FromName(std::string_view name);
// Forgets queued and held keys (engine reset).
void Reset();
}  // namespace Keyboard

}  // namespace kz
