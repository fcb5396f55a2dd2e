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
}  // namespace kz::MainThread
