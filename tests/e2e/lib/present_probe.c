// Preloaded into the real program by tests/e2e/minimise_restore.sh: one line
// per SDL_RenderPresent into the file named by PRESENT_PROBE_LOG, so a test
// can see what the drawing area held in every presented frame, including the
// single frame after a restore that no screenshot is quick enough to catch.
//
// A line is "<ms> <mean> <fresh>": SDL_GetTicks at the present; the mean of
// the red, green and blue values (0..255) of the picture copied into the
// drawing area's rectangle, or "-" when the area was filled plain or not
// drawn; fresh is 1 when that picture was uploaded since the last present (a
// tick's Flip) and 0 when an older upload is shown again (a repaint).
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

enum { kAreaX = 286, kAreaY = 0, kAreaW = 514, kAreaH = 600, kSlots = 16 };

static struct {
  SDL_Texture* texture;
  double mean;
  int fresh;
} uploads[kSlots];

static double area_mean = -1;  // < 0: nothing of ours in the area this frame
static int area_fresh = 0;
static int log_fd = -2;

static void* real(const char* name) {
  void* fn = dlsym(RTLD_NEXT, name);
  if (fn == NULL) {
    fprintf(stderr, "present_probe: no %s\n", name);
    abort();
  }
  return fn;
}

static int slot_of(SDL_Texture* texture, int make) {
  for (int i = 0; i < kSlots; ++i)
    if (uploads[i].texture == texture) return i;
  if (!make) return -1;
  for (int i = 0; i < kSlots; ++i)
    if (uploads[i].texture == NULL) {
      uploads[i].texture = texture;
      return i;
    }
  return -1;
}

static int is_area(const SDL_Rect* r) {
  return r != NULL && r->x == kAreaX && r->y == kAreaY && r->w == kAreaW && r->h == kAreaH;
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
  static int (*next)(SDL_Texture*, const SDL_Rect*, const void*, int);
  if (next == NULL) next = real("SDL_UpdateTexture");
  int w = 0, h = 0;
  Uint32 format = 0;
  if (rect == NULL && SDL_QueryTexture(texture, &format, NULL, &w, &h) == 0 && w == kAreaW && h == kAreaH &&
      SDL_BYTESPERPIXEL(format) == 4) {
    int slot = slot_of(texture, 1);
    if (slot >= 0) {
      // XRGB8888 / ARGB8888: the low three bytes are blue, green and red.
      unsigned long long sum = 0;
      for (int y = 0; y < h; ++y) {
        const Uint32* row = (const Uint32*)((const Uint8*)pixels + (size_t)y * (size_t)pitch);
        for (int x = 0; x < w; ++x) sum += (row[x] & 0xff) + ((row[x] >> 8) & 0xff) + ((row[x] >> 16) & 0xff);
      }
      uploads[slot].mean = (double)sum / (3.0 * w * h);
      uploads[slot].fresh = 1;
    }
  }
  return next(texture, rect, pixels, pitch);
}

void SDL_DestroyTexture(SDL_Texture* texture) {
  static void (*next)(SDL_Texture*);
  if (next == NULL) next = real("SDL_DestroyTexture");
  int slot = slot_of(texture, 0);
  if (slot >= 0) uploads[slot].texture = NULL;
  next(texture);
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst) {
  static int (*next)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
  if (next == NULL) next = real("SDL_RenderCopy");
  if (is_area(dst)) {
    int slot = slot_of(texture, 0);
    area_mean = slot >= 0 ? uploads[slot].mean : -1;
    area_fresh = slot >= 0 && uploads[slot].fresh;
    if (slot >= 0) uploads[slot].fresh = 0;
  }
  return next(renderer, texture, src, dst);
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
  static int (*next)(SDL_Renderer*, const SDL_Rect*);
  if (next == NULL) next = real("SDL_RenderFillRect");
  if (is_area(rect)) area_mean = -1;
  return next(renderer, rect);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*next)(SDL_Renderer*);
  if (next == NULL) next = real("SDL_RenderPresent");
  if (log_fd == -2) {
    const char* path = getenv("PRESENT_PROBE_LOG");
    // Appending, so the test can write its own marks into the same file.
    log_fd = path != NULL ? open(path, O_WRONLY | O_CREAT | O_APPEND, 0644) : -1;
  }
  if (log_fd >= 0) {
    char line[64];
    int n = area_mean < 0 ? snprintf(line, sizeof line, "%u - 0\n", SDL_GetTicks())
                          : snprintf(line, sizeof line, "%u %.3f %d\n", SDL_GetTicks(), area_mean, area_fresh);
    if (n > 0 && write(log_fd, line, (size_t)n) < 0) {
      // A lost line shows up as a gap in the test; nothing to do here.
    }
  }
  area_mean = -1;
  area_fresh = 0;
  next(renderer);
}
