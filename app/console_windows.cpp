#include <windows.h>

#include <cstdio>

#include "app/console.h"

namespace app {

namespace {

bool Connected(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

// Output sent to a file or a pipe keeps going there; only what has no place
// goes to the parent's console. Attached, the program also hears Ctrl+C.
void AttachParentConsole() {
  const bool out = Connected(STD_OUTPUT_HANDLE), err = Connected(STD_ERROR_HANDLE);
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!out) std::freopen("CONOUT$", "w", stdout);
  if (!err) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace app
