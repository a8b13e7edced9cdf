/* LD_PRELOAD shim: timestamps the first whole frame a process shows, so
 * start-up is measured on the unchanged program, whichever way it presents.
 *
 * A whole frame is
 *   - on the renderer path: the first SDL_RenderPresent (a present always
 *     replaces the whole window);
 *   - on the framebuffer path: the first SDL_UpdateWindowSurface, or the
 *     first SDL_UpdateWindowSurfaceRects after which the rectangles updated
 *     so far, together, cover the whole window. Counting the union means a
 *     program that shows its panel and its drawing area in two updates is
 *     timed at the second, when the user first sees everything; a window
 *     whose size changes starts the count afresh.
 *
 * PRESENT_PROBE_OUT   file to write one line to, once the whole frame's
 *                     update has returned:
 *                     "<seconds> <cpu seconds> <path> <first seconds> <partial>"
 *                     path is the renderer's name or "framebuffer"; first
 *                     seconds is the time of the first present or update of
 *                     any size; partial counts the updates before the whole
 *                     one (0: the first thing shown was whole). CPU time is
 *                     the process's, user and system, all threads.
 * PRESENT_PROBE_COUNT file whose first 8 bytes the shim keeps as a count of
 *                     every present and update, for as long as the process
 *                     runs (a mapped file: reading it costs the process
 *                     nothing). Presenting only what changed, the count per
 *                     second is how often the picture changes.
 * PRESENT_PROBE_T0_NS CLOCK_MONOTONIC time in nanoseconds taken by the
 *                     launcher just before it started the process; without
 *                     it the process's start time from /proc/self/stat is
 *                     used (10 ms steps). */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

static int done;
static int partial;
static double first_seconds = -1;

static double SinceStart(void) {
  struct timespec now;
  const char* t0 = getenv("PRESENT_PROBE_T0_NS");
  if (t0 != NULL) {
    clock_gettime(CLOCK_MONOTONIC, &now);
    return ((double)now.tv_sec * 1e9 + (double)now.tv_nsec - strtod(t0, NULL)) / 1e9;
  }
  /* Field 22 of /proc/self/stat: start time in clock ticks since boot. */
  char buf[1024];
  FILE* f = fopen("/proc/self/stat", "r");
  if (f == NULL) return -1;
  size_t n = fread(buf, 1, sizeof buf - 1, f);
  fclose(f);
  buf[n] = 0;
  char* p = strrchr(buf, ')');
  if (p == NULL) return -1;
  int field = 2;
  unsigned long long start = 0;
  for (char* tok = strtok(p + 1, " "); tok != NULL; tok = strtok(NULL, " ")) {
    if (++field == 22) {
      start = strtoull(tok, NULL, 10);
      break;
    }
  }
  clock_gettime(CLOCK_BOOTTIME, &now);
  return (double)now.tv_sec + (double)now.tv_nsec / 1e9 - (double)start / (double)sysconf(_SC_CLK_TCK);
}

static void* Real(const char* name) {
  void* fn = dlsym(RTLD_NEXT, name);
  if (fn == NULL) {
    fprintf(stderr, "present_probe: no %s\n", name);
    abort();
  }
  return fn;
}

static void Count(void) {
  static volatile uint64_t* count;
  static int tried;
  if (!tried) {
    tried = 1;
    const char* path = getenv("PRESENT_PROBE_COUNT");
    const int fd = path != NULL ? open(path, O_RDWR | O_CREAT, 0644) : -1;
    if (fd >= 0 && ftruncate(fd, sizeof *count) == 0) {
      void* map = mmap(NULL, sizeof *count, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
      if (map != MAP_FAILED) count = map;
    }
    if (fd >= 0) close(fd);
  }
  if (count != NULL) ++*count;
}

/* Called after every present or update: whole says whether the window has
 * now been shown entirely. */
static void Shown(int whole, const char* path) {
  Count();
  if (done) return;
  const double seconds = SinceStart();
  if (first_seconds < 0) first_seconds = seconds;
  if (!whole) {
    ++partial;
    return;
  }
  done = 1;
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  const double cpu = (double)usage.ru_utime.tv_sec + (double)usage.ru_utime.tv_usec / 1e6 +
                     (double)usage.ru_stime.tv_sec + (double)usage.ru_stime.tv_usec / 1e6;
  const char* out = getenv("PRESENT_PROBE_OUT");
  if (out == NULL) return;
  FILE* f = fopen(out, "w");
  if (f == NULL) return;
  fprintf(f, "%.6f %.6f %s %.6f %d\n", seconds, cpu, path, first_seconds, partial);
  fclose(f);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*real)(SDL_Renderer*);
  if (real == NULL) real = (void (*)(SDL_Renderer*))Real("SDL_RenderPresent");
  real(renderer);
  if (done) {
    Count();
    return;
  }
  const char* name = "renderer";
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name != NULL) name = info.name;
  Shown(1, name);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static int (*real)(SDL_Window*);
  if (real == NULL) real = (int (*)(SDL_Window*))Real("SDL_UpdateWindowSurface");
  const int status = real(window);
  if (status == 0) Shown(1, "framebuffer");
  return status;
}

/* The rectangles updated since the window took its present size, clipped to
 * it. Beyond kMaxRects the oldest are dropped, which can only make the
 * whole frame be found later, never earlier. */
enum { kMaxRects = 256 };
static SDL_Rect rects[kMaxRects];
static int rect_count;
static int covered_w, covered_h;

static int CompareInt(const void* a, const void* b) { return *(const int*)a - *(const int*)b; }

/* Whether the rectangles together cover [0,w) x [0,h): for every strip
 * between two neighbouring left/right edges, the spans of the rectangles
 * crossing it must join into [0,h). */
static int Covers(int w, int h) {
  static int xs[2 * kMaxRects + 2];
  static int spans[kMaxRects][2];
  int nx = 0;
  xs[nx++] = 0;
  xs[nx++] = w;
  for (int i = 0; i < rect_count; ++i) {
    xs[nx++] = rects[i].x;
    xs[nx++] = rects[i].x + rects[i].w;
  }
  qsort(xs, (size_t)nx, sizeof xs[0], CompareInt);
  for (int k = 0; k + 1 < nx; ++k) {
    if (xs[k] == xs[k + 1] || xs[k] < 0 || xs[k + 1] > w) continue;
    int ns = 0;
    for (int i = 0; i < rect_count; ++i)
      if (rects[i].x <= xs[k] && rects[i].x + rects[i].w >= xs[k + 1]) {
        spans[ns][0] = rects[i].y;
        spans[ns][1] = rects[i].y + rects[i].h;
        ++ns;
      }
    qsort(spans, (size_t)ns, sizeof spans[0], CompareInt); /* by the first int: the top */
    int reach = 0;
    for (int i = 0; i < ns && spans[i][0] <= reach; ++i)
      if (spans[i][1] > reach) reach = spans[i][1];
    if (reach < h) return 0;
  }
  return 1;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* list, int count) {
  static int (*real)(SDL_Window*, const SDL_Rect*, int);
  if (real == NULL) real = (int (*)(SDL_Window*, const SDL_Rect*, int))Real("SDL_UpdateWindowSurfaceRects");
  const int status = real(window, list, count);
  if (done) Count();
  if (done || status != 0) return status;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (w != covered_w || h != covered_h) {
    rect_count = 0;
    covered_w = w;
    covered_h = h;
  }
  for (int i = 0; i < count; ++i) {
    SDL_Rect r = list[i];
    const SDL_Rect all = {0, 0, w, h};
    if (!SDL_IntersectRect(&r, &all, &r)) continue;
    if (rect_count == kMaxRects) {
      memmove(rects, rects + 1, sizeof rects[0] * (kMaxRects - 1));
      --rect_count;
    }
    rects[rect_count++] = r;
  }
  Shown(w > 0 && h > 0 && Covers(w, h), "framebuffer");
  return status;
}
