# The configure checks' results for Debian's freetype source package built with
# Debian's mingw-w64, preloaded by tools/windows.sh (which wrote this file) to save their time.
# mingw-w64 gcc 12-posix
