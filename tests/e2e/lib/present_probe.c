// Preloaded into the real program by tests/e2e/minimise_restore.sh: one line
// per presented frame into the file named by PRESENT_PROBE_LOG, so a test can
// see what the drawing area showed in every frame, including the single
// frame after a restore that no screenshot is quick enough to catch. Both
// ways to the screen are caught: SDL_RenderPresent (the picture is read back
// from the renderer) and SDL_UpdateWindowSurface[Rects] (read from the
// window surface). The window is expected unscaled, at 800 x 600.
//
// A line is "<ms> <mean> <fresh>": SDL_GetTicks at the present; the mean of
// the red, green and blue values (0..255) of the drawing area's rectangle as
// shown; fresh is 1 when the present brought new pixels into the area (a
// tick's Flip) and 0 when it did not (a repaint of the panel, say).
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

enum { kAreaX = 286, kAreaY = 0, kAreaW = 514, kAreaH = 600 };

static int log_fd = -2;
static int area_uploaded = 0;  // renderer: the area's texture got pixels since the last present
static Uint32 pixels[kAreaW * kAreaH];

static void* real(const char* name) {
  void* fn = dlsym(RTLD_NEXT, name);
  if (fn == NULL) {
    fprintf(stderr, "present_probe: no %s\n", name);
    abort();
  }
  return fn;
}

static void log_line(double mean, int fresh) {
  if (log_fd == -2) {
    const char* path = getenv("PRESENT_PROBE_LOG");
    // Appending, so the test can write its own marks into the same file.
    log_fd = path != NULL ? open(path, O_WRONLY | O_CREAT | O_APPEND, 0644) : -1;
  }
  if (log_fd < 0) return;
  char line[64];
  int n = snprintf(line, sizeof line, "%u %.3f %d\n", SDL_GetTicks(), mean, fresh);
  if (n > 0 && write(log_fd, line, (size_t)n) < 0) {
    // A lost line shows up as a gap in the test; nothing to do here.
  }
}

// The mean colour value of the area, whose top-left pixel is at origin, in
// pixels of the given format (4 or 2 bytes) and pitch.
static double mean_of(const Uint8* origin, int pitch, const SDL_PixelFormat* format) {
  unsigned long long sum = 0;
  for (int y = 0; y < kAreaH; ++y) {
    for (int x = 0; x < kAreaW; ++x) {
      Uint8 r, g, b;
      const Uint8* p = origin + (size_t)y * (size_t)pitch + (size_t)x * format->BytesPerPixel;
      Uint32 value = format->BytesPerPixel == 4 ? *(const Uint32*)p : format->BytesPerPixel == 2 ? *(const Uint16*)p : 0;
      SDL_GetRGB(value, format, &r, &g, &b);
      sum += (unsigned)r + g + b;
    }
  }
  return (double)sum / (3.0 * kAreaW * kAreaH);
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* data, int pitch) {
  static int (*next)(SDL_Texture*, const SDL_Rect*, const void*, int);
  if (next == NULL) next = real("SDL_UpdateTexture");
  int w = 0;
  if (SDL_QueryTexture(texture, NULL, NULL, &w, NULL) == 0 && w == kAreaW) area_uploaded = 1;
  return next(texture, rect, data, pitch);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*next)(SDL_Renderer*);
  if (next == NULL) next = real("SDL_RenderPresent");
  const SDL_Rect area = {kAreaX, kAreaY, kAreaW, kAreaH};
  static SDL_PixelFormat* format;
  if (format == NULL) format = SDL_AllocFormat(SDL_PIXELFORMAT_RGB888);
  if (format != NULL && SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGB888, pixels, kAreaW * 4) == 0)
    log_line(mean_of((const Uint8*)pixels, kAreaW * 4, format), area_uploaded);
  area_uploaded = 0;
  next(renderer);
}

static void surface_present(SDL_Window* window, const SDL_Rect* rects, int count) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  if (s == NULL || s->w < kAreaX + kAreaW || s->h < kAreaH) return;
  int fresh = rects == NULL;
  for (int i = 0; i < count; ++i)
    if (rects[i].x + rects[i].w > kAreaX) fresh = 1;
  const Uint8* origin = (const Uint8*)s->pixels + (size_t)kAreaY * (size_t)s->pitch + (size_t)kAreaX * s->format->BytesPerPixel;
  log_line(mean_of(origin, s->pitch, s->format), fresh);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static int (*next)(SDL_Window*);
  if (next == NULL) next = real("SDL_UpdateWindowSurface");
  surface_present(window, NULL, 0);
  return next(window);
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static int (*next)(SDL_Window*, const SDL_Rect*, int);
  if (next == NULL) next = real("SDL_UpdateWindowSurfaceRects");
  surface_present(window, rects, count);
  return next(window, rects, count);
}
