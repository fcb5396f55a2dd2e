// The floor: the least a program needs to show a picture like the game's stage list or stage 1
// (a full-screen background, about 100 sprites with soft edges and 15 text labels) with SDL's
// software renderer in a 640 x 1136 window. Its figures, measured the same way as the game's in
// the same run, are what the game's are divided by, so the ratios hold on any machine.
//
//   kuzaro_floor [--font FILE] [--audio]   draw the picture, then wait: redraw when the window
//                                           asks, leave on quit (start and exit are timed from
//                                           outside, bench/probe)
//   kuzaro_floor --frames N ...             draw N frames as fast as they go and print their
//                                           CPU and wall times as JSON
// --audio opens the sound device after the first frame and closes it at exit, as a program
// with sound does.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/ProcStatus.h"

namespace {

constexpr int kWidth = 640, kHeight = 1136, kSprites = 100, kLabels = 15;

int64_t Ns(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// A round blob of `size` pixels with a dark outline and a soft edge, like the game's flat art.
SDL_Texture* Blob(SDL_Renderer* r, int size, Uint8 red, Uint8 green, Uint8 blue) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<Uint32*>(s->pixels);
  const float c = float(size) / 2, rad = c - 1;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c);
      float a = std::clamp(rad - d, 0.f, 1.f);
      bool outline = d > rad - 4;
      Uint32 rgb = outline ? 0x302018 : (Uint32(red) << 16 | Uint32(green) << 8 | blue);
      px[y * (s->pitch / 4) + x] = Uint32(a * 255) << 24 | rgb;
    }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_FreeSurface(s);
  return t;
}

SDL_Texture* Background(SDL_Renderer* r) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      px[y * (s->pitch / 4) + x] = 0xFF000000u | Uint32(250 - y / 10) << 16 | Uint32(230 - y / 12) << 8 | Uint32(200 - x / 8);
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_FreeSurface(s);
  return t;
}

struct Sprite {
  SDL_Texture* texture;
  SDL_Rect at;
};

struct Picture {
  SDL_Texture* background = nullptr;
  std::vector<Sprite> sprites;
};

bool Build(SDL_Renderer* r, const std::string& fontPath, Picture& p) {
  p.background = Background(r);
  const int sizes[] = {48, 64, 96, 128, 160, 200, 256, 72};
  std::vector<SDL_Texture*> blobs;
  for (int i = 0; i < 8; ++i) blobs.push_back(Blob(r, sizes[i], Uint8(120 + i * 15), Uint8(200 - i * 12), Uint8(90 + i * 20)));
  for (int i = 0; i < kSprites; ++i) {
    int k = (i * 5) % 8, size = sizes[k];
    p.sprites.push_back({blobs[k], {(i * 97) % (kWidth - size / 2), (i * 181) % (kHeight - size / 2), size, size}});
  }
  TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 28);
  if (!font) {
    std::fprintf(stderr, "kuzaro_floor: %s\n", TTF_GetError());
    return false;
  }
  const char* texts[] = {"ステージ 1", "Stage 2", "关卡 3", "關卡 4", "ヒント", "Next", "Retry", "Stage list",
                         "クリア！", "Kuzaro", "Boku", "OK", "キャンセル", "设置", "Hint 1/3"};
  for (int i = 0; i < kLabels; ++i) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, texts[i], SDL_Color{40, 30, 20, 255});
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    p.sprites.push_back({t, {40 + (i % 3) * 200, 60 + (i / 3) * 220, s->w, s->h}});
    SDL_FreeSurface(s);
  }
  TTF_CloseFont(font);
  return true;
}

void Draw(SDL_Renderer* r, const Picture& p) {
  SDL_RenderCopy(r, p.background, nullptr, nullptr);
  for (auto& s : p.sprites) SDL_RenderCopy(r, s.texture, nullptr, &s.at);
  SDL_RenderPresent(r);
}

double At(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
  std::string font = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  int frames = 0;
  bool audio = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    else if (a == "--font" && i + 1 < argc) font = argv[++i];
    else if (a == "--audio") audio = true;
    else {
      std::fprintf(stderr, "usage: kuzaro_floor [--frames N] [--font FILE] [--audio]\n");
      return 2;
    }
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "kuzaro_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* w = SDL_CreateWindow("Kuzaro floor", 0, 0, kWidth, kHeight, 0);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  Picture picture;
  if (!r || !Build(r, font, picture)) {
    std::fprintf(stderr, "kuzaro_floor: %s\n", SDL_GetError());
    return 1;
  }
  Draw(r, picture);
  bool audioOpen = audio && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;

  if (frames > 0) {
    std::vector<double> cpu, wall;
    int64_t lastWall = Ns(CLOCK_MONOTONIC), lastCpu = Ns(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < frames; ++i) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
      Draw(r, picture);
      int64_t nowWall = Ns(CLOCK_MONOTONIC), nowCpu = Ns(CLOCK_THREAD_CPUTIME_ID);
      wall.push_back(double(nowWall - lastWall) / 1e6);
      cpu.push_back(double(nowCpu - lastCpu) / 1e6);
      lastWall = nowWall;
      lastCpu = nowCpu;
    }
    std::printf(
        "{\"frames\":%d,\"sprites\":%d,\"labels\":%d,"
        "\"cpu_ms\":{\"median\":%.4f,\"p95\":%.4f,\"max\":%.4f},"
        "\"wall_ms\":{\"median\":%.4f,\"p95\":%.4f,\"max\":%.4f},\"vmhwm_kib\":%ld}\n",
        frames, kSprites, kLabels, At(cpu, 0.5), At(cpu, 0.95), At(cpu, 1), At(wall, 0.5), At(wall, 0.95), At(wall, 1),
        kzbench::VmHwmKiB());
    std::fflush(stdout);
  } else {
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
      if (e.type == SDL_QUIT) break;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) Draw(r, picture);
    }
  }
  if (audioOpen) Mix_CloseAudio();
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
