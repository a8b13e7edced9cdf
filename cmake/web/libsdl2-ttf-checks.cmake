# The configure checks' results for Debian's libsdl2-ttf source package built with
# Emscripten, preloaded by tools/web.sh (which wrote this file) to save their time.
# emcc 3.1.6
set(LIBC_IS_GLIBC "" CACHE INTERNAL "")
