/* LD_PRELOAD shim: a start-up timeline of the unchanged program. Each call of
 * the SDL and SDL_ttf functions that mark a step of the start-up
 * (video up, window, renderer, fonts, surfaces made, audio up, clips
 * converted, mixer open, chunks made, window shown, first voice) appends a
 * line to the file named by STARTUP_TRACE_OUT:
 *
 *   <ms since exec> <CPU ms> <function> <resident KiB after the call> [detail]
 *
 * (CPU ms: the process's, all threads; on a busy machine the wall clock
 * also counts waiting for a core).
 *
 * Only the first 400 calls of each function are written, so a running
 * program does not fill the disk. Preload it beside present_probe.so to have
 * the first whole frame as well; bench/README.md shows a timeline made with
 * it. STARTUP_TRACE_T0_NS is the launcher's CLOCK_MONOTONIC time at exec, as
 * for present_probe. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double Ms(void) {
  static double t0 = -1;
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const double ns = (double)now.tv_sec * 1e9 + (double)now.tv_nsec;
  if (t0 < 0) {
    const char* env = getenv("STARTUP_TRACE_T0_NS");
    t0 = env != NULL ? strtod(env, NULL) : ns;
  }
  return (ns - t0) / 1e6;
}

static long ResidentKib(void) {
  char buf[128];
  const int fd = open("/proc/self/statm", O_RDONLY);
  if (fd < 0) return -1;
  const ssize_t n = read(fd, buf, sizeof buf - 1);
  close(fd);
  if (n <= 0) return -1;
  buf[n] = 0;
  long size = 0, resident = 0;
  if (sscanf(buf, "%ld %ld", &size, &resident) != 2) return -1;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

static void Note(const char* name, int* count, const char* detail) {
  if (++*count > 400) return;
  const char* path = getenv("STARTUP_TRACE_OUT");
  if (path == NULL) return;
  char line[256];
  struct timespec cpu;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  const int n = snprintf(line, sizeof line, "%.3f %.3f %s %ld %s\n", Ms(),
                         (double)cpu.tv_sec * 1e3 + (double)cpu.tv_nsec / 1e6, name, ResidentKib(),
                         detail ? detail : "");
  const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
  if (fd < 0) return;
  if (write(fd, line, (size_t)n) < 0) { /* a lost line is all that happens */ }
  close(fd);
}

static void* Real(const char* name) {
  void* fn = dlsym(RTLD_NEXT, name);
  if (fn == NULL) {
    fprintf(stderr, "startup_trace: no %s\n", name);
    abort();
  }
  return fn;
}

/* Declares the pass-through for one function: RET NAME(PARAMS) calls the
 * real one with ARGS, then notes the call with a detail string. */
#define TRACE(ret, name, params, args, fmt, ...)                  \
  ret name params {                                               \
    static ret(*real) params;                                     \
    static int count;                                             \
    if (real == NULL) real = (ret(*) params)Real(#name);          \
    ret result = real args;                                       \
    char detail[96];                                              \
    snprintf(detail, sizeof detail, fmt, __VA_ARGS__);            \
    Note(#name, &count, detail);                                  \
    return result;                                                \
  }

TRACE(int, SDL_Init, (Uint32 flags), (flags), "flags=0x%x", flags)
TRACE(int, SDL_InitSubSystem, (Uint32 flags), (flags), "flags=0x%x", flags)
TRACE(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
      (title, x, y, w, h, flags), "%dx%d flags=0x%x", w, h, flags)
TRACE(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags), (window, index, flags),
      "flags=0x%x", flags)
TRACE(SDL_Surface*, SDL_GetWindowSurface, (SDL_Window * window), (window), "%s", "")
TRACE(SDL_Surface*, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int w, int h, int depth, Uint32 format),
      (flags, w, h, depth, format), "%dx%d", w, h)
TRACE(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
      (renderer, format, access, w, h), "%dx%d", w, h)
TRACE(int, TTF_Init, (void), (), "%s", "")
TRACE(void*, TTF_OpenFontRW, (SDL_RWops * src, int freesrc, int ptsize), (src, freesrc, ptsize), "pt=%d", ptsize)
TRACE(int, SDL_ConvertAudio, (SDL_AudioCVT * cvt), (cvt), "%d bytes", cvt->len_cvt)
TRACE(SDL_AudioDeviceID, SDL_OpenAudioDevice, (const char* device, int iscapture, const SDL_AudioSpec* desired,
                                               SDL_AudioSpec* obtained, int allowed),
      (device, iscapture, desired, obtained, allowed), "%d Hz %d ch", desired->freq, desired->channels)

void SDL_ShowWindow(SDL_Window* window) {
  static void (*real)(SDL_Window*);
  static int count;
  if (real == NULL) real = (void (*)(SDL_Window*))Real("SDL_ShowWindow");
  real(window);
  Note("SDL_ShowWindow", &count, "");
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*real)(SDL_Renderer*);
  static int count;
  if (real == NULL) real = (void (*)(SDL_Renderer*))Real("SDL_RenderPresent");
  real(renderer);
  Note("SDL_RenderPresent", &count, "");
}

TRACE(int, SDL_UpdateWindowSurface, (SDL_Window * window), (window), "%s", "")
TRACE(int, SDL_UpdateWindowSurfaceRects, (SDL_Window * window, const SDL_Rect* rects, int n), (window, rects, n),
      "%d rects, first %dx%d", n, n > 0 ? rects[0].w : 0, n > 0 ? rects[0].h : 0)
