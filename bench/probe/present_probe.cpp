// Loaded with LD_PRELOAD into a program that draws with SDL2 (the game or the floor program) to
// see it from outside without changing it: every SDL_RenderPresent and the first quit event the
// program takes from SDL's queue are written as a line to the file descriptor named by
// $KUZARO_PROBE_FD, stamped with CLOCK_MONOTONIC (the clock the caller started the process by):
//   present <monotonic ns> <ns the call took> <main thread CPU ns so far>
//   quit <monotonic ns>
// Without $KUZARO_PROBE_FD the probe passes everything through and writes nothing.
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

namespace {
int probe_fd = -2;
int quit_seen = 0;

int ProbeFd(void) {
  if (probe_fd == -2) {
    const char* e = getenv("KUZARO_PROBE_FD");
    probe_fd = (e && *e) ? atoi(e) : -1;
  }
  return probe_fd;
}

long long Ns(clockid_t c) {
  struct timespec t;
  clock_gettime(c, &t);
  return (long long)(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

void Line(const char* text) {
  size_t n = strlen(text);
  while (n > 0) {
    ssize_t w = write(probe_fd, text, n);
    if (w <= 0) return;
    text += w;
    n -= size_t(w);
  }
}

void Quit(const SDL_Event* e) {
  if (!e || e->type != SDL_QUIT || quit_seen || ProbeFd() < 0) return;
  quit_seen = 1;
  char buf[64];
  snprintf(buf, sizeof buf, "quit %lld\n", Ns(CLOCK_MONOTONIC));
  Line(buf);
}

}  // namespace

extern "C" {

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*real)(SDL_Renderer*) = nullptr;
  if (!real) real = reinterpret_cast<void (*)(SDL_Renderer*)>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  long long began = Ns(CLOCK_MONOTONIC);
  real(renderer);
  if (ProbeFd() < 0) return;
  long long now = Ns(CLOCK_MONOTONIC);
  char buf[96];
  snprintf(buf, sizeof buf, "present %lld %lld %lld\n", now, now - began, Ns(CLOCK_THREAD_CPUTIME_ID));
  Line(buf);
}

int SDL_PollEvent(SDL_Event* event) {
  static int (*real)(SDL_Event*) = nullptr;
  if (!real) real = reinterpret_cast<int (*)(SDL_Event*)>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
  int r = real(event);
  if (r == 1) Quit(event);
  return r;
}

int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
  static int (*real)(SDL_Event*, int) = nullptr;
  if (!real) real = reinterpret_cast<int (*)(SDL_Event*, int)>(dlsym(RTLD_NEXT, "SDL_WaitEventTimeout"));
  int r = real(event, timeout);
  if (r == 1) Quit(event);
  return r;
}

int SDL_WaitEvent(SDL_Event* event) {
  static int (*real)(SDL_Event*) = nullptr;
  if (!real) real = reinterpret_cast<int (*)(SDL_Event*)>(dlsym(RTLD_NEXT, "SDL_WaitEvent"));
  int r = real(event);
  if (r == 1) Quit(event);
  return r;
}

}  // extern "C"
