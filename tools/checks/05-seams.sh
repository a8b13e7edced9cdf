#!/usr/bin/env bash
# The layers' seams, held by grep: only the presenters reach the screen
# (SDL's renderer, the window surface), only the mixer opens and feeds the
# audio device, only the guardian, the screen layout's reader (RandR), the
# main window's watch and its icons talk to X11, only the Windows set's files
# call Windows, and the scene includes no SDL at all. A new file that crosses a seam fails here with its name.
set -euo pipefail
cd "$(dirname "$0")/../.."

status=0
# seam PATTERN ALLOWED... : files under app/, media/ and scene/ that match
# PATTERN must be among ALLOWED.
seam() {
  local pattern=$1 file
  shift
  while read -r file; do
    local ok=""
    for allowed in "$@"; do [ "$file" = "$allowed" ] && ok=1; done
    if [ -z "$ok" ]; then
      echo "seam crossed: $file matches '$pattern'" >&2
      status=1
    fi
  done < <(grep -rlE "$pattern" app media scene | sort)
}

seam 'SDL_(Render|CreateRenderer|DestroyRenderer|UpdateWindowSurface|GetWindowSurface)' \
  app/display/present_renderer.cpp app/display/present_framebuffer.cpp
seam 'SDL_(OpenAudio|CloseAudio|PauseAudio|LockAudio|UnlockAudio|MixAudio)' media/mixer.cpp
seam '#include <X11/|XRR[A-Z]' app/display/guardian.cpp app/display/randr_screen_x11.cpp \
  app/display/randr_screen_x11.h app/display/window_icons_x11.cpp app/display/x11_window.cpp
# Windows' own calls only in the Windows set's files.
seam '#include <windows.h>' app/console_windows.cpp app/error_box_windows.cpp app/quit_signals_windows.cpp \
  app/windows_text.h app/display/gl_probe_windows.cpp app/display/x11_window_windows.cpp
if grep -rlE '#include <SDL' scene; then
  echo "seam crossed: the scene includes SDL (files above)" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "seams: ok"
exit "$status"
