// Loaded with LD_PRELOAD into a program that draws with SDL2 (the game or the floor program) to
// see it from outside without changing it: every SDL_RenderPresent and the first quit event the
// program takes from SDL's queue are written as a line to the file descriptor named by
// $KUZARO_PROBE_FD, stamped with CLOCK_MONOTONIC (the clock the caller started the process by):
//   present <monotonic ns> <ns the call took> <main thread CPU ns so far>
//   quit <monotonic ns>
//   content <monotonic ns>     the first present showing a picture rather than a flat screen
//                              (8 colours or more on a 40 x 71 grid; with $KUZARO_PROBE_CONTENT)
//   button down|up <monotonic ns>                           (a mouse button event taken)
//   audio-open <start ns> <end ns> main|thread <result>     (Mix_OpenAudio, Mix_OpenAudioDevice)
//   audio-close <start ns> <end ns> main|thread              (Mix_CloseAudio)
// Without $KUZARO_PROBE_FD the probe passes everything through and writes nothing.
// With $KUZARO_PROBE_SHOT=FILE.bmp it also saves the first presented frame as it is presented
// (a look at what "the first frame" shows; reading the pixels back slows that run).
#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/syscall.h>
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
  if (!e || ProbeFd() < 0) return;
  char buf[64];
  if (e->type == SDL_MOUSEBUTTONDOWN || e->type == SDL_MOUSEBUTTONUP) {
    snprintf(buf, sizeof buf, "button %s %lld\n", e->type == SDL_MOUSEBUTTONDOWN ? "down" : "up", Ns(CLOCK_MONOTONIC));
    Line(buf);
    return;
  }
  if (e->type != SDL_QUIT || quit_seen) return;
  quit_seen = 1;
  snprintf(buf, sizeof buf, "quit %lld\n", Ns(CLOCK_MONOTONIC));
  Line(buf);
}

const char* Which() { return syscall(SYS_gettid) == getpid() ? "main" : "thread"; }

void Audio(const char* what, long long began, int result, bool withResult) {
  if (ProbeFd() < 0) return;
  char buf[128];
  if (withResult) snprintf(buf, sizeof buf, "%s %lld %lld %s %d\n", what, began, Ns(CLOCK_MONOTONIC), Which(), result);
  else snprintf(buf, sizeof buf, "%s %lld %lld %s\n", what, began, Ns(CLOCK_MONOTONIC), Which());
  Line(buf);
}

}  // namespace

extern "C" {

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
  static int (*real)(int, Uint16, int, int) = nullptr;
  if (!real) real = reinterpret_cast<int (*)(int, Uint16, int, int)>(dlsym(RTLD_NEXT, "Mix_OpenAudio"));
  long long began = Ns(CLOCK_MONOTONIC);
  int r = real(frequency, format, channels, chunksize);
  Audio("audio-open", began, r, true);
  return r;
}

int Mix_OpenAudioDevice(int frequency, Uint16 format, int channels, int chunksize, const char* device,
                        int allowed_changes) {
  static int (*real)(int, Uint16, int, int, const char*, int) = nullptr;
  if (!real)
    real = reinterpret_cast<int (*)(int, Uint16, int, int, const char*, int)>(dlsym(RTLD_NEXT, "Mix_OpenAudioDevice"));
  long long began = Ns(CLOCK_MONOTONIC);
  int r = real(frequency, format, channels, chunksize, device, allowed_changes);
  Audio("audio-open", began, r, true);
  return r;
}

void Mix_CloseAudio(void) {
  static void (*real)(void) = nullptr;
  if (!real) real = reinterpret_cast<void (*)(void)>(dlsym(RTLD_NEXT, "Mix_CloseAudio"));
  long long began = Ns(CLOCK_MONOTONIC);
  real();
  Audio("audio-close", began, 0, false);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*real)(SDL_Renderer*) = nullptr;
  if (!real) real = reinterpret_cast<void (*)(SDL_Renderer*)>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  static bool shot = false;
  const char* shotFile = getenv("KUZARO_PROBE_SHOT");
  if (!shot && shotFile && *shotFile) {
    shot = true;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* s = w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (s && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0)
      SDL_SaveBMP(s, shotFile);
    if (s) SDL_FreeSurface(s);
  }
  static bool contentSeen = false;
  bool content = false;
  const char* wantContent = getenv("KUZARO_PROBE_CONTENT");
  if (!contentSeen && wantContent && *wantContent && ProbeFd() >= 0) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* s = w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (s && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0) {
      Uint32 seen[8];
      int n = 0;
      for (int gy = 0; gy < 71 && n < 8; ++gy)
        for (int gx = 0; gx < 40 && n < 8; ++gx) {
          Uint32 c = static_cast<Uint32*>(s->pixels)[(gy * h / 71) * (s->pitch / 4) + gx * w / 40];
          bool known = false;
          for (int i = 0; i < n; ++i) known = known || seen[i] == c;
          if (!known) seen[n++] = c;
        }
      content = n >= 8;
    }
    if (s) SDL_FreeSurface(s);
  }
  long long began = Ns(CLOCK_MONOTONIC);
  real(renderer);
  if (ProbeFd() < 0) return;
  if (content) {
    contentSeen = true;
    char line[64];
    snprintf(line, sizeof line, "content %lld\n", Ns(CLOCK_MONOTONIC));
    Line(line);
  }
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
