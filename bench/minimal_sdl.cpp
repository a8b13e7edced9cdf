// The floor for the start-up, CPU and memory figures: the least an SDL2
// program does to show what Bramsvig shows. It opens the same borderless
// 800 x 600 window with the same renderer flags and then either
//   once            presents one frame and ends: a 514 x 600 streaming
//                   texture uploaded and drawn where the drawing area sits
//                   (the renderer readies its texture drawing on first use,
//                   which a plain clear would leave out), or
//   stream SECONDS  presents a 514 x 600 streaming texture 50 times a second
//                   (uploaded afresh each frame, drawn where the drawing area
//                   sits), sleeping between frames, for SECONDS seconds;
//                   with "panel" after SECONDS it also draws a 286 x 600
//                   texture, uploaded once, where the panel sits (to show
//                   what drawing the panel in every frame costs).
// It prints the name of the renderer SDL picked, to compare like with like.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  const bool stream = argc > 1 && std::strcmp(argv[1], "stream") == 0;
  const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
  const bool panel = argc > 3 && std::strcmp(argv[3], "panel") == 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 600,
                                        SDL_WINDOW_BORDERLESS);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (renderer == nullptr && window != nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    std::fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::printf("renderer %s\n", info.name);
  std::fflush(stdout);

  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 514, 600);
  std::vector<std::uint32_t> pixels(514 * 600);
  const SDL_Rect area{286, 0, 514, 600};
  if (!stream) {
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 514 * 4);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &area);
    SDL_RenderPresent(renderer);
  } else {
    SDL_Texture* left = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 286, 600);
    const SDL_Rect left_rect{0, 0, 286, 600};
    std::vector<std::uint32_t> grey(286 * 600, 0xC0C0C0);
    SDL_UpdateTexture(left, nullptr, grey.data(), 286 * 4);
    const Uint64 start = SDL_GetTicks64();
    Uint64 next = start;
    std::uint32_t shade = 0;
    for (bool running = true; running && SDL_GetTicks64() - start < static_cast<Uint64>(seconds * 1000);) {
      SDL_Event event;
      while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT) running = false;
      // A changing frame, so nothing downstream can skip the upload.
      pixels[(shade * 4099u) % pixels.size()] = shade;
      ++shade;
      SDL_UpdateTexture(texture, nullptr, pixels.data(), 514 * 4);
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      if (panel) SDL_RenderCopy(renderer, left, nullptr, &left_rect);
      SDL_RenderCopy(renderer, texture, nullptr, &area);
      SDL_RenderPresent(renderer);
      next += 20;
      const Uint64 now = SDL_GetTicks64();
      if (next > now) SDL_Delay(static_cast<Uint32>(next - now));
      else next = now;
    }
    SDL_DestroyTexture(left);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
