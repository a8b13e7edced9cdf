// In the browser, memset is the engine's own memory.fill instruction: the C
// library's loop, run as the engine's first quick translation, took 6 ms of
// the page's way to its first picture clearing the new surfaces (SDL clears
// each one it makes). Built with -mbulk-memory, which every browser the page
// runs in has had since 2020.
#include <cstddef>

extern "C" void* memset(void* to, int value, std::size_t count) {
  // With bulk memory the compiler emits memory.fill for this, never a call.
  __builtin_memset(to, value, count);
  return to;
}
