// The floor for the start-up, CPU and memory figures: the least SDL2 can do to
// show what Bramsvig shows. It draws into the window's native framebuffer
// (SDL_GetWindowSurface with framebuffer acceleration off) and hands X only
// the rectangles it changed:
//
//   stream SECONDS  an 800 x 600 borderless window; a 286 x 600 panel drawn
//                   once; a 514 x 600 area refilled with a moving pattern and
//                   updated (that rectangle only) 50 times a second, sleeping
//                   between frames, for SECONDS seconds.
//   fit SECONDS     the same 800 x 600 picture in a full-screen-desktop window
//                   covering the screen, scaled to it with its aspect kept and
//                   centred (SDL_BlitScaled); each frame scales and updates
//                   only the area's part of the picture.
//   once [fit]      one whole first update of the window (800 x 600, or with
//                   "fit" the scaled full-screen one), then the end: the
//                   start-up floor.
//   renderer SECONDS  not the floor: the renderer SDL picks, presenting a
//                   286 x 600 panel texture and a 514 x 600 streaming texture
//                   uploaded afresh, 50 times a second, for a side figure
//                   beside the program's renderer path.
//
// It prints the way it shows frames ("framebuffer" or the renderer's name).
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr SDL_Rect kPanel{0, 0, 286, 600};
constexpr SDL_Rect kArea{286, 0, 514, 600};
constexpr Uint32 kTickMs = 20;

int Fail(const char* what) {
  std::fprintf(stderr, "minimal_sdl: %s: %s\n", what, SDL_GetError());
  return 1;
}

// A moving pattern over the whole area, so every frame differs everywhere and
// costs what drawing a backdrop-sized picture costs.
void FillArea(SDL_Surface* surface, const SDL_Rect& area, std::uint32_t frame) {
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < area.h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::size_t>(area.y + y) * surface->pitch) +
                area.x;
    const std::uint32_t base = static_cast<std::uint32_t>(y) * 3 + frame * 5;
    for (int x = 0; x < area.w; ++x) row[x] = ((base + static_cast<std::uint32_t>(x)) & 0xFF) * 0x010101u;
  }
}

void FillPanel(SDL_Surface* surface) { SDL_FillRect(surface, &kPanel, SDL_MapRGB(surface->format, 192, 192, 192)); }

// Sleeps until the next 20 ms tick; a late tick moves the schedule on.
void Pace(Uint64& next) {
  next += kTickMs;
  const Uint64 now = SDL_GetTicks64();
  if (next > now) SDL_Delay(static_cast<Uint32>(next - now));
  else next = now;
}

bool Quit() {
  SDL_Event event;
  bool quit = false;
  while (SDL_PollEvent(&event))
    if (event.type == SDL_QUIT) quit = true;
  return quit;
}

// 800 x 600 window, unscaled: the panel and the first area once, then only
// the area.
int Stream(double seconds, bool once) {
  SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                        SDL_WINDOW_BORDERLESS);
  if (window == nullptr) return Fail("window");
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  if (screen == nullptr) return Fail("window surface");
  std::printf("framebuffer\n");
  std::fflush(stdout);
  FillPanel(screen);
  FillArea(screen, kArea, 0);
  SDL_UpdateWindowSurface(window);
  if (once) return 0;
  const Uint64 start = SDL_GetTicks64();
  Uint64 next = start;
  for (std::uint32_t frame = 1; !Quit() && SDL_GetTicks64() - start < static_cast<Uint64>(seconds * 1000); ++frame) {
    FillArea(screen, kArea, frame);
    SDL_UpdateWindowSurfaceRects(window, &kArea, 1);
    Pace(next);
  }
  SDL_DestroyWindow(window);
  return 0;
}

// Where the 800 x 600 picture sits on a w x h screen, aspect kept, centred;
// and where a part of the picture lands inside it.
struct Placement {
  double Scale;
  int X, Y;
  SDL_Rect Whole() const { return Map({0, 0, kWidth, kHeight}); }
  SDL_Rect Map(const SDL_Rect& r) const {
    const int x0 = X + static_cast<int>(r.x * Scale), x1 = X + static_cast<int>((r.x + r.w) * Scale);
    const int y0 = Y + static_cast<int>(r.y * Scale), y1 = Y + static_cast<int>((r.y + r.h) * Scale);
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

Placement Place(int w, int h) {
  const double scale = std::min(static_cast<double>(w) / kWidth, static_cast<double>(h) / kHeight);
  return {scale, (w - static_cast<int>(kWidth * scale)) / 2, (h - static_cast<int>(kHeight * scale)) / 2};
}

// Full screen over the desktop: the picture is drawn at 800 x 600 and scaled
// into the window surface; after a whole first frame only the area's scaled
// part is blitted and updated.
int Fit(double seconds, bool once) {
  SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                        SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (window == nullptr) return Fail("window");
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
  if (picture == nullptr) return Fail("picture");
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  FillPanel(picture);
  FillArea(picture, kArea, 0);
  std::printf("framebuffer\n");
  std::fflush(stdout);

  SDL_Surface* screen = nullptr;
  Placement place{};
  // A whole frame: on start and whenever the window surface is made anew.
  auto whole = [&]() -> bool {
    screen = SDL_GetWindowSurface(window);
    if (screen == nullptr) return false;
    place = Place(screen->w, screen->h);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    SDL_Rect to = place.Whole();
    SDL_BlitScaled(picture, nullptr, screen, &to);
    return SDL_UpdateWindowSurface(window) == 0;
  };
  if (!whole()) return Fail("window surface");
  if (once) return 0;
  const Uint64 start = SDL_GetTicks64();
  Uint64 next = start;
  for (std::uint32_t frame = 1; SDL_GetTicks64() - start < static_cast<Uint64>(seconds * 1000); ++frame) {
    SDL_Event event;
    bool resized = false, quit = false;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) quit = true;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized = true;
    }
    if (quit) break;
    FillArea(picture, kArea, frame);
    if (resized) {
      if (!whole()) return Fail("window surface");
    } else {
      SDL_Rect to = place.Map(kArea);
      SDL_BlitScaled(picture, &kArea, screen, &to);
      SDL_UpdateWindowSurfaceRects(window, &to, 1);
    }
    Pace(next);
  }
  SDL_FreeSurface(picture);
  SDL_DestroyWindow(window);
  return 0;
}

// The renderer way, as a side figure: both textures drawn and presented each
// frame, the area's uploaded afresh.
int Renderer(double seconds) {
  SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                        SDL_WINDOW_BORDERLESS);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (renderer == nullptr && window != nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) return Fail("renderer");
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::printf("%s\n", info.name);
  std::fflush(stdout);
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Texture* panel = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 286, 600);
  SDL_Texture* area = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 514, 600);
  if (picture == nullptr || panel == nullptr || area == nullptr) return Fail("textures");
  FillPanel(picture);
  SDL_UpdateTexture(panel, nullptr, picture->pixels, picture->pitch);
  const auto* area_pixels = static_cast<const std::uint8_t*>(picture->pixels) + kArea.x * 4;
  const Uint64 start = SDL_GetTicks64();
  Uint64 next = start;
  for (std::uint32_t frame = 0; !Quit() && SDL_GetTicks64() - start < static_cast<Uint64>(seconds * 1000); ++frame) {
    FillArea(picture, kArea, frame);
    SDL_UpdateTexture(area, nullptr, area_pixels, picture->pitch);
    SDL_RenderCopy(renderer, panel, nullptr, &kPanel);
    SDL_RenderCopy(renderer, area, nullptr, &kArea);
    SDL_RenderPresent(renderer);
    Pace(next);
  }
  SDL_DestroyTexture(area);
  SDL_DestroyTexture(panel);
  SDL_FreeSurface(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
  const bool once = std::strcmp(mode, "once") == 0;
  const bool fit = std::strcmp(mode, "fit") == 0 || (once && argc > 2 && std::strcmp(argv[2], "fit") == 0);
  const bool renderer = std::strcmp(mode, "renderer") == 0;
  if (!once && !fit && !renderer && std::strcmp(mode, "stream") != 0) {
    std::fprintf(stderr, "usage: minimal_sdl stream|fit|renderer SECONDS | once [fit]\n");
    return 2;
  }
  // The native framebuffer, not one SDL would emulate with a renderer.
  if (!renderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("init");
  const int status = renderer ? Renderer(seconds) : fit ? Fit(seconds, once) : Stream(seconds, once);
  SDL_Quit();
  return status;
}
