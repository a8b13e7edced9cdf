/* LD_PRELOAD shim: timestamps the first SDL_RenderPresent of a process, so
 * start-up is measured on the unchanged program.
 *
 * PRESENT_PROBE_OUT   file to write "<seconds> <cpu seconds> <renderer name>"
 *                     to, once the first present has returned (the CPU time
 *                     is the process's, user and system, all threads).
 * PRESENT_PROBE_T0_NS CLOCK_MONOTONIC time in nanoseconds taken by the
 *                     launcher just before it started the process; without
 *                     it the process's start time from /proc/self/stat is
 *                     used (10 ms steps). */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

static int presented;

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

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*real)(SDL_Renderer*);
  if (real == NULL) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  if (presented) return;
  presented = 1;
  const double seconds = SinceStart();
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  const double cpu = (double)usage.ru_utime.tv_sec + (double)usage.ru_utime.tv_usec / 1e6 +
                     (double)usage.ru_stime.tv_sec + (double)usage.ru_stime.tv_usec / 1e6;
  const char* out = getenv("PRESENT_PROBE_OUT");
  if (out == NULL) return;
  const char* name = "?";
  SDL_RendererInfo info;
  int (*get_info)(SDL_Renderer*, SDL_RendererInfo*) =
      (int (*)(SDL_Renderer*, SDL_RendererInfo*))dlsym(RTLD_DEFAULT, "SDL_GetRendererInfo");
  if (get_info != NULL && get_info(renderer, &info) == 0 && info.name != NULL) name = info.name;
  FILE* f = fopen(out, "w");
  if (f == NULL) return;
  fprintf(f, "%.6f %.6f %s\n", seconds, cpu, name);
  fclose(f);
}
