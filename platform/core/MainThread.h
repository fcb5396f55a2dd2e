#pragma once
// Work handed back to the main loop from other threads (HTTP replies, ad-network events,
// the settings store's writer). Post is thread-safe; the engine drains the queue once per frame.
#include <functional>

namespace kz::MainThread {
void Post(std::function<void()> work);
// Runs everything posted so far, in posting order. Called by the main loop (and by tests
// that have no engine running). Work posted while draining runs on the next drain.
void Drain();
bool HasPending();
// Called (on the posting thread, under the queue's lock: it must not Post) after every Post, so
// a loop asleep waiting for events wakes up for the work. Null for none; once it has been set
// to null, the hook it replaced is not called any more.
void SetWakeHook(std::function<void()> hook);
}  // namespace kz::MainThread
