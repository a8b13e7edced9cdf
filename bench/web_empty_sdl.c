/* The floor for the web page's first frame: the least an SDL2 page built
   with the same Emscripten and SDL2 does before its first whole picture.
   It opens an 800 x 600 window on the page's canvas, fills its surface
   (the panel's grey on the left, a pattern where the kitchen goes) and
   shows it once, then tells the page when. web_bench.js builds it with emcc
   into build-web/bench-floor and serves it next to the program's page. */
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <emscripten.h>

int main(void) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 600, 0);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : NULL;
  if (!surface) return 1;
  const SDL_Rect panel = {0, 0, 286, 600};
  SDL_FillRect(surface, &panel, SDL_MapRGB(surface->format, 192, 192, 192));
  for (int y = 0; y < 600; ++y) {
    Uint32* row = (Uint32*)((Uint8*)surface->pixels + y * surface->pitch);
    for (int x = 286; x < 800; ++x) row[x] = (Uint32)((x + y * 3) & 0xFF) * 0x010101u;
  }
  SDL_UpdateWindowSurface(window);
  EM_ASM({ bramsvig.firstFrameAt = performance.now(); });
  return 0;
}
